/*
 * Runs the desktop part of the settings screen: panel switching, language, rear view, volumes, key
 * bindings and sound icons. Preference changes follow one path: write the value into DesktopPrefs,
 * save it, apply it where something must react at once, then redraw the label. Key rows do the
 * same through KeyBindings. Controls redraw from the stored values in onEnable, so a reopened
 * panel shows the current state. applyStored has to run before the stored values are relied on.
 */
#include "screens/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "data/DesktopPrefs.h"
#include "data/MenuState.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Translations.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "play/KeyBindings.h"

namespace {
// Finds the text inside a named descendant; null at any step gives null, so a layout without that
// control is simply not updated.
tv::Text* textUnder(tv::GameObject* o, const char* name) {
    tv::GameObject* c = o ? o->findDescendant(name) : nullptr;
    return c ? c->getComponentInChildren<tv::Text>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the panel

DesktopSettings::DesktopSettings() {
    // These strings are the names by which the actions can be called, so renaming one means
    // changing whatever calls it by name.
    registerMethod("openControls", [this] { openControls(); });
    registerMethod("closeControls", [this] { closeControls(); });
    registerMethod("toggleRearView", [this] { toggleRearView(); });
    registerMethod("nextLanguage", [this] { nextLanguage(); });
}

const char* DesktopSettings::rearViewLabel(bool on) {
    return on ? "REAR VIEW IN REVERSE : ON" : "REAR VIEW IN REVERSE : OFF";
}

std::string DesktopSettings::languageLabel() {
    const std::string code = tv::currentLanguage();
    // Falls back to English when the current code matches none of the shipped languages.
    for (const tv::Language& l : tv::shippedLanguages())
        if (code == l.code) return std::string("LANGUAGE : ") + l.name;
    return "LANGUAGE : ENGLISH";
}

// Also called directly after a change, to redraw both labels.
void DesktopSettings::onEnable() {
    if (tv::Text* t = textUnder(gameObject(), "RearViewBtn")) t->text = rearViewLabel(DesktopPrefs::current().rearViewInReverse);
    if (tv::Text* t = textUnder(gameObject(), "LanguageBtn")) t->text = languageLabel();
}

void DesktopSettings::nextLanguage() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    const auto& all = tv::shippedLanguages();
    const std::string now = tv::currentLanguage();
    size_t i = 0;
    while (i < all.size() && now != all[i].code) ++i;
    DesktopPrefs& p = DesktopPrefs::current();
    // Wraps round: with three languages, index 2 goes to (2 + 1) % 3 = 0. An unknown code leaves i
    // at 3 and gives (3 + 1) % 3 = 1, the same step as from the first entry.
    p.language = all[(i + 1) % all.size()].code;
    p.save();
    // Must come before onEnable, because languageLabel reads the language now in use, not the
    // preference.
    tv::setLanguage(p.language);
    onEnable();
}

void DesktopSettings::toggleRearView() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    DesktopPrefs& p = DesktopPrefs::current();
    p.rearViewInReverse = !p.rearViewInReverse;
    p.save();
    onEnable();
}

void DesktopSettings::openControls() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    // Both panels are searched for below this object, so the component has to sit above them in
    // the tree.
    if (tv::GameObject* p = gameObject()->findDescendant("ControlsPanel")) p->setActive(true);
    if (tv::GameObject* p = gameObject()->findDescendant("SettingsPanel")) p->setActive(false);
}

void DesktopSettings::closeControls() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    if (tv::GameObject* p = gameObject()->findDescendant("ControlsPanel")) p->setActive(false);
    if (tv::GameObject* p = gameObject()->findDescendant("SettingsPanel")) p->setActive(true);
}

bool DesktopSettings::backKey(tv::GameObject* settingsScreen) {
    tv::GameObject* panel = settingsScreen ? settingsScreen->findDescendant("ControlsPanel") : nullptr;
    // False leaves the key to the screen; from here on the key counts as handled.
    if (!panel || !panel->activeInHierarchy()) return false;
    for (tv::GameObject* row : panel->children())
        if (auto* b = row->getComponent<KeyBindingButton>(); b && b->listening) {
            // A waiting row takes the key first and the panel stays open; a second press then
            // closes it.
            b->cancel();
            return true;
        }
    if (auto* self = settingsScreen->getComponentInChildren<DesktopSettings>()) self->closeControls();
    return true;
}

void DesktopSettings::applyMusicVolume() { tv::AudioDevice::instance().setMusicVolume(DesktopPrefs::current().musicVolume); }

void DesktopSettings::applyStored() {
    // Loaded first, since applyMusicVolume reads the music volume from these preferences.
    DesktopPrefs::current().load();
    if (KeyBindings* keys = KeyBindings::inUse()) keys->load();
    applyMusicVolume();
}

// ---------------------------------------------------------------- volume

void VolumeSlider::load(const nlohmann::json& j) { tv::field::get(j, "music", music); }

float VolumeSlider::valueAt(float x, float left, float width) {
    // Avoids dividing by zero for a bar that has no width.
    if (width <= 0) return 0;
    const float t = (x - left) / width;
    // Clamps, then rounds to twentieths. On a bar from 100 with width 200, x = 137 gives 0.185,
    // times 20 is 3.7, rounded to 4, so 0.2; x = 95 gives 0.
    const float v = std::round((t < 0 ? 0 : t > 1 ? 1 : t) * 20.0f) / 20.0f;
    return v;
}

