#pragma once
// The game binary run from the outside, as a player's shell or a script runner would, with what it
// printed (standard output and errors together) and its exit code.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace tvtest {

struct Result {
    int code;
    std::string out;
};

// `args` follow the program's name on a shell line, `env` (NAME=value ...) goes before it.
inline Result runGame(const std::string& args, const std::string& env = "") {
    const std::string cmd = env + " " + std::string(TOVREL_BINARY) + " " + args + " 2>&1";
    Result r{0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    r.code = p ? WEXITSTATUS(pclose(p)) : -1;
    return r;
}

// A script played headless, read from standard input.
inline Result runScript(const std::string& script) {
    const std::string file = ::testing::TempDir() + "/tovrel-script-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(file) << script;
    Result r = runGame("--headless --script - < " + file);
    std::remove(file.c_str());
    return r;
}

}  // namespace tvtest
