// The game as the system sees it: one game at a time on a data folder, and SIGTERM or SIGINT ending it
// in every mode with its last change written, whatever it was doing (here: waiting for a script line).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunGame.h"

namespace fs = std::filesystem;

namespace {

// The game started with a script on a pipe: it plays what is written to it and waits for more.
class ScriptedGame {
public:
    ScriptedGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<std::string> all{TOVREL_BINARY};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~ScriptedGame() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
    }
    void send(const std::string& lines) { ASSERT_EQ(::write(in_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size())); }
    // Waits until the game has printed `text` (all it printed so far is kept in output()).
    bool waitFor(const std::string& text, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            output_.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    void signal(int sig) { ::kill(pid_, sig); }
    // The exit code once the game has ended (128 + a signal that killed it), or nothing within `seconds`.
    std::optional<int> waitForExit(double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                waitFor("\x01", 0.5);  // the rest of what it printed
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            ::poll(&p, 1, 20);  // wakes on output or every 20 ms to look again
            if (p.revents & POLLIN) {
                char buf[4096];
                const ssize_t n = ::read(out_, buf, sizeof buf);
                if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string output_;
};

fs::path freshDir() {
    std::string tmpl = (fs::temp_directory_path() / "tovrel-signals-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two games on one data folder overwrote each other's progress: the second one now says so and leaves
// the folder to the first.
TEST(OneGameAtATime, ASecondGameOnTheSameDataFolderSaysSoAndLeaves) {
    const fs::path dir = freshDir();
    ScriptedGame first({"--headless", "--data-dir", dir.string(), "--script", "-"});
    first.send("print screen\n");
    ASSERT_TRUE(first.waitFor("HomeScreen")) << first.output();

    const std::string script = (dir / "second.story").string();
    std::ofstream(script) << "store-set JSON_DATA string \"{}\"\n";
    const tvtest::Result second = tvtest::runGame("--headless --data-dir " + dir.string() + " --script " + script);
    EXPECT_EQ(second.code, 1) << second.out;
    EXPECT_NE(second.out.find("the game is already running with the data folder " + dir.string()), std::string::npos)
        << second.out;
    const tvtest::Result elsewhere = tvtest::runGame("--headless --data-dir " + (dir / "other").string() + " --script " + script);
    EXPECT_EQ(elsewhere.code, 0) << "another folder is another game's: " << elsewhere.out;

    first.signal(SIGTERM);
    ASSERT_TRUE(first.waitForExit().has_value());
    const tvtest::Result after = tvtest::runGame("--headless --data-dir " + dir.string() + " --script " + script);
    EXPECT_EQ(after.code, 0) << "the folder is free once the first game ended: " << after.out;
    fs::remove_all(dir);
}

// SIGTERM and SIGINT end the game in each mode, soon, with the change it made just before on the disk
// and no temporary file left. A windowed script run used to ignore them; headless, the change waiting
// for the writer thread was lost.
TEST(Signals, EveryModeEndsWithItsLastChangeWritten) {
    struct Case {
        const char* name;
        int sig;
        bool windowed;
    };
    const Case cases[] = {
        {"headless, SIGTERM", SIGTERM, false},
        {"headless, SIGINT", SIGINT, false},
        {"windowed script, SIGTERM", SIGTERM, true},
        {"windowed script, SIGINT", SIGINT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.windowed && !std::getenv("DISPLAY")) continue;  // no display here: the headless cases stand
        const fs::path dir = freshDir();
        std::vector<std::string> args{"--data-dir", dir.string(), "--script", "-"};
        if (c.windowed) args.insert(args.end(), {"--size", "320x240"});
        else args.insert(args.begin(), "--headless");
        ScriptedGame game(args, {"SDL_AUDIODRIVER=dummy"});
        game.send("store-set LastWords int 42\nprint screen\n");
        ASSERT_TRUE(game.waitFor("HomeScreen")) << game.output();
        game.signal(c.sig);
        const auto code = game.waitForExit();
        ASSERT_TRUE(code.has_value()) << "still running: " << game.output();
        EXPECT_EQ(*code, 128 + c.sig) << game.output();
        EXPECT_NE(game.output().find("the last change is written"), std::string::npos) << game.output();
        EXPECT_NE(slurp(dir / "prefs.json").find("\"LastWords\""), std::string::npos) << slurp(dir / "prefs.json");
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        fs::remove_all(dir);
    }
}

}  // namespace
