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
    ASSERT_TRUE(tv::ensureDir(dir));
    struct stat st{};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(tv::ensureDir(dir)) << "an existing directory is fine";

    const fs::path file = tmp.path() / "plain-file";
    { std::ofstream(file) << "x"; }
    EXPECT_FALSE(tv::ensureDir(file));
}
