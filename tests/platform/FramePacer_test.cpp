// When the desktop loop draws and rests: a changed picture is drawn, an unchanged one is not,
// frames keep to the target rate, and a game with nothing changing rests until an event.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/FramePacer.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/gl/SceneSignature.h"
#include "platform/render/Renderables.h"
#include "platform/ui/Widgets.h"

using tv::FramePacer;

namespace {

TEST(FramePacer, DrawsOnlyChangedPicturesAndRestsWhenNothingHappens) {
    struct Pass {
        double now;
        uint64_t signature;
        bool events, redraw;
        bool draw, rest;
        double wait;  // checked when not resting
    };
    const double f = 1.0 / 60;
    // At 60 fps; idle after 0.25 s without a change or an event.
    const Pass passes[] = {
        {0.0, 1, false, false, true, false, f},              // the first frame is always drawn
        {f, 1, false, false, false, false, f},               // same picture: not drawn, still paced
        {2 * f, 2, false, false, true, false, f},            // a change is drawn
        {3 * f + 0.002, 2, false, true, true, false, f - 0.002},  // the window lost its picture; on schedule
        {0.32, 2, false, false, false, true, 0},             // nothing for 0.25 s: rest until an event
        {0.40, 2, true, false, false, false, f},             // an event woke it: frames at the full rate
        {0.40 + f, 2, false, false, false, false, f},
        {0.70, 2, false, false, false, true, 0},             // quiet again
        {0.80, 3, false, false, true, false, f},             // a timed call changed the picture: drawn, awake
        {1.50, 3, false, false, false, true, 0},
    };
    FramePacer pacer;
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.now);
        const FramePacer::Step s = pacer.afterFrame(p.now, p.signature, p.events, p.redraw, 60);
        EXPECT_EQ(s.draw, p.draw);
        EXPECT_EQ(s.waitForEvent, p.rest);
        if (p.rest) EXPECT_DOUBLE_EQ(s.waitSeconds, pacer.idleWaitSeconds);
        else EXPECT_NEAR(s.waitSeconds, p.wait, 1e-9);
    }
}

TEST(FramePacer, KeepsTheTargetRateWithoutCatchingUpAfterAStall) {
    FramePacer pacer;
    // A busy scene (a new picture every frame) at 30 fps: each frame sleeps what is left of its 1/30 s.
    double now = 0;
    uint64_t sig = 0;
    for (int i = 0; i < 5; ++i) {
        const auto s = pacer.afterFrame(now, ++sig, false, false, 30);
        EXPECT_TRUE(s.draw);
        EXPECT_FALSE(s.waitForEvent);
        now += s.waitSeconds + 0.004;  // the next frame takes 4 ms to run and draw
    }
    EXPECT_NEAR(pacer.afterFrame(now, ++sig, false, false, 30).waitSeconds, 1.0 / 30 - 0.004, 1e-9);
    // A frame that took half a second: the next one follows at once, then the rate holds again.
    now += 0.5;
    EXPECT_NEAR(pacer.afterFrame(now, ++sig, false, false, 30).waitSeconds, 0.0, 1e-9);
    EXPECT_NEAR(pacer.afterFrame(now + 0.01, ++sig, false, false, 30).waitSeconds, 1.0 / 30 - 0.01, 1e-9);
}

