/*
 * Shows and flips the analytics switch: a press stores the opposite of the saved setting, then
 * reads it back for the label, so the text follows the stored value and no copy is kept here.
 */
#include "services/AnalyticsToggle.h"

#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/Analytics.h"

AnalyticsToggle::AnalyticsToggle() { registerMethod("toggle", [this] { toggle(); }); }

void AnalyticsToggle::onEnable() { showState(); }

void AnalyticsToggle::toggle() {
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    Analytics::setEnabled(!Analytics::isEnabled());
    showState();
}

void AnalyticsToggle::showState() {
    tv::GameObject* label = gameObject()->findDescendant("Label");
    if (tv::Text* t = label ? label->getComponent<tv::Text>() : nullptr) t->text = labelFor(Analytics::isEnabled());
}
