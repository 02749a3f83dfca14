// A scene or template is checked before it is built: each kind of damage is found and named by its
// field, and a sound scene passes. The game's own scenes all pass.
#include "platform/SceneCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Resources.h"

using nlohmann::json;

// A table of damaged scenes run through sceneProblem, which answers with a text naming the
// trouble, or an empty one when the scene can be built. A new kind of check needs only a new row.
TEST(SceneCheck, EachKindOfDamageIsNamedByItsField) {
    struct Case {
        const char* name;
        const char* scene;
        const char* says;  // "" for a scene that can be built
    };
    // The text can carry the path to the damage. In the "Row" scene the first child is an empty
    // object, which passes, so the null position is reported at children[1], behind the parent's
    // index and name.
    const Case cases[] = {
        {"a sound scene",
         R"({"objects":[{"name":"Cone","tag":"ColliderObjects","active":true,"position":[1,0,2.5],"rotation":[0,90,0],
             "scale":[1,1,1],"components":[{"type":"BoxCollider"}],"children":[{"name":"Tip","position":[0,1,0]}]}]})",
         ""},
        {"an empty scene", R"({"objects":[]})", ""},
        {"not an object", R"([1,2])", "the scene is a list, not an object"},
        {"no objects", R"({"things":[]})", "no \"objects\""},
        {"objects not a list", R"({"objects":{"name":"Cone"}})", "\"objects\" is an object, not a list"},
        {"an object that is a number", R"({"objects":[7]})", "objects[0] is a number, not an object"},
        {"a position that is a word", R"({"objects":[{"name":"Cone","position":"here"}]})",
         "objects[0] (\"Cone\"): \"position\" is a text, not 3 numbers"},
        {"a position of two numbers", R"({"objects":[{"position":[1,2]}]})", "\"position\" is a list, not 3 numbers"},
        {"a size of words", R"({"objects":[{"scale":["big",1,1]}]})", "\"scale\" holds \"big\""},
        {"a rotation out of all reason", R"({"objects":[{"rotation":[1e300,0,0]}]})", "\"rotation\" holds"},
        {"a name that is a number", R"({"objects":[{"name":5}]})", "\"name\" is a number, not a text"},
        {"a tag that is a list", R"({"objects":[{"tag":[]}]})", "\"tag\" is a list, not a text"},
        {"active as a word", R"({"objects":[{"active":"yes"}]})", "\"active\" is a text, not true or false"},
        {"components not a list", R"({"objects":[{"components":{"type":"X"}}]})", "\"components\" is an object"},
        {"a component without a type", R"({"objects":[{"components":[{"size":[1,1,1]}]}]})", "components[0] has no type"},
        {"children not a list", R"({"objects":[{"children":3}]})", "\"children\" is a number, not a list"},
        {"a broken child", R"({"objects":[{"name":"Row","children":[{},{"position":null}]}]})",
         "objects[0] (\"Row\")/children[1]: \"position\" is null"},
        {"a missing template", R"({"objects":[{"template":"Objects/NoSuchThing"}]})",
         "its template \"Objects/NoSuchThing\" is missing"},
        {"a template that is not a path", R"({"objects":[{"template":12}]})", "\"template\" is a number, not a path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = tv::sceneProblem(json::parse(c.scene));
        // An empty expectation has to be compared whole: find("") matches at 0 in any text, so a
        // sound scene that was refused would slip through the search below.
        if (*c.says == '\0') {
            EXPECT_EQ(why, "");
        } else {
            // Only a part of the answer is looked for, so a row may leave out the path and give
            // just the field and what is wrong with it.
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

// Builds a chain of 1000 children, one inside the other, and expects an answer rather than a crash
// from recursion.
TEST(SceneCheck, NestingWithoutEndIsRefusedWithoutExhaustingTheStack) {
    json deep = json::object();
    json* at = &deep;
    for (int i = 0; i < 1000; ++i) {
        (*at)["children"] = json::array({json::object()});
        // Step into the child just added. The pointer stays good because later rounds change only
        // what is inside that child and never grow the array holding it.
        at = &(*at)["children"][0];
    }
    json scene = json::object();
    scene["objects"] = json::array();
    // Moved, since copying the chain would itself recurse through its 1000 levels.
    scene["objects"].push_back(std::move(deep));
    EXPECT_NE(tv::sceneProblem(scene).find("nest too deep"), std::string::npos);
}

TEST(SceneCheck, EverySceneOfTheGamePasses) {
    namespace fs = std::filesystem;
    int n = 0;
    for (const auto& e : fs::directory_iterator(tv::Resources::root() / "Scenes")) {
        // build.json lies among the scenes but is not checked as one.
        if (e.path().extension() != ".json" || e.path().stem() == "build") continue;
        SCOPED_TRACE(e.path().string());
        // loadJson is given the path below the resource root without its extension, hence the
        // stem.
        const json* scene = tv::Resources::loadJson("Scenes/" + e.path().stem().string());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(tv::sceneProblem(*scene), "");
        ++n;
    }
    // Without this floor, a folder holding no scenes would pass with nothing checked.
    EXPECT_GE(n, 3);
}
