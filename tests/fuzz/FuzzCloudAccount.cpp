// Fuzz target: cloud.json of the data folder, which a player may write by hand, given any text. Whatever
// the text, the games service starts without crashing, and the account it takes (if any) has a usable
// profile name and kind.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/Log.h"
#include "platform/desktop/CloudSaves.h"
#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/SecretStore.h"

namespace {
std::filesystem::path g_dir;
}

namespace tvfuzz {
const char* targetName() { return "cloud_account"; }
void setUp() {
    tv::setLogQuiet(true);
    std::string tmpl = (std::filesystem::temp_directory_path() / "tovrel-fuzz-cloud-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) fail("no temporary folder");
    g_dir = tmpl;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_dir, ec);
    });
}
const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = {
        R"({"profile": "Anna", "kind": "folder", "folder": "/home/anna/.local/share/tovrel/cloud"})",
        R"({"profile": "Anna", "kind": "webdav", "url": "https://dav.example.org/tovrel", "user": "anna"})",
        R"({"profile": 5, "kind": ["folder"]})",
        "[]",
    };
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tv::desktop::DesktopGamesService;
    std::ofstream(g_dir / "cloud.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tv::desktop::SecretStore secrets(false);
    DesktopGamesService games(g_dir, secrets, false);
    const auto account = games.account();
    if (!account) return 0;
    if (!tv::desktop::CloudSaves::isValidProfileName(account->profile)) tvfuzz::fail("an unusable profile name taken");
    if (account->kind != "folder" && account->kind != "webdav") tvfuzz::fail("an unknown kind taken");
    return 0;
}
