#pragma once
// A one-line text entry: pressing it gives it the focus (one field of a screen at a time); while it has
// the focus it asks for the system's text input and takes the typed text, backspace erases a
// character, Tab moves the focus to the next field of the screen. Its child text label ("Value")
// shows the text with a caret while focused, a grey placeholder when empty, and for a password field
// one dot a character: the text itself is never drawn, logged or kept in a file.
#include <string>

#include "platform/Component.h"

namespace tv {

class TextField : public Component {
    TV_COMPONENT(TextField)
public:
    void load(const nlohmann::json& j) override;
    void onEnable() override { show(); }
    void onDisable() override;
    void update() override;
    uint32_t pointerEvents() const override { return static_cast<uint32_t>(PointerKind::Click); }
    void onPointer(PointerKind kind, PointerEvent& e) override;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to maxLength characters, control characters dropped).
    void setText(std::string_view text);
    bool focused() const { return focused_; }
    // Gives this field the focus and takes it from the other fields of its screen.
    void focus();
    void blur();

    // Adds typed UTF-8 text at the end and erases `erase` characters before it; what a frame's
    // keys do to a focused field.
    void edit(std::string_view typed, int erase);
    // What the field's label shows; with `room` (characters, 0 = no limit) a longer text shows its end,
    // after an ellipsis, so the caret stays in sight.
    std::string display(int room = 0) const;

    std::string placeholder;
    bool password = false;
    int maxLength = 200;  // characters
    glm::vec4 textColor{1, 1, 1, 1};
    glm::vec4 placeholderColor{0.45f, 0.52f, 0.62f, 1};

private:
    void show();
    std::string text_;
    bool focused_ = false;
    uint64_t focusedAtFrame_ = 0;
};

// Characters (code points) in a UTF-8 text; a stray byte counts as one.
int utf8Length(std::string_view s);

}  // namespace tv
