// Where the preference store lives by default, and how its directory is made.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "../data/TempDataDir.h"
#include "platform/DataDir.h"

namespace fs = std::filesystem;

namespace {
// Sets or unsets an environment variable for the scope, restoring the previous value.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/tovrel"},
        {nullptr, "/home/p", "/home/p/.local/share/tovrel"},
        {"", "/home/p", "/home/p/.local/share/tovrel"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tovrel"},  // XDG paths must be absolute
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(tv::defaultDataDir(), fs::path(c.expected));
    }
}

TEST(DataDir, EnsureDirCreatesAPrivateDirectoryWithParents) {
    tvtest::TempDataDir tmp;
    const fs::path dir = tmp.path() / "a" / "b" / "tovrel";
    const mode_t oldMask = ::umask(022);  // --data-dir with missing parents made them 0755
    ASSERT_TRUE(tv::ensureDir(dir));
    ::umask(oldMask);
    for (const fs::path& p : {tmp.path() / "a", tmp.path() / "a" / "b", dir}) {
        struct stat st{};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(tv::ensureDir(dir)) << "an existing directory is fine";

    const fs::path file = tmp.path() / "plain-file";
    { std::ofstream(file) << "x"; }
    EXPECT_FALSE(tv::ensureDir(file));
}

// The data directory the player names: a missing one is made private, an existing one keeps its mode
// (also through a link: naming the home folder must not lock it), and one that cannot keep anything is
// said so, with its name.
TEST(DataDir, CheckMakesMissingPrivateLeavesExistingAloneAndRefusesUnusable) {
    tvtest::TempDataDir tmp;
    const auto modeOf = [](const fs::path& p) {
        struct stat st{};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    const fs::path open = tmp.path() / "shared";
    fs::create_directory(open);
    ::chmod(open.c_str(), 0755);
    const fs::path link = tmp.path() / "link-to-shared";
    fs::create_symlink(open, link);
    EXPECT_EQ(tv::checkDataDir(open), "");
    EXPECT_EQ(tv::checkDataDir(link), "");
    EXPECT_EQ(modeOf(open), 0755u) << "an existing folder keeps its mode";
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_empty(open)) << "the write test leaves nothing behind";
    // A game killed inside its write test left one: the next start removes it, and nothing else.
    { std::ofstream(open / ".tovrel-write-test-Ab3xYz") << ""; }
    { std::ofstream(open / ".tovrel-write-test-notmine") << "kept"; }
    EXPECT_EQ(tv::checkDataDir(open), "");
    EXPECT_FALSE(fs::exists(open / ".tovrel-write-test-Ab3xYz"));
    EXPECT_TRUE(fs::exists(open / ".tovrel-write-test-notmine"));
    fs::remove(open / ".tovrel-write-test-notmine");

    const fs::path fresh = tmp.path() / "new" / "tovrel";
    EXPECT_EQ(tv::checkDataDir(fresh), "");
    EXPECT_EQ(modeOf(fresh), 0700u);

    const fs::path file = tmp.path() / "plain-file";
    { std::ofstream(file) << "x"; }
    const fs::path linkedPrefs = tmp.path() / "linked-prefs";
    fs::create_directory(linkedPrefs);
    fs::create_symlink(file, linkedPrefs / "prefs.json");
    struct Case {
        fs::path dir;
        const char* says;
    };
    const Case bad[] = {
        {file, "is not a directory"},
        {file / "below", "cannot create"},
        {"/proc", "cannot write in /proc"},  // a directory no one may add files to, even root
        {linkedPrefs, "is a link to another file"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.dir.string());
        const std::string why = tv::checkDataDir(c.dir);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_NE(why.find(c.dir.string()), std::string::npos) << why;
    }
    EXPECT_EQ(fs::file_size(file), 1u);
}
