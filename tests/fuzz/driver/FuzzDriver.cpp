// Runs a fuzz target without libFuzzer: every input of the given corpus folders or files, then a
// fixed number of random mutations of them from a fixed seed, so a CTest run is repeatable.
//   <target> [--mutations N] [--seed S] [--max-len L] CORPUS...
// A missing corpus folder counts as empty. A crash ends the program; an exception that escapes
// the target is reported with the input, which is also written to "fuzz-failure-<target>.bin"
// in the working folder.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Supplied by the fuzz target linked with this driver. Its return value is ignored: a target
// reports failure by crashing or throwing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional hook: being weak, its address is null when the target defines none, which main tests
// before the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Bytes = std::vector<uint8_t>;

// Pieces that JSON parsers care about, spliced in whole.
const std::string kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               ":",
                               ",",
                               "\"",
                               "\\",
                               "\\u",
                               "null",
                               "true",
                               "false",
                               "-0",
                               "1e309",
                               "0.5",
                               "\"scene\"",
                               "\"status\"",
                               "\"Success\"",
                               "\"Fail\"",
                               "\"enable_complete_dialog\"",
                               "\xc3\xa9",
                               "\xff",
                               "\xed\xa0\x80",
                               "\\ud800",
                               " ",
                               "\n",
                               std::string(1, '\0')};

// A file that cannot be opened reads as empty, because the iterator of a failed stream is at its
// end from the start.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Draws every choice from one generator, so the same seed, corpus order and length limit give the
// same sequence of inputs with a given standard library.
class Mutator {
public:
    Mutator(uint64_t seed, size_t maxLen) : rng_(seed), maxLen_(maxLen) {}

    // Applies one to four steps to a copy of a random corpus entry. The length limit is enforced
    // only at the end, so the bytes may exceed it between steps.
    Bytes Mutate(const std::vector<Bytes>& corpus) {
        Bytes b = corpus.empty() ? Bytes{} : corpus[Pick(corpus.size())];
        int steps = 1 + int(Pick(4));
        for (int i = 0; i < steps; ++i) Step(b, corpus);
        if (b.size() > maxLen_) b.resize(maxLen_);
        return b;
    }

private:
    // Gives an index from 0 to n - 1. It also gives 0 for n = 0, which is no valid index, so
    // callers check for empty containers first.
    size_t Pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    void Step(Bytes& b, const std::vector<Bytes>& corpus) {
        switch (Pick(8)) {
            case 0:  // flip a bit
                if (!b.empty()) b[Pick(b.size())] ^= uint8_t(1u << Pick(8));
                break;
            case 1:  // set a byte
                if (!b.empty()) b[Pick(b.size())] = uint8_t(Pick(256));
                break;
            case 2:  // insert a byte
                // The + 1 makes the end a possible position, which also lets an empty input grow.
                b.insert(b.begin() + std::ptrdiff_t(Pick(b.size() + 1)), uint8_t(Pick(256)));
                break;
            case 3: {  // erase a range
                if (b.empty()) break;
                // The length is capped by what follows the start: with 10 bytes and at = 7, n is 1
                // to 3, so the range never passes the end.
                size_t at = Pick(b.size()), n = 1 + Pick(std::min<size_t>(8, b.size() - at));
                b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                break;
            }
            case 4: {  // duplicate a range
                if (b.empty()) break;
                size_t at = Pick(b.size()), n = 1 + Pick(std::min<size_t>(16, b.size() - at));
                // Copied out first, since a vector must not be given a range of its own elements
                // to insert.
                Bytes piece(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                b.insert(b.begin() + std::ptrdiff_t(Pick(b.size() + 1)), piece.begin(), piece.end());
                break;
            }
            // Two of the eight cases lead here, so tokens are chosen twice as often as any other
            // step.
            case 5:
            case 6: {  // insert a token
                const std::string& t = kTokens[Pick(std::size(kTokens))];
                b.insert(b.begin() + std::ptrdiff_t(Pick(b.size() + 1)), t.begin(), t.end());
                break;
            }
            default: {  // splice with another input
                if (corpus.empty()) break;
                const Bytes& o = corpus[Pick(corpus.size())];
                // Keeps the first cut bytes and appends the other input's tail: cut = 4 with from
                // = 5 of 6 bytes gives 5 bytes. Either part may be empty.
                size_t cut = Pick(b.size() + 1), from = Pick(o.size() + 1);
                b.resize(cut);
                b.insert(b.end(), o.begin() + std::ptrdiff_t(from), o.end());
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    size_t maxLen_;
};

// Returns false once an exception has escaped and the input has been saved, which makes main stop.
// An abort or a signal ends the process before anything is written here.
bool Run(const Bytes& input, const char* target) {
    try {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: an exception escaped the target: %s\n", target, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an exception escaped the target\n", target);
    }
    // Only the file name of the program path is used, so the result lands in the working folder
    // wherever the target was started from.
    std::string name =
        std::string("fuzz-failure-") + std::filesystem::path(target).filename().string() + ".bin";
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    std::fprintf(stderr, "%s: input (%zu bytes) written to %s\n", target, input.size(), name.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the arguments are read, and by address, so the hook may change them.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long mutations = 1000;
    uint64_t seed = 1;
    size_t maxLen = 4096;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last has no value, fails this test and ends in the usage message with
        // status 2.
        if ((a == "--mutations" || a == "--seed" || a == "--max-len") && i + 1 < argc) {
            unsigned long long v = std::stoull(argv[++i]);
            if (a == "--mutations") mutations = long(v);
            if (a == "--seed") seed = v;
            if (a == "--max-len") maxLen = size_t(v);
        } else if (a.starts_with("--")) {
            std::fprintf(stderr, "usage: %s [--mutations N] [--seed S] [--max-len L] CORPUS...\n", argv[0]);
            return 2;
        } else {
            sources.emplace_back(a);
        }
    }
    std::vector<Bytes> corpus;
    for (const auto& s : sources) {
        if (std::filesystem::is_directory(s)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(s))
                if (e.is_regular_file()) files.push_back(e.path());
            // Directory order is unspecified, and mutations pick entries by index. Without
            // sorting, one seed could give different inputs on different machines.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) corpus.push_back(ReadFile(f));
        } else if (std::filesystem::is_regular_file(s)) {
            corpus.push_back(ReadFile(s));
        } else {
            // A new target may come without seeds: it then mutates from the empty input.
            std::fprintf(stderr, "%s: no seed corpus at %s\n", argv[0], s.string().c_str());
        }
    }
    // Corpus inputs run first, unchanged and at full length, as the length limit applies to
    // mutations only. The first failure ends the run with status 1.
    for (const Bytes& input : corpus)
        if (!Run(input, argv[0])) return 1;
    Mutator mutator(seed, maxLen);
    // Mutated inputs are not added to the corpus, so each one starts from an original entry.
    for (long i = 0; i < mutations; ++i)
        if (!Run(mutator.Mutate(corpus), argv[0])) return 1;
    std::fflush(stderr);
    std::printf("%s: %zu corpus inputs and %ld mutations (seed %llu) ran clean\n", argv[0], corpus.size(),
                mutations, static_cast<unsigned long long>(seed));
    return 0;
}
