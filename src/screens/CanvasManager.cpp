/*
 * Keeps the screens in one list and shows, hides or tests them by position. The order of the
 * addCanvas calls decides each screen's number, so it has to match the values callers pass. A
 * number without a live screen changes nothing.
 */
#include "screens/CanvasManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/GameState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

bool CanvasManager::isCanvasDebugEnabled = false;
std::vector<tv::GameObject*>*& CanvasManager::canvasList = GameState::instance.screens.canvasList;

void CanvasManager::addCanvas(tv::GameObject* canvas) {
    if (!canvas) return;
    if (!canvasList) {
        // The store owns the vector and canvasList is a plain pointer to it, valid only while the
        // store keeps that vector.
        auto& store = GameState::instance.screens.canvasStore;
        store = std::make_unique<std::vector<tv::GameObject*>>();
        canvasList = store.get();
    }
    // A second entry for the same screen would shift the numbers of the screens registered after
    // it.
    if (std::find(canvasList->begin(), canvasList->end(), canvas) != canvasList->end()) return;
    canvasList->push_back(canvas);
    if (isCanvasDebugEnabled)
        tv::logDebug("##### Canvas Added | Name = " + canvas->name() +
                     " | ListVal = " + std::to_string(canvasList->size() - 1) + " #####");
}

tv::GameObject* CanvasManager::getCanvasObject(int canvasEnum) {
    if (!canvasList || canvasEnum < 0 || canvasEnum >= static_cast<int>(canvasList->size())) return nullptr;
    tv::GameObject* o = (*canvasList)[static_cast<size_t>(canvasEnum)];
    return o && !o->destroyed() ? o : nullptr;
}

void CanvasManager::showCanvas(int canvasEnum) {
    if (tv::GameObject* o = getCanvasObject(canvasEnum)) o->setActive(true);
    else if (isCanvasDebugEnabled) tv::logDebug(" ##### Canvas Not Present ####");
}

void CanvasManager::hideCanvas(int canvasEnum) {
    if (tv::GameObject* o = getCanvasObject(canvasEnum)) {
        o->setActive(false);
        if (isCanvasDebugEnabled) tv::logDebug(" ##### Canvas - " + o->name() + " Hidden ####");
    } else if (isCanvasDebugEnabled) {
        tv::logDebug(" ##### Canvas " + std::to_string(canvasEnum) + " Not Present ####");
    }
}

bool CanvasManager::isCanvasActive(int canvasEnum) {
    tv::GameObject* o = getCanvasObject(canvasEnum);
    return o && o->activeInHierarchy();
}

void CanvasManager::hideAllCanvas() {
    if (!canvasList) return;
    // The loop walks a copy, so a screen added while setActive runs could not invalidate the
    // iteration.
    const auto copy = *canvasList;
    for (tv::GameObject* o : copy)
        if (o && !o->destroyed()) o->setActive(false);
}