// A menu that animates by itself (a pulsing button) runs at the ambient rate; the player's touch
// brings the full rate back until the screens are left alone again. A 3D view keeps the full rate.
TEST(FramePacer, ScreensAnimatingByThemselvesRunAtTheAmbientRate) {
    FramePacer pacer;
    uint64_t sig = 0;
    double now = 0, lastTouch = -1;
    // 1 s of a menu: a touch at 0.5 s; 0.25 s after it the ambient rate returns. Then a level.
    int ambient = 0, full = 0;
    while (now < 1.0) {
        const bool touch = lastTouch < 0 && now >= 0.5;
        if (touch) lastTouch = now;
        const auto s = pacer.afterFrame(now, ++sig, touch, false, 60, true);
        EXPECT_TRUE(s.draw);
        const bool fullRate = lastTouch >= 0 && now - lastTouch < pacer.stillSeconds;
        EXPECT_NEAR(s.waitSeconds, fullRate ? 1.0 / 60 : 1.0 / pacer.ambientFps, 1e-9) << now;
        (fullRate ? full : ambient) += 1;
        now += s.waitSeconds;
    }
    EXPECT_GT(ambient, pacer.ambientFps / 2);
    EXPECT_GT(full, 10);
    EXPECT_NEAR(pacer.afterFrame(now, ++sig, false, false, 60, false).waitSeconds, 1.0 / 60, 1e-9);
}

// A level with the car at rest (its 3D view unchanged, only the clock and the stars changing) draws at
// the resting rate; a key or a touch brings the full rate back at once.
TEST(FramePacer, AStillViewUnderChangingScreensRunsAtTheRestingRate) {
    FramePacer pacer;
    uint64_t sig = 0;
    double now = 0;
    for (int i = 0; i < 30; ++i) now += pacer.afterFrame(now, ++sig, false, false, 60, false, true).waitSeconds;
    const FramePacer::Step resting = pacer.afterFrame(now, ++sig, false, false, 60, false, true);
    EXPECT_TRUE(resting.draw);
    EXPECT_NEAR(resting.waitSeconds, 1.0 / pacer.restingViewFps, 1e-9);
    EXPECT_TRUE(resting.waitForEvent) << "a key between the resting frames is not kept waiting";
    EXPECT_NEAR(pacer.afterFrame(now + 0.1, ++sig, true, false, 60, false, true).waitSeconds, 1.0 / 60, 1e-9)
        << "a key pressed";
}

// Only what the 3D view shows moves its signature: the screens over it do not, nor a placement's
// last bits; a millimetre, a turn of the camera or a repainted bay do.
TEST(SceneSignature, TheViewsFollowsOnlyWhatItShows) {
    tv::World w;
    tv::GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<tv::Canvas>();
    tv::GameObject* star = w.createObject("Star", canvas);
    star->addComponent<tv::RectTransform>();
    auto* fill = star->addComponent<tv::Image>();
    tv::GameObject* car = w.createObject("Car");
    car->transform().setLocalPosition({3, 0.5f, 7});
    car->addComponent<tv::MeshRenderer>()->mesh = "box";
    tv::GameObject* bay = w.createObject("Bay");
    auto* paint = bay->addComponent<tv::MeshRenderer>();
    paint->mesh = "plane";
    tv::GameObject* cam = w.createObject("Camera");
    cam->addComponent<tv::Camera>();

    const uint64_t still = tv::viewSignature(w, 1);
    fill->fillAmount = 0.25f;
    star->transform().setLocalEulerAngles({0, 0, 10});
    EXPECT_EQ(tv::viewSignature(w, 1), still) << "the screens changed";
    car->transform().setLocalPosition({std::nextafter(3.0f, 4.0f), 0.5f, 7});
    EXPECT_EQ(tv::viewSignature(w, 1), still) << "the car's last bits";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the car moved a millimetre", [&] { car->transform().setLocalPosition({3.001f, 0.5f, 7}); }},
        {"the camera turned", [&] { cam->transform().setLocalEulerAngles({0.01f, 0, 0}); }},
        {"the bay's paint brightened", [&] { paint->color.r = 0.9f; }},
        {"the bay switched off", [&] { bay->setActive(false); }},
        {"the window resized", [&] { w.setScreenSize({720, 1280}); }},
    };
    uint64_t last = tv::viewSignature(w, 1);
    for (const auto& [what, change] : changes) {
        change();
        const uint64_t now = tv::viewSignature(w, 1);
        EXPECT_NE(now, last) << what;
        last = now;
    }
    EXPECT_NE(tv::viewSignature(w, 3), last) << "graphics mode";
}

