// `tovrel --check-cloud` against the servers players run and a folder: every step said in plain words,
// the password read from standard input when no keyring has it, and the exit code the check's verdict.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "../platform/desktop/DavServers.h"

namespace {

// Runs the program's cloud check in a child process and judges it by its exit code and its printed
// lines. The helper writes the account into a new data folder, pipes the password in and gathers
// the output into one result. The tests use it on three kinds of WebDAV server, with a right and a
// wrong password, then on a plain folder and on an empty account.
struct CheckRun {
    int code = -1;
    std::string out;
};

// The check on a data folder whose cloud.json is `account`, typing `password` (no keyring: no session bus).
CheckRun checkCloud(const std::string& account, const std::string& password) {
    tvtest::TempDir data;
    std::ofstream(data.path() / "cloud.json") << account;
    // A pipeline's status is that of its last command, so the code read below is the program's,
    // not printf's. The password stands in single quotes and must not contain one.
    const std::string command = "printf '%s\\n' '" + password + "' | env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR " +
                                TOVREL_BINARY + " --check-cloud --data-dir '" + data.path().string() + "' 2>&1";
    CheckRun r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads to the end of the output before pclose, since a child still writing could otherwise
    // block or be cut off.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = ::pclose(p);
    // pclose gives a wait status, not an exit code: an exit with 1 arrives as 256 and is unpacked
    // to 1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CheckCloud, EveryServerPassesEachStepAndAWrongPasswordIsSaid) {
    for (tvtest::DavServerKind kind : {tvtest::DavServerKind::Apache, tvtest::DavServerKind::Nginx, tvtest::DavServerKind::Rclone}) {
        SCOPED_TRACE(tvtest::davServerName(kind));
        tvtest::DavServer server(kind);
        const std::string why = server.start();
        ASSERT_TRUE(why.empty()) << why;
        const std::string account = R"({"profile": "Anna", "kind": "webdav", "url": ")" + server.url("/tovrel") +
                                    R"(", "user": "anna"})";
        const CheckRun good = checkCloud(account, tvtest::DavServer::kPassword);
        EXPECT_EQ(good.code, 0) << good.out;
        for (const char* line : {"sign in: ok", "list: ok", "write: ok", "read back: ok", "remove: ok", "The cloud location works."})
            EXPECT_NE(good.out.find(line), std::string::npos) << line << " in\n" << good.out;
        EXPECT_EQ(good.out.find(tvtest::DavServer::kPassword), std::string::npos) << "the password is never printed";
        // is_empty throws on a missing path, so the profile's folder itself must still be there.
        EXPECT_TRUE(std::filesystem::is_empty(server.data() / "tovrel" / "profiles" / "Anna")) << "the check leaves nothing";

        const CheckRun bad = checkCloud(account, "not-it");
        EXPECT_EQ(bad.code, 1) << bad.out;
        EXPECT_NE(bad.out.find("sign in: FAILED, cannot sign in: wrong user name or password"), std::string::npos) << bad.out;
        EXPECT_EQ(bad.out.find("write:"), std::string::npos) << "the check stops at the first failed step";
    }
}

TEST(CheckCloud, AFolderAndNoLocationAtAll) {
    tvtest::TempDir cloud;
    const CheckRun folder = checkCloud(R"({"profile": "Anna", "kind": "folder", "folder": ")" + cloud.path().string() + "\"}", "");
    EXPECT_EQ(folder.code, 0) << folder.out;
    EXPECT_NE(folder.out.find("The cloud location works."), std::string::npos) << folder.out;

    // The empty account still creates cloud.json, with zero bytes, and that must count as no
    // location.
    const CheckRun none = checkCloud("", "");
    EXPECT_EQ(none.code, 1) << none.out;
    EXPECT_NE(none.out.find("No cloud location is kept in"), std::string::npos) << none.out;
}

}  // namespace
