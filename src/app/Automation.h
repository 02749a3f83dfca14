#pragma once
// The automation mode: plays the game headless (or in a window, for
// screenshots) from a script of commands, one a line. See docs/automation.md.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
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
    };
    explicit Automation(Options options);
    ~Automation();

    // Runs the script; returns the exit code (0: every expectation held).
    int run(std::istream& script, std::ostream& out, std::ostream& err);

    // Splits a line into words: "..." keeps spaces (with \" and \\ inside), # starts a comment.
    static bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

private:
    struct Failure;
    bool execute(const std::vector<std::string>& w, std::ostream& out, std::string& expected, std::string& found);
    void frames(int n);
    bool place(const std::string& at, float& x, float& y, std::string& error);
    void start();

    Options options_;
    std::unique_ptr<Game> game_;
};
