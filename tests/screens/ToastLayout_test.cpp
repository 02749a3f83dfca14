// The toast's longest messages stay on one line inside its panel, clear of its amber accent, on a wide
// window and on a phone held upright.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"
#include "platform/World.h"
#include "platform/gl/Font.h"
#include "platform/ui/Widgets.h"
#include "screens/ToastManager.h"

using namespace tv;

namespace {

float lineWidth(const gl::Font& font, const std::string& text, int px) {
    float w = 0;
    uint32_t prev = 0;
    for (uint32_t c : gl::decodeUtf8(text)) {
        if (prev) w += font.kerning(prev, c, px);
        w += font.advance(c, px);
        prev = c;
    }
    return w;
}

TEST(ToastLayout, LongestMessagesFitOnOneLineClearOfTheAccent) {
    gl::Font font;
    if (!font.open(gl::findFontFile(true))) GTEST_SKIP() << "no DejaVu font on this machine";
    registerPlatformComponents();
    ComponentRegistry::add<ToastManager>();
    const char* messages[] = {"NOT LOGGED INTO CLOUD SAVE", "NOT LOGGED INTO GOOGLE PLAY", "NOT ENOUGH COINS!",
                              "Camera : Close Right"};
    for (vec2 screen : {vec2{1280, 720}, vec2{720, 1280}}) {
        World w;
        w.setScreenSize(screen);
        GameObject* toast = w.instantiate("Objects/CanvasPrefabs/ToastCanvas");
        ASSERT_NE(toast, nullptr);
        for (int i = 0; i < 30; ++i) w.frame(1.0 / 60);  // past the panel's pop
        const Rect panel = toast->findDescendant("ToastMenu")->getComponent<RectTransform>()->screenRect();
        const Rect accent = toast->findDescendant("Accent")->getComponent<RectTransform>()->screenRect();
        GameObject* label = toast->findDescendant("ToastText");
        const Rect box = label->getComponent<RectTransform>()->screenRect();
        const Text* text = label->getComponent<Text>();
        const float scale = panel.h / 76.0f;  // the panel's height in reference pixels
        const int px = static_cast<int>(text->fontSize * scale + 0.5f);
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        EXPECT_GE(panel.x, 0);
        EXPECT_LE(panel.x + panel.w, screen.x);
        for (const char* m : messages) {
            SCOPED_TRACE(m);
            const float width = lineWidth(font, m, px);
            EXPECT_LE(width, box.w);
            // Centred in its box, the line leaves a gap after the accent bar.
            const float left = box.x + (box.w - width) * 0.5f;
            EXPECT_GE(left - (accent.x + accent.w), 12 * scale);
        }
    }
}

}  // namespace
