#pragma once
// CanvasManager: the registry of screens. Every UI panel is one persistent
// object registered once, at the position of its canvasList value; any part
// of the game shows, hides or tests a screen by that value. Several screens
// may be visible at once; the registry neither stacks nor excludes them.
#include <vector>

namespace tv {
class GameObject;
}

class CanvasManager {
public:
    static bool isCanvasDebugEnabled;
    // Created by the first addCanvas; positions are canvasList values.

    static void addCanvas(tv::GameObject* canvas);
    static tv::GameObject* getCanvasObject(int canvasEnum);
    static void showCanvas(int canvasEnum);
    static void hideCanvas(int canvasEnum);
    static bool isCanvasActive(int canvasEnum);
    static void hideAllCanvas();

};
