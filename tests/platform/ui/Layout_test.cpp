// Laying screens out: the scale of a screen for a window of any shape, rectangles made for a range of
// parent sizes, a growing panel with its buttons, the grid of a list, and the check that screens fit.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Widgets.h"

namespace {

struct Screen {
    tv::World w;
    tv::GameObject* canvas;
    explicit Screen(tv::vec2 size) {
        w.setScreenSize(size);
        w.createObject("EventSystem")->addComponent<tv::EventSystem>();
        canvas = w.createObject("Canvas");
        canvas->addComponent<tv::RectTransform>();
        canvas->addComponent<tv::Canvas>();
    }
    // A rectangle of `size` at `pos` from the centre of its parent.
    tv::GameObject* box(const char* name, tv::GameObject* parent, tv::vec2 pos, tv::vec2 size, bool button,
                        bool picture = true) {
        tv::GameObject* o = w.createObject(name, parent);
        auto* rt = o->addComponent<tv::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        if (picture) o->addComponent<tv::Image>();
        if (button) o->addComponent<tv::Button>();
        return o;
    }
    static tv::Rect rect(tv::GameObject* o) { return o->getComponent<tv::RectTransform>()->canvasRect(); }
};

}  // namespace

TEST(Layout, ScreensScaleByTheMeanOfTheRatiosBetweenSidewaysAndUpright) {
    struct Case {
        tv::vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f},   {{720, 1280}, 1.0f},  {{1920, 1080}, 1.5f},  {{800, 600}, 0.7217f},
        // Past either shape the short side keeps 720 reference pixels: a wide window is not squashed.
        {{1600, 600}, 0.8333f}, {{2560, 1080}, 1.5f}, {{600, 1600}, 0.8333f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_NEAR(tv::Canvas::scaleFor(c.screen, {1280, 720}), c.scale, 1e-3f);
    }
}

TEST(Layout, PastItsSizesARectangleKeepsItsSizeAndItsPlaceInProportion) {
    Screen s({1920, 720});  // a canvas 1920 wide: past the 1280 the rectangle is made for
    tv::GameObject* o = s.box("Tile", s.canvas, {0, 0}, {0, 100}, true);
    auto* rt = o->getComponent<tv::RectTransform>();
    // Anchored to stretch from 10 % to 30 % of the width: 128 to 384 at 1280.
    rt->anchorMin = {0.1f, 0.5f};
    rt->anchorMax = {0.3f, 0.5f};
    rt->spanMin = {720, 720};
    rt->spanMax = {1280, 1280};
    const tv::Rect r = Screen::rect(o);
    EXPECT_FLOAT_EQ(r.w, 256);                       // not 384, as the anchors alone would stretch it
    EXPECT_FLOAT_EQ(r.center().x, 0.2f * 1920);      // still a fifth of the way across
    rt->spanMax = {0, 0};
    EXPECT_FLOAT_EQ(Screen::rect(o).w, 384);         // a rectangle for any size follows its anchors
}

TEST(Layout, AButtonGrowsWithItsPanelAndIsPressedWhereItIsShown) {
    Screen s({1280, 720});
    tv::GameObject* panel = s.box("Panel", s.canvas, {0, 0}, {600, 400}, false);
    tv::GameObject* retry = s.box("Retry", panel, {0, -150}, {250, 80}, true);
    panel->transform().setLocalScale({0.5f, 0.5f, 1});  // half grown in
    const tv::Rect p = Screen::rect(panel), b = Screen::rect(retry);
    EXPECT_FLOAT_EQ(b.w, 125);
    EXPECT_FLOAT_EQ(b.h, 40);
    EXPECT_FLOAT_EQ(b.center().y, 360 - 75);
    EXPECT_TRUE(p.contains({b.x, b.y}) && p.contains({b.x + b.w, b.y + b.h}));
    s.w.frame(1.0 / 60);
    // A tap where the full-size button would be, outside the half-grown panel, presses nothing.
    s.w.input().pushPointerDown(0, {640 + 120, 360 - 150});
    s.w.frame(1.0 / 60);
    EXPECT_EQ(tv::EventSystem::current()->currentSelectedGameObject(), nullptr);
    s.w.input().pushPointerUp(0);
    s.w.frame(1.0 / 60);
    s.w.input().pushPointerDown(0, b.center());
    s.w.frame(1.0 / 60);
    EXPECT_EQ(tv::EventSystem::current()->currentSelectedGameObject(), retry);
}

