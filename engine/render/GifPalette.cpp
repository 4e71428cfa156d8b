/*
 * Reduces a run of RGBA frames to one shared colour table and maps pixels onto it. Build first
 * gathers distinct colours in a sorted list; if they fit, they become the table and IndexOf finds
 * them by binary search. Otherwise it counts pixels into 32768 bins, splits boxes of bins until
 * the table is full or no box can be split, and averages each box into a colour. It then stores
 * the nearest colour for each occupied bin, which IndexOf reads directly. Alpha is ignored
 * throughout.
 */
#include "engine/render/GifPalette.h"

#include <algorithm>
#include <limits>

namespace lf {

namespace {

uint32_t Pack(const uint8_t* p) {
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

// Keeps the top five bits of each channel, red highest. For example (255, 128, 7) gives 31, 16 and
// 0, so bin 31 * 1024 + 16 * 32 + 0 = 32256.
int Bin(const uint8_t* p) {
    return ((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3);
}

// A box of histogram bins; split along its widest channel at the median pixel count.
struct Box {
    std::vector<int> bins;
    uint64_t count = 0;
    int widestChannel = 0;
    int range = 0;
};

int Channel(int bin, int c) {
    return (bin >> (10 - 5 * c)) & 31;
}

// Refreshes the cached count, range and widest channel, so it must run again whenever a box's bins
// change.
void Measure(Box& box, const std::vector<uint32_t>& hist) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    box.count = 0;
    for (int b : box.bins) {
        box.count += hist[size_t(b)];
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], Channel(b, c));
            hi[c] = std::max(hi[c], Channel(b, c));
        }
    }
    // Starting below zero makes red win even when the box holds a single bin; the strict
    // comparison keeps the earlier channel on a tie.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (hi[c] - lo[c] > box.range) {
            box.range = hi[c] - lo[c];
            box.widestChannel = c;
        }
}

}  // namespace

GifPalette GifPalette::Build(const std::vector<const uint8_t*>& frames, size_t pixels) {
    GifPalette out;
    // Few distinct colours: keep them exactly.
    std::vector<uint32_t> seen;
    bool few = true;
    for (const uint8_t* f : frames) {
        for (size_t i = 0; i < pixels && few; ++i) {
            const uint32_t c = Pack(f + 4 * i);
            if (!seen.empty() && seen.back() == c) continue;  // runs of one colour are common
            auto it = std::lower_bound(seen.begin(), seen.end(), c);
            if (it != seen.end() && *it == c) continue;
            // Exactly 256 colours still fit the table; the 257th distinct one ends the exact
            // attempt.
            if (seen.size() == kMaxColors)
                few = false;
            else
                seen.insert(it, c);
        }
        if (!few) break;
    }
    if (few) {
        // With no pixels at all, one black entry keeps exact_ non-empty, which is how IndexOf
        // tells the two modes apart.
        if (seen.empty()) seen.push_back(0);
        for (size_t i = 0; i < seen.size(); ++i) {
            const uint32_t c = seen[i];
            out.colors_.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            // Walking the sorted list leaves exact_ sorted by colour, as the binary search in
            // IndexOf requires.
            out.exact_.emplace_back(c, uint8_t(i));
        }
        return out;
    }

    // Median cut over a histogram of 5-bit bins.
    std::vector<uint32_t> hist(32768, 0);
    for (const uint8_t* f : frames)
        for (size_t i = 0; i < pixels; ++i) ++hist[size_t(Bin(f + 4 * i))];
    std::vector<Box> boxes(1);
    for (int b = 0; b < 32768; ++b)
        if (hist[size_t(b)]) boxes[0].bins.push_back(b);
    Measure(boxes[0], hist);
    while (int(boxes.size()) < kMaxColors) {
        // Split the box with the most pixels that can still be split.
        int pick = -1;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[size_t(i)].bins.size() > 1 &&
                (pick < 0 || boxes[size_t(i)].count > boxes[size_t(pick)].count))
                pick = i;
        if (pick < 0) break;
        Box& box = boxes[size_t(pick)];
        const int c = box.widestChannel;
        std::sort(box.bins.begin(), box.bins.end(),
                  [c](int a, int b) { return Channel(a, c) < Channel(b, c); });
        uint64_t half = 0;
        size_t cut = 1;
        // Stops before the last bin so both halves get at least one. With counts 10, 50, 40 the
        // running sum reaches 60 of 100 at the second bin, so the cut is 2.
        for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
            half += hist[size_t(box.bins[i])];
            cut = i + 1;
            if (half * 2 >= box.count) break;
        }
        Box other;
        other.bins.assign(box.bins.begin() + long(cut), box.bins.end());
        box.bins.resize(cut);
        // Both boxes are measured before the push_back below, which may reallocate the vector and
        // leave `box` dangling.
        Measure(box, hist);
        Measure(other, hist);
        boxes.push_back(std::move(other));
    }
    // Each box's colour: the pixel-weighted mean of its bins' centres.
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        // A bin stands for its middle value, so channel value 31 counts as 252. Only occupied bins
        // enter a box, so the division by its count is never by zero.
        for (int b : box.bins)
            for (int c = 0; c < 3; ++c) sum[c] += double(hist[size_t(b)]) * (Channel(b, c) * 8 + 4);
        std::array<uint8_t, 3> rgb{};
        for (int c = 0; c < 3; ++c)
            rgb[size_t(c)] = uint8_t(std::clamp(sum[c] / double(box.count), 0.0, 255.0));
        out.colors_.push_back(rgb);
    }
    // The nearest colour of every bin that occurs (other bins never get looked up).
    out.binIndex_.assign(32768, 0);
    for (int b = 0; b < 32768; ++b) {
        if (!hist[size_t(b)]) continue;
        const int r = Channel(b, 0) * 8 + 4, g = Channel(b, 1) * 8 + 4, bl = Channel(b, 2) * 8 + 4;
        int best = 0, bestD = std::numeric_limits<int>::max();
        for (int i = 0; i < int(out.colors_.size()); ++i) {
            const auto& p = out.colors_[size_t(i)];
            const int dr = r - p[0], dg = g - p[1], db = bl - p[2];
            const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;  // green weighs most to the eye
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        out.binIndex_[size_t(b)] = uint8_t(best);
    }
    return out;
}

uint8_t GifPalette::IndexOf(const uint8_t* rgba) const {
    if (!exact_.empty()) {
        const uint32_t c = Pack(rgba);
        // Index 0 sorts no later than any entry of the same colour, so the search lands on that
        // entry if it exists. A colour that was not in the frames maps to 0.
        auto it = std::lower_bound(exact_.begin(), exact_.end(), std::make_pair(c, uint8_t(0)));
        return it != exact_.end() && it->first == c ? it->second : 0;
    }
    return binIndex_[size_t(Bin(rgba))];
}

}  // namespace lf
