#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/ui/Widgets.h"

// A button pressed in the frame that destroys it (a scene change under the finger, as when the garage
// button loads the garage) must leave the UI with no pointer to it once the world frees it.
TEST(EventSystem, ForgetsAPressedButtonWhenTheWorldFreesIt) {
    tv::World w;
    w.setScreenSize({1280, 720});
    auto* es = w.createObject("EventSystem")->addComponent<tv::EventSystem>();
    tv::GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<tv::RectTransform>();
    canvas->addComponent<tv::Canvas>();
    tv::GameObject* button = w.createObject("Btn", canvas);
    auto* rect = button->addComponent<tv::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    button->addComponent<tv::Image>();
    button->addComponent<tv::Button>();
    w.frame(1.0 / 60);

    w.input().pushPointerDown(0, {640, 360});
    w.frame(1.0 / 60);
    ASSERT_EQ(es->currentSelectedGameObject(), button);

    w.destroy(canvas);
    w.frame(1.0 / 60);  // frees the canvas and its button at the end of the frame
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    w.input().pushPointerUp(0);
    w.frame(1.0 / 60);  // the finger's press, hover and click targets are gone too (ASan checks)
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}