TEST(Layout, AGridPutsAsManyColumnsAsFitAndItsListScrollsWhenTheRowsDoNot) {
    struct Case {
        float width, height;
        int columns;
        bool scrolls;
    };
    const Case cases[] = {{1240, 600, 7, false}, {700, 1060, 4, false}, {1000, 500, 6, true}, {300, 900, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        Screen s({1280, 720});
        tv::GameObject* view = s.box("Viewport", s.canvas, {0, 0}, {c.width, c.height}, false);
        tv::GameObject* content = s.box("Content", view, {0, 0}, {0, 0}, false);
        auto* ct = content->getComponent<tv::RectTransform>();
        ct->anchorMin = {0, 0};
        ct->anchorMax = {1, 1};
        auto* grid = content->addComponent<tv::GridLayout>();
        grid->isContent = true;
        grid->cellSize = {112, 112};
        grid->minPitchX = 160;
        grid->pitchY = 148;
        grid->minColumns = 3;
        grid->maxColumns = 7;
        // Made in code, the grid laid out once before it was told that it is the content: the viewport again.
        auto* vt = view->getComponent<tv::RectTransform>();
        vt->anchorMin = vt->anchorMax = {0.5f, 0.5f};
        vt->sizeDelta = {c.width, c.height};
        for (int i = 0; i < 28; ++i) s.box("cell", content, {0, 0}, {1, 1}, true);
        grid->arrange();
        const auto& cells = content->children();
        int columns = 0;
        while (columns < 28 && Screen::rect(cells[columns]).y == Screen::rect(cells[0]).y) ++columns;
        EXPECT_EQ(columns, c.columns);
        const tv::Rect last = Screen::rect(cells.back()), v = Screen::rect(view), k = Screen::rect(content);
        EXPECT_EQ(last.y < v.y, c.scrolls);
        EXPECT_GE(last.y, k.y);  // the content holds every row
    }
}

TEST(Layout, TheCheckFindsButtonsOffTheWindowOrOverEachOtherButNotADialogOverItsScreen) {
    Screen s({1280, 720});
    s.box("Start", s.canvas, {0, 0}, {400, 120}, true);
    EXPECT_TRUE(tv::layoutFaults(s.w).empty());
    tv::GameObject* off = s.box("Off", s.canvas, {600, 0}, {200, 80}, true);
    tv::GameObject* over = s.box("Over", s.canvas, {150, 40}, {200, 80}, true);
    const auto faults = tv::layoutFaults(s.w);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("Canvas/Off"), std::string::npos);
    EXPECT_NE(faults[0].find("outside the window"), std::string::npos);
    EXPECT_NE(faults[1].find("overlaps"), std::string::npos);
    s.w.destroy(off);
    s.w.destroy(over);
    s.w.frame(1.0 / 60);
    // A dialog with its own dim over the whole screen is a layer of its own: its buttons may cover the screen's.
    tv::GameObject* dialog = s.box("Dialog", s.canvas, {0, 0}, {0, 0}, false, false);
    auto* dt = dialog->getComponent<tv::RectTransform>();
    dt->anchorMin = {0, 0};
    dt->anchorMax = {1, 1};
    tv::GameObject* dim = s.box("Dim", dialog, {0, 0}, {0, 0}, false);
    dim->getComponent<tv::RectTransform>()->anchorMin = {0, 0};
    dim->getComponent<tv::RectTransform>()->anchorMax = {1, 1};
    s.box("Yes", dialog, {0, 0}, {200, 70}, true);
    EXPECT_TRUE(tv::layoutFaults(s.w).empty());
}
