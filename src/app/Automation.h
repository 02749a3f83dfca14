#pragma once
// The automation mode: plays the game headless (or in a window, for
// screenshots) from a script of commands, one a line. See docs/automation.md.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"

class Game;

class Automation {
public:
    struct Options {
        std::filesystem::path dataDir;
        // Called after every frame in a windowed run (draw and swap); null headless.
        std::function<void(Game&)> afterFrame;
        // Saves a screenshot in a windowed run; null headless.
        std::function<bool(const std::string&)> screenshot;
        // Who plays the rewarded videos; by default the scripted backend (`set ad-ready`, `set ad-result`).
        Game::Videos videos = Game::Videos::Backends;
        // The screen the game lays its screens out for (a windowed run takes the window's).
        tv::vec2 screenSize{1280, 720};
        // The service backends the script plays on: the scripted ones (`set ...`), or the desktop's own
        // (`--services desktop`: cloud.json and the sign-in dialog choose the real cloud location).
        Game::Backends backends = Game::Backends::Scripted;
        // The device the game runs on where the script does not set it (a windowed run: the window's GPU).
        tv::DeviceInfo machine = {};
    };
    explicit Automation(Options options);
    ~Automation();

    // Runs the script; returns the exit code (0: every expectation held; 128 + the signal when SIGTERM or
    // SIGINT ended it, after the game's last change was written).
    int run(std::istream& script, std::ostream& out, std::ostream& err);

    // Splits a line into words: "..." keeps spaces (with \" and \\ inside), # starts a comment.
    static bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

    // Every command of the language, by name, with the form a bad line of it is told to take.
    static std::vector<std::pair<std::string, std::string>> commandUsages();

private:
    struct Line;
    struct Command;
    // The language: one entry per command, looked up by the first word of a line.
    static const std::vector<Command>& commands();
    bool execute(const std::vector<std::string>& w, std::ostream& out, std::string& expected, std::string& found);
    void frames(int n);
    // The lines of the script, played; returns the number of expectations that failed.
    int runLines(std::istream& script, std::ostream& out, std::ostream& err);
    bool place(const std::string& at, float& x, float& y, std::string& error);
    bool resolve(Line& l, const std::string& at, float& x, float& y);
    void start();
    // The longer commands.
    bool pointer(Line& l, bool down);
    bool keys(Line& l, bool press, bool release);
    bool appPause(Line& l, bool pause);
    bool setCondition(Line& l);
    bool expect(Line& l);
    bool print(Line& l);
    bool drive(Line& l);

    Options options_;
    std::unique_ptr<Game> game_;
};
