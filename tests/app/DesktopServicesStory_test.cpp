// A story on the desktop's own services (`--services desktop`) against a real Apache WebDAV server: the
// sign-in dialog driven with tap and type chooses the server, a finished level goes up, and `expect
// cloud` reads what the server really holds; a second data folder signs in the same way and restores it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "../platform/desktop/DavServers.h"

namespace {

// Plays `story` headless on the desktop services with its own data folder; the output and exit code.
std::pair<int, std::string> play(const std::filesystem::path& data, const std::string& story) {
    const std::filesystem::path file = data / "story.txt";
    std::ofstream(file) << story;
    const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR " + std::string(TOVREL_BINARY) +
                                " --headless --services desktop --data-dir '" + data.string() + "' --script '" +
                                file.string() + "' 2>&1";
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return {-1, out};
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string signInThroughTheDialog(const std::string& url) {
    return "tap MainMenuCanvas/AchievementsBtn\n"
           "expect active SignInCanvas yes\n"
           "wait 0.5\n"
           "tap SignInCanvas/Panel/ServerKind\n"
           "expect active SignInCanvas/Panel/ServerFields yes\n"
           "tap SignInCanvas/Panel/Url\n"
           "type \"" + url + "\"\n"
           "key Tab\n"
           "type \"anna\"\n"
           "key Tab\n"
           "type \"" + std::string(tvtest::DavServer::kPassword) + "\"\n"
           "tap SignInCanvas/Panel/SignInBtn\n"
           "settle\n"
           "expect active SignInCanvas no\n"
           "key back\n";
}

TEST(DesktopServicesStory, AStoryPlaysOnARealServerAndASecondComputerRestores) {
    tvtest::DavServer server(tvtest::DavServerKind::Apache);
    const std::string why = server.start();
    ASSERT_TRUE(why.empty()) << why;
    const std::string url = server.url("/tovrel");
    tvtest::TempDir first, second;
    const auto [code, out] = play(first.path(), signInThroughTheDialog(url) +
                                                    "expect cloud /exists false\n"
                                                    "level 1 1\nkeydown Up\nwait 5.8\nkeyup Up\nkeydown Down\nwait 2\nkeyup Down\n"
                                                    "expect screen LevelUpScreen\nsettle\n"
                                                    "expect cloud /exists true\n"
                                                    "expect cloud /record/packData/0/levelData/0/levelstatus 3\n");
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(server.data() / "tovrel" / "profiles" / "Player" / "tovrel_save.json"));

    const auto [again, restored] = play(second.path(), signInThroughTheDialog(url) +
                                                           "tap MainMenuCanvas/SettingsBtn\n"
                                                           "tap SettingsCanvas/RestoreBtn\nwait 0.5\n"
                                                           "tap SettingsCanvas/RestoreMenu/RestorePanel/YesBtn\nsettle\n"
                                                           "expect record /packData/0/levelData/0/levelstatus 3\n");
    EXPECT_EQ(again, 0) << restored;
}

}  // namespace
