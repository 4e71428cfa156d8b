/*
 * Turns the player's record into JSON text and back, and replaces the save file on disk. Write and
 * Read share the same eight key names, so a key changed in one must change in the other. Read
 * judges each key by itself: a bad value costs only that field, which keeps its fresh value and is
 * listed as unusable. WriteAtomically knows nothing of the format; it writes the text to a second
 * file and renames that over the old one, and reports failures as text.
 */
#include "game/manager/UserInfoFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/RegularFile.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// A usable 32-bit integer: a JSON integer in range, or a float with no fraction in range.
bool ToInt32(const nlohmann::json& v, int32_t& out) {
    if (v.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so both kinds are tested in their
        // own 64-bit type before narrowing. Without the test 4294967297 would wrap to 1.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
            out = int32_t(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return false;
        // 3.0 and 1e2 pass, 2.5 has already been refused. Both limits are exact in a double, and
        // the test must precede the cast, which is undefined for a value out of range.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(d);
        return true;
    }
    return false;
}

// Reads errno, so it has to run before any other call that may change it.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::string UserInfoFile::Write(const UserInfo& i) {
    // The ordered type keeps the keys as inserted; the plain json type would sort them by name.
    OrderedJson j;
    j["alreadyRate"] = i.alreadyRate;
    j["lv"] = i.lv;
    j["skinId"] = i.skinId;
    j["goldNum"] = i.goldNum;
    j["ownSkinIDs"] = i.ownSkinIDs;
    j["vibrateOpen"] = i.vibrateOpen;
    j["musicOpen"] = i.musicOpen;
    j["effectOpen"] = i.effectOpen;
    return j.dump();
}

UserInfoFile::ReadResult UserInfoFile::Read(const std::string& text) {
    ReadResult r;
    // With exceptions off, malformed text comes back as a discarded value, which is tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        r.unusable = {"alreadyRate", "lv",          "skinId",    "goldNum",
                      "ownSkinIDs",  "vibrateOpen", "musicOpen", "effectOpen"};
        return r;
    }
    r.parsed = true;
    // Writes to the record only when the key exists, converts and passes its check. For "lv":0 the
    // fresh level stays and "lv" is reported.
    auto field = [&](const char* key, int32_t& out, bool (*valid)(int32_t)) {
        int32_t v = 0;
        auto it = j.find(key);
        if (it != j.end() && ToInt32(*it, v) && valid(v))
            out = v;
        else
            r.unusable.push_back(key);
    };
    auto any = [](int32_t) { return true; };
    field("alreadyRate", r.info.alreadyRate, any);
    field("lv", r.info.lv, [](int32_t v) { return v >= 1; });
    field("skinId", r.info.skinId, any);
    field("goldNum", r.info.goldNum, any);
    {
        auto it = j.find("ownSkinIDs");
        bool ok = it != j.end() && it->is_array();
        // The ids collect here first, so one bad element, as in [1,2.5], leaves the whole fresh
        // list in place instead of half of the new one. An empty array is accepted.
        std::vector<int32_t> ids;
        if (ok)
            for (auto& e : *it) {
                int32_t v;
                if (!ToInt32(e, v)) {
                    ok = false;
                    break;
                }
                ids.push_back(v);
            }
        if (ok)
            r.info.ownSkinIDs = std::move(ids);
        else
            r.unusable.push_back("ownSkinIDs");
    }
    field("vibrateOpen", r.info.vibrateOpen, any);
    field("musicOpen", r.info.musicOpen, any);
    field("effectOpen", r.info.effectOpen, any);
    return r;
}

std::string UserInfoFile::WriteAtomically(const std::string& linkPath, const std::string& text) {
    // Through a symbolic link the link's target is replaced (the temporary file beside it, so the
    // rename stays on one file system); the link itself stays.
    std::string path;
    try {
        path = lf::RegularFile::FollowLinks(linkPath).string();
    } catch (const std::exception& e) {
        return e.what();
    }
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot create the temporary file");
    size_t done = 0;
    // A write may take only part of the text, so the loop continues from the bytes done; an
    // interrupted call is repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The reason is taken before the cleanup calls, which may overwrite errno.
            std::string why = Errno("cannot write");
            ::close(fd);
            ::unlink(tmp.c_str());
            return why;
        }
        done += size_t(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        std::string why = Errno("cannot flush to disk");
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = Errno("cannot close");
        ::unlink(tmp.c_str());
        return why;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = Errno("cannot replace the save file");
        ::unlink(tmp.c_str());
        return why;
    }
    // The rename itself must reach the disk too.
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part; its folder is the current one.
    if (dir.empty()) dir = std::filesystem::current_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}