// What moves by itself (a swaying tree, a blinking beacon, the harbour's water) changes both pictures
// with the clock at Medium and High; at Low it is held still and a frame changes nothing.
TEST(SceneSignature, WhatMovesByItselfFollowsTheClockAboveLow) {
    struct Case {
        const char* what;
        std::function<void(tv::GameObject&)> add;
    };
    const Case cases[] = {
        {"a swaying tree", [](tv::GameObject& o) { o.addComponent<tv::MeshRenderer>()->sway = 0.1f; }},
        {"a beacon", [](tv::GameObject& o) { o.addComponent<tv::MeshRenderer>()->blink = 1; }},
        {"the harbour's water", [](tv::GameObject& o) { o.addComponent<tv::Light>()->backdrop = "harbour"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tv::World w;
        tv::GameObject* o = w.createObject("Alive");
        w.createObject("Still")->addComponent<tv::MeshRenderer>();
        const uint64_t before[] = {tv::viewSignature(w, 1), tv::viewSignature(w, 3), tv::sceneSignature(w, 3)};
        w.frame(1.0 / 60);
        EXPECT_EQ(tv::viewSignature(w, 3), before[1]) << "nothing alive yet";
        c.add(*o);
        const uint64_t low = tv::viewSignature(w, 1), view = tv::viewSignature(w, 2), scene = tv::sceneSignature(w, 3);
        w.frame(1.0 / 60);
        EXPECT_EQ(tv::viewSignature(w, 1), low);
        EXPECT_NE(tv::viewSignature(w, 2), view);
        EXPECT_NE(tv::sceneSignature(w, 3), scene);
        EXPECT_NE(before[0], low) << "its look counts at every setting";
    }
}

// What the picture depends on changes the signature; a frame that changes nothing keeps it.
TEST(SceneSignature, FollowsWhatTheScreenShows) {
    tv::World w;
    tv::GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<tv::Canvas>();
    canvas->addComponent<tv::RectTransform>();
    tv::GameObject* label = w.createObject("Label", canvas);
    label->addComponent<tv::RectTransform>();
    auto* text = label->addComponent<tv::Text>();
    tv::GameObject* pic = w.createObject("Picture", canvas);
    pic->addComponent<tv::RectTransform>();
    auto* image = pic->addComponent<tv::Image>();
    tv::GameObject* hidden = w.createObject("Hidden", canvas);
    hidden->addComponent<tv::RectTransform>();
    auto* hiddenImage = hidden->addComponent<tv::Image>();
    hidden->setActive(false);

    uint64_t last = tv::sceneSignature(w, 3);
    w.frame(1.0 / 60);
    EXPECT_EQ(tv::sceneSignature(w, 3), last) << "a frame that changes nothing";
    hiddenImage->color = {1, 0, 0, 1};
    EXPECT_EQ(tv::sceneSignature(w, 3), last) << "an object that is not shown";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"label text", [&] { text->text = "0/366"; }},
        {"label colour", [&] { text->color.a = 0.5f; }},
        {"picture fill", [&] { image->fillAmount = 0.5f; }},
        {"picture moved", [&] { pic->transform().setLocalPosition({0, 3, 0}); }},
        {"picture scaled", [&] { pic->transform().setLocalScale(tv::vec3(1.05f)); }},
        {"anchored position", [&] { pic->getComponent<tv::RectTransform>()->anchoredPosition.x = 4; }},
        {"an object shown", [&] { hidden->setActive(true); }},
        {"an image switched off", [&] { image->setEnabled(false); }},
        {"drawing order", [&] { pic->setParent(nullptr), pic->setParent(canvas); }},  // now last of the children
        {"window size", [&] { w.setScreenSize({720, 1280}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const uint64_t now = tv::sceneSignature(w, 3);
        EXPECT_NE(now, last) << what;
        last = now;
    }
    EXPECT_NE(tv::sceneSignature(w, 1), last) << "graphics mode";
}

}  // namespace
