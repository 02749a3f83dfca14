#pragma once
// ButtonLongPress: a hold button (the gas and brake pedals). It turns the raw
// pointer events on its own rectangle into six events without arguments:
//
//   onClick      once at every press, right after it begins;
//   onLongPress  repeatedly while the press is held, from holdTime on;
//   onRelease    when the finger is lifted;
//   onFocusEnter / onFocusExit  when the pointer comes back onto / leaves it;
//   onReset      when the button is disabled (its screen is hidden).
//
// Every event is fired from a timed call (after 0 s, or the long-press
// repetition), so listeners run with the frame's timers, never inside the
// pointer dispatch. Sliding off stops the repetition for the rest of the press.
// A keyboard key can press the same button through press() and release().
//
// A button that latches (`latchOnTap`, the gas pedal) stays pressed after a
// quick tap by the only pointer on the screen, so that a player with one mouse
// pointer can keep the gas on while turning the wheel: it lets go at the end of
// the next press on it, or at unlatch() (the brake). A hold, a key, or a tap
// while another finger is down presses it only while held.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"

class ButtonLongPress : public tv::Component {
    TV_COMPONENT(ButtonLongPress)
public:
    using Event = std::vector<std::function<void()>>;

    ButtonLongPress();
    void load(const nlohmann::json& j) override;
    uint32_t pointerEvents() const override;
    void onPointer(tv::PointerKind kind, tv::PointerEvent& e) override;
    void onDisable() override;

    float holdTime = 1;
    bool latchOnTap = false;
    float tapTime = 0.25f;  // s: a press this short is a tap
    Event onLongPress, onClick, onRelease, onFocusEnter, onFocusExit, onReset;

    // The pointer handlers, also used by the keyboard.
    void press();          // pointer down
    void release();        // pointer up
    void pointerExit();
    void pointerEnter();
    void cancelAllInvoke();
    // Latched by a tap: pressed, with no finger on it.
    bool latched() const { return latched_; }
    // Lets a latched button go (fires onRelease).
    void unlatch();

    // The timed targets.
    void OnLongPress() { fire(onLongPress); }
    void OnClick() { fire(onClick); }
    void OnRelease() { fire(onRelease); }
    void OnEnter() { fire(onFocusEnter); }
    void OnExit() { fire(onFocusExit); }

private:
    void fire(const Event& e);
    // Whether the pointer lifting from the button ends a tap that latches it.
    bool tapLatches(const tv::PointerEvent& e) const;
    // The listeners being called, copied (a listener may add listeners or fire another event), one copy
    // for each depth of firing, kept so that a pedal held down (its long press fires every frame)
    // allocates nothing.
    std::vector<std::unique_ptr<Event>> firing_;
    size_t firingDepth_ = 0;
    double downAt_ = 0;
    bool latched_ = false;
    bool unlatchOnUp_ = false;  // the press that began on a latched button lets it go when it lifts
};
