/*
 * Adds the platform's widget, sprite, input and audio types to ComponentRegistry one by one, then
 * calls registerRenderables() for its share.
 */
#include "platform/Platform.h"

#include "platform/Audio.h"
#include "platform/render/Renderables.h"
#include "platform/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widgets.h"

namespace tv {

// Registration is explicit, one add() call per type, so a new component of this layer needs its
// own line here.
void registerPlatformComponents() {
    ComponentRegistry::add<RectTransform>();
    ComponentRegistry::add<Canvas>();
    ComponentRegistry::add<Image>();
    ComponentRegistry::add<SpriteRenderer>();
    ComponentRegistry::add<Text>();
    ComponentRegistry::add<Button>();
    ComponentRegistry::add<EventTrigger>();
    ComponentRegistry::add<RectMask>();
    ComponentRegistry::add<ScrollRect>();
    ComponentRegistry::add<GridLayout>();
    ComponentRegistry::add<Animation>();
    ComponentRegistry::add<TextField>();
    ComponentRegistry::add<EventSystem>();
    ComponentRegistry::add<AudioSource>();
    registerRenderables();
}

}  // namespace tv
