#include "platform/gl/TextFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Translations.h"
#include "platform/World.h"
#include "platform/gl/Font.h"
#include "platform/ui/Widgets.h"

namespace tv {
namespace {

// A pixel of rounding either way is not an overflow.
constexpr float kSlack = 1.0f;

struct Extent {
    float width = 0, height = 0;
};

// How wide the widest line and how high the block of `text` is, laid out in `box` as the renderer does.
Extent extentOf(const gl::Font& font, const std::string& text, int px, const Rect& box) {
    std::vector<gl::PlacedGlyph> glyphs;
    gl::layoutText(font, text, px, box, gl::TextAlign::Left, glyphs);
    Extent e;
    float lines = 0, lastY = NAN;
    for (const auto& g : glyphs) {
        e.width = std::max(e.width, g.pen.x - box.x + g.advance);
        if (g.pen.y != lastY) ++lines, lastY = g.pen.y;
    }
    e.height = lines * font.lineHeight(px);
    return e;
}

struct Fonts {
    gl::Font regular, bold;
    Fonts() {
        regular.open(gl::findFontFile(false));
        bold.open(gl::findFontFile(true));
    }
};

void walk(GameObject* o, const Fonts& fonts, std::vector<std::string>& faults) {
    if (!o->activeSelf()) return;
    const auto* text = o->getComponent<Text>();
    const auto* rt = o->getComponent<RectTransform>();
    if (text && text->enabled() && rt && !text->text.empty()) {
        const Canvas* canvas = rt->canvas();
        const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(text->fontSize) *
                                                               (canvas ? canvas->scaleFactor() : 1.0f))),
                                  1, 512);
        const gl::Font& font = text->bold ? fonts.bold : fonts.regular;
        const Rect box = rt->screenRect();
        const std::string shown = translate(text->text);
        const Extent english = extentOf(font, text->text, px, box), own = extentOf(font, shown, px, box);
        // A translation may not take more room than the box, nor more than the English takes where that is
        // already more. The English itself may not wrap onto more lines than its box holds: the lines
        // past the box are drawn over whatever lies below it.
        const bool wide = own.width > std::max(box.w, english.width) + kSlack;
        const bool high = own.height > std::max(box.h, shown == text->text ? 0.0f : english.height) + kSlack;
        if (font.isOpen() && (wide || high)) {
            char buf[128];
            std::snprintf(buf, sizeof buf, ": \"%s\" takes %.0fx%.0f px in a box of %.0fx%.0f", shown.c_str(),
                          own.width, own.height, box.w, box.h);
            faults.push_back(o->path() + buf);
        }
    }
    for (GameObject* ch : o->children()) walk(ch, fonts, faults);
}

}  // namespace

std::vector<std::string> textFitFaults(World& world) {
    std::vector<std::string> faults;
    static const Fonts fonts;
    for (GameObject* root : world.rootObjects())
        if (root->activeInHierarchy()) walk(root, fonts, faults);
    return faults;
}

}  // namespace tv
