// Cold start of the whole process: `limbfall --headless --frames 1` of the start scene, against
// starting a trivial process (/bin/true) in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

// Runs a program to its end and returns its exit code, or -1 when it could not be started or did
// not exit normally. The first argument must be a path, as posix_spawn does not search PATH.
int Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Output is discarded so that it does not mix with the benchmark's own report.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    // Waiting makes the measured time span the child's whole life, and reaps it.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DataDir() {
    auto d = std::filesystem::temp_directory_path() / "limbfall-cold-start";
    std::filesystem::create_directories(d);
    return d.string();
}

void BM_ColdStartHeadlessOneFrame(benchmark::State& state) {
    // Built before the loop, so creating the data folder is not timed.
    std::vector<std::string> args{LF_LIMBFALL_EXE, "--headless", "--frames", "1", "--data-dir", DataDir()};
    for (auto _ : state)
        if (Spawn(args) != 0) state.SkipWithError("limbfall failed");
}
BENCHMARK(BM_ColdStartHeadlessOneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SpawnTrue(benchmark::State& state) {
    std::vector<std::string> args{"/bin/true"};
    for (auto _ : state) Spawn(args);
}
BENCHMARK(BM_SpawnTrue)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return lfbench::RunWithRatios(
        argc, argv, {{"cold start vs bare process", "BM_ColdStartHeadlessOneFrame", "BM_SpawnTrue", 0}});
}