// Rounds instead of cutting off, so a float a hair below its step still shows the right whole
// percent.
std::string VolumeSlider::percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

void VolumeSlider::show(float v) {
    if (tv::GameObject* f = gameObject()->findDescendant("Fill"))
        if (auto* img = f->getComponent<tv::Image>()) img->fillAmount = v;
    // The "Value" text is looked up from the parent, so it may stand beside the bar and not inside
    // it.
    if (tv::Text* t = textUnder(gameObject()->parent(), "Value")) t->text = percent(v);
}

void VolumeSlider::onEnable() {
    const DesktopPrefs& p = DesktopPrefs::current();
    show(music ? p.musicVolume : p.effectsVolume);
}

// Up has to be in this mask, because the volume is saved on release.
uint32_t VolumeSlider::pointerEvents() const {
    return static_cast<uint32_t>(tv::PointerKind::Down) | static_cast<uint32_t>(tv::PointerKind::Drag) |
           static_cast<uint32_t>(tv::PointerKind::Up);
}

void VolumeSlider::onPointer(tv::PointerKind kind, tv::PointerEvent& e) {
    auto* rt = gameObject()->getComponent<tv::RectTransform>();
    if (!rt) return;
    // Marks the event as taken by this bar.
    e.used = true;
    const tv::Rect r = rt->screenRect();
    const float v = valueAt(e.position.x, r.x, r.w);
    DesktopPrefs& p = DesktopPrefs::current();
    (music ? p.musicVolume : p.effectsVolume) = v;
    show(v);
    // Music follows the finger at once, while the preference is written to the store only on
    // release, not at every drag step.
    if (music) DesktopSettings::applyMusicVolume();
    if (kind == tv::PointerKind::Up) {
        p.save();
        // Let go on the effects bar: a click at the new loudness.
        if (!music) MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    }
}

// ---------------------------------------------------------------- keys

void KeyBindingButton::load(const nlohmann::json& j) { tv::field::get(j, "action", action); }

void KeyBindingButton::show() {
    // Without a text or bindings in use, the row keeps what it already shows.
    if (tv::Text* t = textUnder(gameObject(), "Key"))
        if (const KeyBindings* keys = KeyBindings::inUse())
            t->text = listening ? kListening : keys->key(static_cast<KeyAction>(action));
}

void KeyBindingButton::cancel() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    listening = false;
    show();
}

// Drops a wait left over from the last time the row was visible, so a reopened panel does not
// catch a key unexpectedly.
void KeyBindingButton::onEnable() {
    listening = false;
    show();
}

uint32_t KeyBindingButton::pointerEvents() const { return static_cast<uint32_t>(tv::PointerKind::Click); }

void KeyBindingButton::onPointer(tv::PointerKind kind, tv::PointerEvent&) {
    // An action outside 0 to kActions - 1 never starts listening, so the casts to KeyAction
    // elsewhere get a valid value.
    if (kind != tv::PointerKind::Click || action < 0 || action >= KeyBindings::kActions) return;
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    listening = !listening;  // a second tap keeps the key as it was
    skipFrame_ = true;  // the key that comes with this frame (none from a tap) is not the answer
    show();
}

void KeyBindingButton::update() {
    if (!listening) return;
    // Lets one update pass before keys are read, so a key arriving together with the click is not
    // bound.
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    // Escape stays the back key (it cancels the binding: see backKey); the arrows, Tab, the mouse
    // buttons and the gamepad always work and need no binding.
    const auto& downs = tv::World::current().input().keysDown();
    // Takes the first bindable key pressed this frame; other keys are ignored and the row goes on
    // waiting.
    const auto k = std::find_if(downs.begin(), downs.end(), [](const std::string& d) { return KeyBindings::bindable(d); });
    if (k == downs.end()) return;
    // Cleared before the redraw, otherwise this row would still show the prompt in place of its
    // new key.
    listening = false;
    if (KeyBindings* keys = KeyBindings::inUse()) {
        keys->bind(static_cast<KeyAction>(action), *k);
        keys->save();
    }
    // Every row shows the keys as they now are (binding one may have swapped another's).
    if (tv::GameObject* panel = gameObject()->parent())
        for (tv::GameObject* row : panel->children())
            if (auto* b = row->getComponent<KeyBindingButton>()) b->show();
    // Covers a row without a parent, which the loop above does not reach.
    show();
}

// ---------------------------------------------------------------- icons

void SoundIcon::load(const nlohmann::json& j) { tv::field::get(j, "music", music); }

// Reads the session flags at every update, so icons on different screens follow a change without
// being told.
void SoundIcon::update() {
    auto* img = gameObject()->getComponent<tv::Image>();
    if (!img) return;
    const bool on = music ? GameState::current().session.isMusicEnabled : GameState::current().session.isSoundEnabled;
    const char* path = music ? (on ? "Images/UI/Glyphs/music_on" : "Images/UI/Glyphs/music_off")
                             : (on ? "Images/UI/Glyphs/sound_on" : "Images/UI/Glyphs/sound_off");
    img->setSprite(tv::Resources::loadSprite(path));
}
