/*
 * Reads a bounded regular file into memory and reports failure as a result code with a reason.
 * Read checks the path with stat, opens it without blocking, repeats the same check on the
 * descriptor and then counts bytes as they arrive; CheckStat serves both checks and FromErrno
 * sorts the errors of looking and opening. FollowLinks works apart from this and resolves a link
 * chain by hand, throwing when it is too long.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lf {

namespace {

std::filesystem::file_type TypeOf(mode_t mode) {
    using T = std::filesystem::file_type;
    if (S_ISREG(mode)) return T::regular;
    if (S_ISDIR(mode)) return T::directory;
    if (S_ISFIFO(mode)) return T::fifo;
    if (S_ISSOCK(mode)) return T::socket;
    if (S_ISCHR(mode)) return T::character;
    if (S_ISBLK(mode)) return T::block;
    if (S_ISLNK(mode)) return T::symlink;
    return T::unknown;
}

RegularFile::ReadResult Failed(RegularFile::Result result, std::string reason) {
    RegularFile::ReadResult r;
    r.result = result;
    r.reason = std::move(reason);
    return r;
}

RegularFile::ReadResult FromErrno(int err) {
    // ENOTDIR means a parent in the path is no directory, so nothing can exist there; it counts as
    // absent, like ENOENT.
    if (err == ENOENT || err == ENOTDIR) return Failed(RegularFile::Result::Absent, std::strerror(err));
    if (err == ELOOP) return Failed(RegularFile::Result::NotRegular, "a loop of symbolic links");
    return Failed(RegularFile::Result::Unreadable, std::strerror(err));
}

RegularFile::ReadResult CheckStat(const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode))
        return Failed(RegularFile::Result::NotRegular, RegularFile::KindName(TypeOf(st.st_mode)));
    // The limit is inclusive: with maxBytes 100, a size of 100 passes and 101 is TooLarge.
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes)
        return Failed(RegularFile::Result::TooLarge,
                      std::to_string(st.st_size) + " bytes, over the limit of " + std::to_string(maxBytes));
    return {RegularFile::Result::Read, {}, {}};
}

}  // namespace

const char* RegularFile::KindName(std::filesystem::file_type type) {
    using T = std::filesystem::file_type;
    switch (type) {
        case T::regular:
            return "a regular file";
        case T::directory:
            return "a directory";
        case T::fifo:
            return "a FIFO";
        case T::socket:
            return "a socket";
        case T::character:
            return "a character device";
        case T::block:
            return "a block device";
        case T::symlink:
            return "a symbolic link";
        default:
            return "not a regular file";
    }
}

RegularFile::ReadResult RegularFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    // Look before opening: opening a device or a FIFO can block or have side effects.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno(errno);
    if (ReadResult r = CheckStat(st, maxBytes); r.result != Result::Read) return r;

    // The entry may be swapped between the look and the open: open without blocking and
    // look again at what was actually opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);
    if (::fstat(fd, &st) != 0) {
        // Saved first, since close may overwrite errno.
        int err = errno;
        ::close(fd);
        return Failed(Result::Unreadable, std::strerror(err));
    }
    if (ReadResult r = CheckStat(st, maxBytes); r.result != Result::Read) {
        ::close(fd);
        return r;
    }

    // The file may still grow while it is read: never take more than the cap.
    ReadResult r;
    r.result = Result::Read;
    // Only a hint: the size may be 0 or stale, so the loop reads until end of file.
    r.text.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Failed(Result::Unreadable, std::strerror(err));
        }
        if (n == 0) break;
        // Checked before appending, so the text never exceeds the cap. With a cap of 100000, 65536
        // bytes held and 40000 more read make 105536: TooLarge, and the partial text is discarded.
        if (r.text.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return Failed(Result::TooLarge, "over the limit of " + std::to_string(maxBytes) + " bytes");
        }
        r.text.append(buf, size_t(n));
    }
    ::close(fd);
    return r;
}

std::filesystem::path RegularFile::FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    // A chain of 40 links still resolves: passes 0 to 39 follow them and pass 40 returns the end.
    // One more link throws.
    for (int hops = 0; hops <= 40; ++hops) {
        std::error_code ec;
        // A missing entry is not a symlink either, so a dangling link yields the path it points
        // to.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        // /a/b/link pointing to ../c becomes /a/b/../c; the dots are kept, not folded.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    throw std::runtime_error("too many symbolic links at " + path.string());
}

}  // namespace lf
