/*
 * Keeps the screens in one list and shows, hides or tests them by position. A screen's number is
 * simply the order in which addCanvas received it, so registration must follow the numbering
 * callers use. Lookups go through getCanvasObject, which gives null for a bad number or a
 * destroyed screen, and the callers then do nothing beyond an optional debug line.
 */
#include "screens/CanvasManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/GameState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

bool CanvasManager::isCanvasDebugEnabled = false;

void CanvasManager::addCanvas(tv::GameObject* canvas) {
    if (!canvas) return;
    ScreenHandles& screens = GameState::current().screens;
    if (!screens.canvasList) {
        screens.canvasStore = std::make_unique<std::vector<tv::GameObject*>>();
        // canvasStore owns the list; canvasList is the plain pointer the other methods read, null
        // until a list exists.
        screens.canvasList = screens.canvasStore.get();
    }
    std::vector<tv::GameObject*>& list = *screens.canvasList;
    // A repeated screen is ignored, so it keeps its first position and later numbers do not shift.
    if (std::find(list.begin(), list.end(), canvas) != list.end()) return;
    list.push_back(canvas);
    if (isCanvasDebugEnabled)
        tv::logDebug("##### Canvas Added | Name = " + canvas->name() +
                     " | ListVal = " + std::to_string(list.size() - 1) + " #####");
}

tv::GameObject* CanvasManager::getCanvasObject(int canvasEnum) {
    const std::vector<tv::GameObject*>* list = GameState::current().screens.canvasList;
    if (!list || canvasEnum < 0 || canvasEnum >= static_cast<int>(list->size())) return nullptr;
    tv::GameObject* o = (*list)[static_cast<size_t>(canvasEnum)];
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
    // A screen that is itself switched on still counts as inactive while a parent is off.
    return o && o->activeInHierarchy();
}

void CanvasManager::hideAllCanvas() {
    const std::vector<tv::GameObject*>* list = GameState::current().screens.canvasList;
    if (!list) return;
    // Walks a copy, so the loop stays valid if switching a screen off leads to a change of the
    // list.
    const auto copy = *list;
    for (tv::GameObject* o : copy)
        if (o && !o->destroyed()) o->setActive(false);
}

