/*
 * Lets a test drive the asynchronous games service in straight lines: the sign-in and saved-game
 * helpers issue their request, drain the service so that the callback has run, and return what it
 * left in a local. start() has to come first, because games is null until then. The secret store
 * is borrowed, so one store can serve several computers.
 */
#pragma once
// One computer of the desktop games service tests: its own data folder and games service, with the
// saved-game calls made synchronous (each waits for its result).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestProcess.h"
#include "platform/desktop/DesktopGamesService.h"

namespace tvtest {

using tv::ServiceStatus;
using tv::desktop::CloudAccount;
using tv::desktop::DesktopGamesService;

struct Computer {
    explicit Computer(tv::desktop::SecretStore& s) : secrets(s) {}
    tvtest::TempDir data;
    tv::desktop::SecretStore& secrets;
    std::unique_ptr<DesktopGamesService> games;

    void start(bool silent = true) {
        // Ends the old service before the new one opens the same folder; assignment alone would
        // build the new one while the old was still alive.
        games.reset();
        games = std::make_unique<DesktopGamesService>(data.path(), secrets, silent);
        games->drain();
    }
    bool signInWith(const CloudAccount& a, const std::string& password = {}, std::string* message = nullptr) {
        bool ok = false;
        games->signInWith(a, password, [&](bool r, std::string m) {
            ok = r;
            if (message) *message = m;
        });
        games->drain();
        return ok;
    }
    tv::SavedGame open() {
        tv::SavedGame g;
        games->openSavedGame("tovrel_save", [&](ServiceStatus s, tv::SavedGame got) {
            EXPECT_EQ(s, ServiceStatus::Success);
            g = got;
        });
        games->drain();
        return g;
    }
    std::string read(const tv::SavedGame& g) {
        std::string bytes;
        games->readSavedGame(g, [&](ServiceStatus, std::string b) { bytes = std::move(b); });
        games->drain();
        return bytes;
    }
    ServiceStatus commit(const std::string& bytes, double played) {
        ServiceStatus status = ServiceStatus::Failed;
        // open() runs first as an argument, with its own drain, so the commit starts from a
        // freshly opened save.
        games->commitSavedGame(open(), bytes, played, [&](ServiceStatus s) { status = s; });
        games->drain();
        return status;
    }
    std::string file(const char* name) const {
        std::ifstream in(data.path() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace tvtest
