// The sign-in dialog in the running game with its desktop backends: the player types a profile name and
// a WebDAV server that does not answer (the reason shows, the password reaches no file), then a folder of
// their own; the game signs in there, keeps the choice in cloud.json, and the next completed level's
// saved game lands in that folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/Game.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/Services.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widgets.h"
#include "screens/MenuScript.h"

namespace {

namespace fs = std::filesystem;

// Drives the sign-in dialog of a desktop-backed game through its buttons, text fields and key
// events, then checks the result on disk. The fixture points the home and XDG variables into a
// temporary root before the game is built, so that files placed by those variables land where the
// test can read them. A sign-in or upload is followed by settle(), which drains the games service
// and runs a few frames, before anything is checked. The one test is a single sequence: the
// refused server attempt must leave no trace for the folder attempt that follows it.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SignInDialogTyped : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tovrel-sign-in-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since the test
        // expects no cloud.json at first.
        fs::remove_all(root);
        for (const char* d : {"home", "config", "xdgdata"}) fs::create_directories(root / d);
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* old = std::getenv(v);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so that
            // TearDown can unset it again.
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "xdgdata").c_str(), 1);
    }
    void TearDown() override {
        // The game is destroyed while the variables still point into the root; only then are the
        // old values put back.
        game.reset();
        for (const auto& [v, old] : saved) {
            if (old) ::setenv(v.c_str(), old->c_str(), 1);
            else ::unsetenv(v.c_str());
        }
        fs::remove_all(root);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    void settle() {
        if (auto* g = tv::desktop::desktopGames(tv::services())) g->drain();
        run(0.1);
    }
    tv::GameObject* at(const char* path) { return tv::World::current().findPath(path); }
    void press(const char* path) {
        tv::GameObject* o = at(path);
        // A failed ASSERT returns from this helper only; the test itself carries on after the
        // call.
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<tv::Button>()->click();
        run(0.1);
    }
    // There is no null check: the name must be a child of the dialog's panel that carries a
    // TextField.
    tv::TextField* field(const char* name) { return at((std::string("SignInCanvas/Panel/") + name).c_str())->getComponent<tv::TextField>(); }
    // The player clicks the field, erases what is there and types.
    void retype(const char* name, const std::string& text) {
        tv::TextField* f = field(name);
        f->focus();
        tv::Input& in = tv::World::current().input();
        // One erase for each character rather than each byte, as a UTF-8 character can take
        // several bytes.
        for (int i = tv::utf8Length(f->text()); i > 0; --i) in.pushErase();
        in.pushText(text);
        run(1.0 / 60);
        ASSERT_EQ(f->text(), text);
    }
    std::string messageShown() {
        return at("SignInCanvas/Panel/Message")->getComponent<tv::Text>()->text;
    }
    // Every file the game keeps on this computer, read whole.
    std::string everythingKept() {
        std::string all;
        // Walks the whole root, so the redirected home and XDG folders are searched as well as the
        // game's data folder.
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) all += slurp(e.path());
        return all;
    }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::unique_ptr<Game> game;
};

TEST_F(SignInDialogTyped, AServerThatDoesNotAnswerThenAFolderOfThePlayersOwn) {
    game = std::make_unique<Game>(root / "data", Game::Backends::Desktop);
    run(1.0);
    ASSERT_NE(MenuScript::instance(), nullptr);
    ASSERT_FALSE(tv::services().games->isSignedIn());

    press("MainMenuCanvas/AchievementsBtn");
    run(0.5);
    ASSERT_TRUE(at("SignInCanvas")->activeInHierarchy());
    EXPECT_EQ(field("Folder")->text(), (root / "data" / "cloud").string())
        << "the default folder is offered, in the game's data folder";
    retype("Profile", "Anna");

    press("SignInCanvas/Panel/ServerKind");
    // A loopback address keeps the attempt on this computer, so the test needs no outside network.
    retype("Url", "http://127.0.0.1:9/dav");
    retype("User", "anna");
    retype("Password", "hunter2-secret");
    press("SignInCanvas/Panel/SignInBtn");
    settle();
    EXPECT_TRUE(at("SignInCanvas")->activeInHierarchy()) << "a refusal leaves the dialog open";
    EXPECT_FALSE(tv::services().games->isSignedIn());
    EXPECT_FALSE(messageShown().empty());
    // Looking for the first part alone also catches a message that shows a shortened password.
    EXPECT_EQ(messageShown().find("hunter2"), std::string::npos);
    // A refused sign-in must not store the choice, or a later start could find an account that
    // never worked.
    EXPECT_FALSE(fs::exists(root / "data" / "cloud.json"));

    press("SignInCanvas/Panel/FolderKind");
    // The tilde stands for HOME, which is root/home here, so cloud.json must hold the expanded
    // path root/home/Sync/tovrel.
    retype("Folder", "~/Sync/tovrel");
    // This time the form is sent with the Return key, so both ways of submitting are covered. The
    // release follows a frame later, so the press is seen on its own.
    tv::World::current().input().pushKeyDown("Return");
    run(1.0 / 60);
    tv::World::current().input().pushKeyUp("Return");
    settle();
    ASSERT_TRUE(tv::services().games->isSignedIn()) << messageShown();
    EXPECT_FALSE(at("SignInCanvas")->activeInHierarchy());
    EXPECT_TRUE(at("AchievementsCanvas")->activeInHierarchy()) << "the screen the player asked for opens";
    const fs::path chosen = root / "home" / "Sync" / "tovrel";
    const auto account = nlohmann::json::parse(slurp(root / "data" / "cloud.json"));
    EXPECT_EQ(account.value("profile", ""), "Anna");
    EXPECT_EQ(account.value("kind", ""), "folder");
    EXPECT_EQ(account.value("folder", ""), chosen.string());

    // A completed level's upload goes to the folder typed.
    MenuScript::saveDataToCloud();
    // The upload has to be finished before the copy is read from the folder.
    settle();
    const auto copy = nlohmann::json::parse(slurp(chosen / "profiles" / "Anna" / "tovrel_save.json"), nullptr, false);
    // The save sits in "data" as a string of JSON text, not as a nested object, so it is compared
    // with the dumped text.
    EXPECT_EQ(copy.value("data", ""), GameState::current().records.SaveMGR->toJson().dump());
    EXPECT_EQ(everythingKept().find("hunter2-secret"), std::string::npos) << "the password is in no file";
}

}  // namespace
