// Fuzz target: the automation's script reader. Any bytes split into words without failing, and a whole
// script of any lines runs against a live game to its end: every line either works or fails with its
// line number, nothing crashes, throws or hangs on a number out of range.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/Automation.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
fs::path g_dir;
int g_inputs = 0;
}  // namespace

namespace tvfuzz {
const char* targetName() { return "script"; }

void setUp() {
    tv::setLogQuiet(true);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "tovrel-fuzz-script-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) fail("no temporary directory");
    g_dir = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
}

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = {
        "tap MainMenuCanvas/StartBtn\ntap PackSelectCanvas/Pack_1\nexpect screen LevelSelectScreen\n",
        "level 1 1\nwait 0.5\nkeydown Up\nframes 30\nkeyup Up\nprint car\nexpect car /gear \"Forward\"\n",
        "down GameCanvas/SteeringWheel@-60,0 finger 1\nmove 640,360 finger 1\nup finger 1\nhold 10,10 0.1\n",
        "store-set JSON_DATA string \"{\\\"cointCount\\\":5}\"\nexpect store JSON_DATA \"x\" # a comment\n",
        "set ad-ready yes\nset remote EXITMETHOD 2\nclock +86400\nclock set 2017-01-02T00:00:00Z\nmark\n",
        "expect record /cointCount 0\nexpect object MainMenuCanvas /activeSelf true\nprint object MainMenuCanvas\n",
        "car 2\nkey back\nkey Tab\nset random-seed 7\npause-app\nresume-app\nstore-delete JSON_DATA\n",
    };
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> words;
    std::string error;
    while (std::getline(lines, line)) Automation::tokenize(line, words, error);

    // Whole runs are slow (a game starts cold for each), so one input in eight is played.
    if (g_inputs++ % 8 != 0 || size > 2048) return 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(g_dir, ec)) fs::remove_all(e.path(), ec);
    Automation automation({g_dir, nullptr, nullptr});
    std::istringstream script(text);
    std::ostringstream out, err;
    const int code = automation.run(script, out, err);
    if (code != 0 && code != 1) tvfuzz::fail("a run ended with code " + std::to_string(code));
    if (code == 1 && err.str().find("failed") == std::string::npos) tvfuzz::fail("a failed run said nothing");
    return 0;
}
