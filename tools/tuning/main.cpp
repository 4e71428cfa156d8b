// Prints the tuning table: the largest contact-start impulse per body part (N·s) when a
// character is dropped onto the floor and onto a blade, and when it is flung with the drag's
// spring. The game kills above 40.
//
//   lf_tuning [--content DIR] [--model hd|pixel|both]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/rig/scenes/RigScenes.h"
#include "tools/tuning/Scenarios.h"

namespace {

using namespace lftuning;

// Rows of the per-part table, in print order. Each name starts with the seven characters "Bip001
// ", which the printing code skips with `+ 7`, so a new entry needs the same prefix. A part
// missing here gets no row, yet Worst can still name it because it scans the whole map.
const char* const kParts[] = {"Bip001 Head",       "Bip001 Spine",     "Bip001 Pelvis",
                              "Bip001 L UpperArm", "Bip001 L Forearm", "Bip001 R UpperArm",
                              "Bip001 R Forearm",  "Bip001 L Thigh",   "Bip001 L Calf",
                              "Bip001 R Thigh",    "Bip001 R Calf"};
const Fall kFalls[] = {Fall::Upright, Fall::FaceDown, Fall::HeadFirst};
const Pull kPulls[] = {Pull::Up, Pull::Sideways, Pull::Down};
const char* const kGrips[] = {"Bip001 Head", "Bip001 Pelvis", "Bip001 R Forearm"};

// Keeps the larger value for each part. `into[part]` creates a missing entry as 0, so a part seen
// for the first time takes the value from `from`: {Head 12} merged with {Head 30, Calf 5} gives
// {Head 30, Calf 5}.
void Merge(Impulses& into, const Impulses& from) {
    for (auto& [part, v] : from) into[part] = std::max(into[part], v);
}

std::string Cell(const Impulses& m, const char* part) {
    auto it = m.find(part);
    // A dash means the part touched nothing, which differs from a light contact that rounds to 0.
    if (it == m.end()) return "-";
    char buf[32];
    // The unrounded value decides the bold: 40.3 prints as **40**, while exactly 40 stays plain.
    std::snprintf(buf, sizeof buf, it->second > 40.0f ? "**%.0f**" : "%.0f", double(it->second));
    return buf;
}

// The largest impulse of any part, and that part.
std::pair<float, std::string> Worst(const Impulses& m) {
    // An empty map leaves 0 and "-". The comparison is strict, so on a tie the first name in map
    // order wins.
    std::pair<float, std::string> best{0.0f, "-"};
    for (auto& [part, v] : m)
        if (v > best.first) best = {v, part.substr(7)};
    return best;
}

// Runs every scenario before printing, since one simulated drop feeds both the per-part columns
// and the by-fall rows. `heads` and `columns` must grow together, as they are matched by position.
void Table(const std::string& prefab) {
    std::vector<std::string> heads;
    std::vector<Impulses> columns;
    std::vector<std::string> byFall;
    for (bool blade : {false, true})
        for (float h : {1.0f, 2.0f, 4.0f}) {
            // Maximum over the three falls at this surface and height, so one column can mix
            // values from different drops.
            Impulses worst;
            std::string row =
                std::string("| ") + (blade ? "blade" : "floor") + " | " + std::to_string(int(h)) + " m |";
            for (Fall f : kFalls) {
                Impulses one = Drop(prefab, h, f, blade);
                auto [v, part] = Worst(one);
                char buf[64];
                std::snprintf(buf, sizeof buf, " %.0f (%s) |", double(v), part.c_str());
                row += buf;
                Merge(worst, one);
            }
            byFall.push_back(row);
            heads.push_back(std::string(blade ? "blade " : "floor ") + std::to_string(int(h)) + " m");
            columns.push_back(worst);
        }
    // All nine grip and pull pairs collapse into this one column, while `flings` keeps each result
    // for the last table.
    Impulses fling;
    std::vector<std::pair<std::string, Impulses>> flings;
    for (const char* grip : kGrips)
        for (Pull p : kPulls) {
            Impulses one = Fling(prefab, grip, p);
            flings.push_back({std::string(grip + 7) + ", " + PullName(p), one});
            Merge(fling, one);
        }
    heads.push_back("fling 2 m");
    columns.push_back(fling);

    std::printf("\n%s: largest contact-start impulse per part, N·s (bold: above 40, a kill)\n\n",
                prefab.c_str());
    std::printf("| part |");
    for (auto& h : heads) std::printf(" %s |", h.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < heads.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (const char* part : kParts) {
        std::printf("| %s |", part + 7);
        for (auto& col : columns) std::printf(" %s |", Cell(col, part).c_str());
        std::printf("\n");
    }
    std::printf("\nDrops of %s by the way it falls, largest impulse of any part (that part):\n\n",
                prefab.c_str());
    std::printf("| onto | height |");
    for (Fall f : kFalls) std::printf(" %s |", FallName(f));
    // Five separators: surface, height and one per entry of kFalls. Adding a fall means adding one
    // here.
    std::printf("\n|---|---|---|---|---|\n");
    for (auto& row : byFall) std::printf("%s\n", row.c_str());
    std::printf(
        "\nFlings of %s, largest impulse of any part:\n\n| grip, pull | impulse | part |\n|---|---|---|\n",
        prefab.c_str());
    for (auto& [name, m] : flings) {
        auto [v, part] = Worst(m);
        std::printf("| %s | %.0f | %s |\n", name.c_str(), double(v), part.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = LF_CONTENT_DIR, model = "both";
    // Arguments are read as flag and value pairs; a repeated flag overrides the earlier one.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--content"))
            content = argv[i + 1];
        else if (!std::strcmp(argv[i], "--model"))
            model = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: lf_tuning [--content DIR] [--model hd|pixel|both]\n");
            return 2;
        }
    }
    lf::Log::SetConsole(false);
    // Has to come before Table, which starts running scenarios at once.
    lf::Resources::SetContentRoot(content);
    if (model == "hd" || model == "both") Table(lf::kHumanHD);
    if (model == "pixel" || model == "both") Table(lf::kHumanPixel);
    return 0;
}
