// Damaged content in a running world: a scene that cannot be used is refused whole and the current scene
// stays, with the failed event and a log line naming the file and field; a damaged template is still
// built, with the bad field at its default, and the log names it; numbers no field can hold are not
// narrowed into it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

using namespace tv;

namespace {

// Each test starts with a new World and a content folder holding just Good.json and what the test
// writes. The process id in the folder name keeps test programs running at the same time apart.
class ContentDamage : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tovrel-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Objects");
        std::filesystem::create_directories(dir / "Scenes");
        // The content root is shared by the whole process, so the old one is kept for TearDown to
        // put back before the folder is removed.
        old = Resources::root();
        Resources::setRoot(dir);
        write("Scenes/Good.json", R"({"objects":[{"name":"Kerb","position":[1,0,2]}]})");
    }
    void TearDown() override {
        Resources::setRoot(old);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the cache is cleared and the next load reads the new file.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
        Resources::clearCache();
    }
    std::filesystem::path dir, old;
    World w;
};

}  // namespace

TEST_F(ContentDamage, ABrokenSceneIsRefusedAndTheCurrentOneStays) {
    std::vector<std::string> failed, loaded;
    w.subscribeSceneLoadFailed("t", [&](const std::string& s) { failed.push_back(s); });
    w.subscribeSceneLoaded("t", [&](const std::string& s) { loaded.push_back(s); });
    w.loadSceneNow("Good");
    ASSERT_NE(w.find("Kerb"), nullptr);
    struct Case {
        const char* scene;
        const char* text;  // nullptr: no file at all
        const char* says;
    };
    const Case cases[] = {
        {"Missing", nullptr, "Scenes/Missing.json"},
        {"NotJson", "{\"objects\": [", "Scenes/NotJson.json"},
        {"NotAList", R"({"objects":{"name":"Cone"}})", "\"objects\" is an object, not a list"},
        {"BadPlace", R"({"objects":[{"name":"Cone","position":"here"}]})", "\"position\" is a text, not 3 numbers"},
        {"NoTemplate", R"({"objects":[{"template":"Objects/Gone"}]})", "its template \"Objects/Gone\" is missing"},
        // Made below: a scene that is an endless file, and one far bigger than any level.
        {"Endless", nullptr, "Scenes/Endless.json is not a plain file"},
        {"Huge", nullptr, "is 8388609 bytes, more than the 8388608"},
    };
    std::filesystem::create_symlink("/dev/zero", dir / "Scenes" / "Endless.json");
    { std::ofstream(dir / "Scenes" / "Huge.json") << "{"; }
    std::filesystem::resize_file(dir / "Scenes" / "Huge.json", Resources::kMaxContentBytes + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        if (c.text) write(std::string("Scenes/") + c.scene + ".json", c.text);
        LogCapture log;
        w.loadSceneNow(c.scene);
        EXPECT_EQ(w.activeScene(), "Good");
        EXPECT_NE(w.find("Kerb"), nullptr) << "the current scene's objects stay";
        ASSERT_FALSE(failed.empty());
        EXPECT_EQ(failed.back(), c.scene);
        EXPECT_TRUE(log.contains(c.says));
        EXPECT_TRUE(log.contains(std::string("scene \"") + c.scene + "\""));
    }
    EXPECT_EQ(loaded, std::vector<std::string>{"Good"});
}

TEST_F(ContentDamage, ADamagedTemplateIsBuiltWithTheBadFieldAtItsDefaultAndNamed) {
    write("Objects/Sign.json", R"({"name":"Sign","position":[1,"two",3],"scale":[1e300,1,1],"tag":"Marker"})");
    LogCapture log;
    GameObject* o = w.instantiate("Objects/Sign");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Marker") << "what is sound is kept";
    // One bad element drops the whole vector: [1,"two",3] gives (0,0,0), not (1,0,3). Likewise the
    // two sound 1s in the scale do not save its 1e300, which is far above the largest float, about
    // 3.4e38.
    EXPECT_EQ(o->transform().localPosition(), vec3(0.0f));
    EXPECT_EQ(o->transform().localScale(), vec3(1.0f)) << "a number no float can hold is not narrowed";
    EXPECT_TRUE(log.contains("template Objects/Sign.json"));
    EXPECT_TRUE(log.contains("\"position\" holds \"two\""));
}

// The default is whatever the variable held before the call. Cut to 32 bits, 4294967296 (2 to the
// 32nd) would become 0 and -5000000000 would become -705032704, both plausible but wrong, so the
// starting values 3 and 4 must survive. The 7 shows that a number in range is still stored.
TEST_F(ContentDamage, NumbersNoFieldCanHoldKeepTheDefault) {
    const nlohmann::json j = nlohmann::json::parse(R"({"f":1e300,"i":4294967296,"n":-5000000000,"ok":7})");
    float f = 2.5f;
    int i = 3, n = 4, ok = 0;
    LogCapture log;
    field::get(j, "f", f);
    field::get(j, "i", i);
    field::get(j, "n", n);
    field::get(j, "ok", ok);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ok, 7);
    EXPECT_TRUE(log.contains("content field \"f\""));
    EXPECT_TRUE(log.contains("content field \"i\""));
}
