/*
 * Edits a single line of UTF-8 text and mirrors it into a child label. Typed input, loading and
 * setText all pass through edit(), which enforces the length limit and then calls show() to
 * redraw. Focus is a flag on each field rather than shared state: focus() blurs the other fields
 * found under the same root object, and update() reads the keyboard only while the flag is set.
 */
#include "platform/ui/TextField.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

namespace tv {

namespace {

// UTF-8 continuation bytes have the top bits 10, so counting the bytes that fail this test counts
// characters.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Every text field of the screen the field is on.
std::vector<TextField*> fieldsBeside(const GameObject* self) {
    const GameObject* root = self;
    while (root->parent()) root = root->parent();
    std::vector<TextField*> out;
    root->getComponentsInChildren(out);
    return out;
}

}  // namespace

int utf8Length(std::string_view s) {
    int n = 0;
    for (const char c : s)
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

void TextField::load(const nlohmann::json& j) {
    field::get(j, "placeholder", placeholder);
    field::get(j, "password", password);
    field::get(j, "maxLength", maxLength);
    field::get(j, "textColor", textColor);
    field::get(j, "placeholderColor", placeholderColor);
    std::string initial;
    field::get(j, "text", initial);
    setText(initial);
}

// Clears the flag without redrawing; onEnable() calls show(), which brings the label up to date.
void TextField::onDisable() { focused_ = false; }

void TextField::onPointer(PointerKind kind, PointerEvent&) {
    if (kind == PointerKind::Click) focus();
}

void TextField::focus() {
    if (gameObject())
        for (TextField* f : fieldsBeside(gameObject()))
            if (f != this) f->blur();
    focused_ = true;
    // Remembered so that the Tab press that moved the focus here is not handled again if this
    // field updates later in the same frame.
    focusedAtFrame_ = World::hasCurrent() ? World::current().frameCount() : 0;
    show();
}

void TextField::blur() {
    if (!focused_) return;
    focused_ = false;
    show();
}

void TextField::setText(std::string_view text) {
    text_.clear();
    edit(text, 0);
}

void TextField::edit(std::string_view typed, int erase) {
    for (; erase > 0 && !text_.empty(); --erase) {
        // Back over one whole character: its continuation bytes, then its first byte.
        while (text_.size() > 1 && isContinuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
        text_.pop_back();
    }
    // Measured after erasing, so a full field can swap a character: at maxLength 5, erasing one of
    // five leaves room for one.
    int room = maxLength - utf8Length(text_);
    for (std::size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the character's length, so 0xE2 takes three bytes; a stray
        // continuation byte is taken alone.
        std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Text that ends in the middle of a character must not be read past its end.
        len = std::min(len, typed.size() - i);
        const bool control = c < 0x20 || c == 0x7F;
        if (!control && room > 0) {
            text_.append(typed.substr(i, len));
            --room;
        }
        i += len;
    }
    show();
}

void TextField::update() {
    if (!focused_) return;
    Input& in = World::current().input();
    in.requestTextInput();
    if (!in.typedText().empty() || in.erased() > 0) edit(in.typedText(), in.erased());
    // Tab: the next field of the screen that can be used, after the last one the first.
    if (in.getKeyDown("Tab") && focusedAtFrame_ != World::current().frameCount()) {
        std::vector<TextField*> usable;
        for (TextField* f : fieldsBeside(gameObject()))
            if (f == this || f->gameObject()->activeInHierarchy()) usable.push_back(f);
        for (std::size_t i = 0; i < usable.size(); ++i)
            if (usable[i] == this) {
                // The modulo wraps round: with three usable fields, index 2 goes to 0. A lone
                // field focuses itself again.
                usable[(i + 1) % usable.size()]->focus();
                break;
            }
    }
}

std::string TextField::display(int room) const {
    std::string shown;
    if (password) {
        for (int i = utf8Length(text_); i > 0; --i) shown += "\u2022";
    } else {
        shown = text_;
    }
    if (focused_) shown += "|";
    else if (shown.empty()) return placeholder;
    if (room > 1 && utf8Length(shown) > room) {
        // Keep the last room - 1 characters: skip whole characters from the front.
        int drop = utf8Length(shown) - (room - 1);
        std::size_t i = 0;
        while (i < shown.size() && drop > 0) {
            ++i;
            while (i < shown.size() && isContinuation(static_cast<unsigned char>(shown[i]))) ++i;
            --drop;
        }
        shown = "\u2026" + shown.substr(i);
    }
    return shown;
}

void TextField::show() {
    GameObject* value = gameObject() ? gameObject()->findDescendant("Value") : nullptr;
    Text* t = value ? value->getComponent<Text>() : nullptr;
    if (!t) return;
    // About how many characters the label holds: the font's average glyph is some 0.6 of its size.
    int room = 0;
    // A label 200 wide at font size 20 gives 200 / 12.4, cut to 16 characters.
    if (auto* rt = value->getComponent<RectTransform>(); rt && t->fontSize > 0)
        room = static_cast<int>(rt->canvasRect().w / (0.62f * static_cast<float>(t->fontSize)));
    t->text = display(room);
    t->color = text_.empty() && !focused_ ? placeholderColor : textColor;
}

}  // namespace tv
