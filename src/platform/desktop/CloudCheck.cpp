/*
 * Tries a cloud location with a small throwaway file and turns the outcome into a list of steps, a
 * yes or no, and an exit code. checkCloudLocation() talks to the location and checkPassed()
 * reduces its steps to one verdict. For the terminal, checkCloudCommand() takes the kept account,
 * finds a password if the account is WebDAV, has DesktopGamesService run the check and prints what
 * came back.
 */
#include "platform/desktop/CloudCheck.h"

#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/SecretStore.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <random>

namespace tv::desktop {

std::vector<CheckStep> checkCloudLocation(CloudLocation& location, const std::string& profile) {
    std::vector<CheckStep> steps;
    auto step = [&](const char* what, CloudStatus status, const std::string& message) {
        // The message is kept only for a failed step; the returned flag lets the caller stop
        // there.
        steps.push_back({what, status == CloudStatus::Ok, status == CloudStatus::Ok ? std::string() : message});
        return status == CloudStatus::Ok;
    };
    const CloudWrite probe = location.probe();
    if (!step("sign in", probe.status, probe.message)) return steps;
    CloudList list = location.list("profiles");
    if (list.status == CloudStatus::NotFound) list.status = CloudStatus::Ok;  // a location nobody wrote to yet
    if (!step("list", list.status, list.message)) return steps;

    std::random_device rd;
    // The random number, 0 to 999999, makes it unlikely that two checks of one profile pick the
    // same name.
    const std::string path = "profiles/" + profile + "/check-" + std::to_string(rd() % 1000000) + ".txt";
    const std::string text = "Tovrel checks that it can keep files here; this file is removed at once.\n";
    // The empty condition means "only if the file does not exist yet", so a file already there is
    // not overwritten.
    const CloudWrite written = location.write(path, text, {});
    if (!step("write", written.status, written.message)) return steps;
    CloudFile back = location.read(path, 4096);
    // A read that succeeds with other bytes counts as a failure too.
    if (back.status == CloudStatus::Ok && back.bytes != text) {
        back.status = CloudStatus::Failed;
        back.message = "the file read back is not the one written (" + std::to_string(back.bytes.size()) + " bytes)";
    }
    const bool readOk = step("read back", back.status, back.message);
    // Removal is tried even after a failed read, so the test file is not left behind. Its result
    // is recorded only if the read worked, which keeps the first failure last in the list.
    const CloudWrite removed = location.remove(path);
    if (readOk) step("remove", removed.status, removed.message);
    return steps;
}

bool checkPassed(const std::vector<CheckStep>& steps, std::string* why) {
    for (const CheckStep& s : steps)
        if (!s.ok) {
            if (why) *why = s.message;
            return false;
        }
    // No steps at all means nothing was checked, which is not a pass.
    return !steps.empty();
}

int checkCloudCommand(const std::string& dataDir, std::ostream& out) {
    SecretStore secrets;
    DesktopGamesService games(dataDir, secrets, false);
    const std::optional<CloudAccount> account = games.account();
    if (!account) {
        out << "No cloud location is kept in " << dataDir << "/cloud.json: sign in once from the game, or write it"
            << " (see the README).\n";
        return 1;
    }
    std::string password;
    if (account->kind == "webdav") {
        out << "Cloud location: WebDAV " << account->url << " as " << account->user << ", profile " << account->profile
            << "\n";
        if (auto kept = secrets.lookup(DesktopGamesService::secretName(*account))) {
            password = *kept;
            out << "  password: from the keyring\n";
        } else if (auto typed = askPassword("Password for " + account->user + " at " + account->url + ": ")) {
            password = *typed;
        } else {
            out << "  password: none in the keyring and none typed\n";
            return 1;
        }
    } else {
        out << "Cloud location: the folder " << account->folder << ", profile " << account->profile << "\n";
    }
    std::vector<CheckStep> steps;
    // The callback fills the local steps, so drain() has to come before they are read. If it never
    // ran, the list stays empty and the command returns 1.
    games.checkLocation(*account, password, [&](std::vector<CheckStep> got) { steps = std::move(got); });
    games.drain();
    for (const CheckStep& s : steps) {
        out << "  " << s.what << ": " << (s.ok ? "ok" : "FAILED, " + s.message) << "\n";
    }
    const bool passed = checkPassed(steps);
    out << (passed ? "The cloud location works.\n" : "The cloud location does not work.\n");
    return passed ? 0 : 1;
}

std::optional<std::string> askPassword(const std::string& prompt) {
    std::string line;
    if (!::isatty(STDIN_FILENO)) {
        if (!std::getline(std::cin, line)) return std::nullopt;
        return line;
    }
    // The prompt goes to standard error, so redirected standard output does not swallow it.
    std::cerr << prompt << std::flush;
    termios old{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        // Only the echo flag changes in the copy; old stays untouched for restoring the terminal
        // after the read, whether or not a line came.
        termios noEcho = old;
        noEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &noEcho);
    }
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (quiet) ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The Enter key was not echoed either, so the line is ended here.
    std::cerr << "\n";
    if (!got) return std::nullopt;
    return line;
}

}  // namespace tv::desktop
