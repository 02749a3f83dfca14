// The engine's text field: what typing and erasing leave (whole characters, no control characters, at
// most maxLength), the focus going from field to field, and what its label shows (dots for a password).
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

namespace tv {
namespace {

TEST(TextField, TypingAndErasingKeepWholeCharacters) {
    struct Case {
        const char* start;
        const char* typed;
        int erase, maxLength;
        const char* left;
    } cases[] = {
        {"Player", "", 6, 200, ""},
        {"Player", "", 9, 200, ""},  // erasing more than there is
        {"Zo\u00eb", "", 1, 200, "Zo"},
        {"", "\u00e9t\u00e9 \u2603\xf0\x9f\x9a\x97", 0, 200, "\u00e9t\u00e9 \u2603\xf0\x9f\x9a\x97"},
        {"\xf0\x9f\x9a\x97", "", 1, 200, ""},  // a four-byte character goes in one
        {"a", "b\tc\nd\re\x7f", 0, 200, "abcde"},
        {"abc", "defgh", 0, 5, "abcde"},
        {"", "\u00e9\u00e9\u00e9\u00e9", 0, 3, "\u00e9\u00e9\u00e9"},
        {"abc", "xy", 1, 200, "abxy"},  // erasing comes before the text typed in the same frame
    };
    for (const Case& c : cases) {
        TextField f;
        f.maxLength = c.maxLength;
        f.setText(c.start);
        f.edit(c.typed, c.erase);
        EXPECT_EQ(f.text(), c.left) << "start \"" << c.start << "\" typed \"" << c.typed << "\" erase " << c.erase;
        EXPECT_LE(utf8Length(f.text()), c.maxLength);
    }
}

TEST(TextField, ALongTextShowsItsEndWithTheCaret) {
    TextField f;
    f.setText("/home/anna/Sync/tovr\u00e9l");
    EXPECT_EQ(f.display(0), "/home/anna/Sync/tovr\u00e9l");
    EXPECT_EQ(f.display(8), "\u2026/tovr\u00e9l");
    EXPECT_EQ(f.display(30), "/home/anna/Sync/tovr\u00e9l");
    f.focus();
    EXPECT_EQ(f.display(8), "\u2026tovr\u00e9l|");
    f.password = true;
    EXPECT_EQ(f.display(4), "\u2026\u2022\u2022|");
}

class TextFieldScreen : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformComponents();
        auto field = [](const char* name, bool password, bool active) {
            nlohmann::json tf = {{"type", "TextField"}, {"placeholder", "Your name"}};
            if (password) tf["password"] = true;
            return nlohmann::json{{"name", name}, {"active", active},
                                  {"components", {{{"type", "RectTransform"}}, tf}},
                                  {"children", {{{"name", "Value"}, {"components", {{{"type", "Text"}, {"text", ""}}}}}}}};
        };
        screen = w.instantiateJson({{"name", "Screen"},
                                    {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                                    {"children", {field("Name", false, true), field("Hidden", false, false), field("Secret", true, true)}}});
        ASSERT_NE(screen, nullptr);
        name = get("Name");
        hidden = get("Hidden");
        secret = get("Secret");
        w.frame(1.0 / 60);
    }
    TextField* get(const char* n) { return screen->findDescendant(n)->getComponent<TextField>(); }
    static std::string label(TextField* f) { return f->gameObject()->findDescendant("Value")->getComponent<Text>()->text; }
    void frame() { w.frame(1.0 / 60); }

    World w;
    GameObject* screen = nullptr;
    TextField *name = nullptr, *hidden = nullptr, *secret = nullptr;
};

TEST_F(TextFieldScreen, OnlyTheFocusedFieldTakesTheKeyboardAndTabMovesOn) {
    Input& in = w.input();
    in.pushText("lost");
    frame();
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(in.textInputRequested()) << "no field asks for text input without the focus";
    EXPECT_EQ(label(name), "Your name");

    name->focus();
    in.pushText("Anna");
    frame();
    EXPECT_EQ(name->text(), "Anna");
    EXPECT_EQ(label(name), "Anna|");
    EXPECT_TRUE(in.textInputRequested());

    // Tab passes over the inactive field; only one field has the focus at a time.
    in.pushKeyDown("Tab");
    frame();
    in.pushKeyUp("Tab");
    EXPECT_FALSE(name->focused());
    EXPECT_FALSE(hidden->focused());
    EXPECT_TRUE(secret->focused());
    EXPECT_EQ(label(name), "Anna");
    in.pushText("p\u00e4ss w");
    frame();
    EXPECT_EQ(secret->text(), "p\u00e4ss w");
    EXPECT_EQ(label(secret), "\u2022\u2022\u2022\u2022\u2022\u2022|") << "a password shows one dot a character";
    in.pushKeyDown("Backspace");
    frame();
    in.pushKeyUp("Backspace");
    in.pushErase();  // the key held down
    frame();
    EXPECT_EQ(secret->text(), "p\u00e4ss");
    EXPECT_EQ(label(secret).find("p"), std::string::npos);

    // After the last field Tab comes round to the first.
    in.pushKeyDown("Tab");
    frame();
    in.pushKeyUp("Tab");
    EXPECT_TRUE(name->focused());

    // A screen that closes takes the focus with it: text input is asked for no more.
    screen->setActive(false);
    frame();
    frame();
    EXPECT_FALSE(name->focused());
    EXPECT_FALSE(in.textInputRequested());
}

}  // namespace
}  // namespace tv
