// The atomic save of the player record against a plain truncate-and-write of the same record and
// against one fsync alone, in one run: the atomic save should cost about one extra fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "game/manager/UserInfoFile.h"

namespace {

std::filesystem::path Dir() {
    auto d = std::filesystem::temp_directory_path() / "limbfall-save-bench";
    std::filesystem::create_directories(d);
    return d;
}

const std::string& Record() {
    static const std::string r = UserInfoFile::Write(UserInfo{});
    return r;
}

void BM_AtomicSave(benchmark::State& state) {
    std::string path = (Dir() / "atomic.json").string();
    for (auto _ : state) {
        std::string err = UserInfoFile::WriteAtomically(path, Record());
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
}
BENCHMARK(BM_AtomicSave)->Unit(benchmark::kMicrosecond);

// What a naive save does: truncate, write, close (no sync: the bytes may never reach the disk).
void BM_PlainWrite(benchmark::State& state) {
    std::string path = (Dir() / "plain.json").string();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, Record().data(), Record().size()));
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

// The same plain write followed by one fsync: the durability the atomic save adds on top of.
void BM_PlainWriteFsync(benchmark::State& state) {
    std::string path = (Dir() / "plainsync.json").string();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, Record().data(), Record().size()));
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_PlainWriteFsync)->Unit(benchmark::kMicrosecond);

// One fsync of an unchanged small file.
void BM_FsyncAlone(benchmark::State& state) {
    std::string path = (Dir() / "fsync.json").string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, Record().data(), Record().size()));
    for (auto _ : state) ::fsync(fd);
    ::close(fd);
}
BENCHMARK(BM_FsyncAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int rc = lfbench::RunWithRatios(
        argc, argv,
        {{"atomic save vs plain write", "BM_AtomicSave", "BM_PlainWrite", 0},
         {"atomic save vs plain write + fsync", "BM_AtomicSave", "BM_PlainWriteFsync", 0}});
    return rc;
}
