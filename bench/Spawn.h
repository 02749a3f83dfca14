#pragma once
// Starting the programs the benchmarks measure (the game, the floors) as child processes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// A program's argument and environment lists as posix_spawn takes them: `extraEnv` first, then this
// process's own environment. `argv` points into the caller's `args`, which must outlive it.
struct SpawnLists {
    SpawnLists(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) : env(extraEnv) {
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
    std::vector<std::string> env;
    std::vector<char*> argv, envp;
};

struct ChildRun {
    bool exited = false;  // it ran and ended by itself
    int exitCode = -1;
    double wallSeconds = 0;
    rusage usage{};  // its processor time and peak resident size
};

// Starts a program with its output thrown away; its pid, or 0 if it could not be started.
inline pid_t spawnQuietly(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    SpawnLists lists(args, extraEnv);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, lists.argv[0], &quiet, nullptr, lists.argv.data(), lists.envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? 0 : pid;
}

// Runs a program to its end with its output thrown away.
inline ChildRun runQuietly(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    ChildRun run;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = spawnQuietly(args, extraEnv);
    if (!pid) return run;
    int status = 0;
    if (wait4(pid, &status, 0, &run.usage) != pid || !WIFEXITED(status)) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.exited = true;
    run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace bench
