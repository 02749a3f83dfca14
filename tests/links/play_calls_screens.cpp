// The level controller's layer calling straight into the screens': the screen registry's function is
// declared by hand, so no include gives it away, and a program linking every layer would link and run.
class CanvasManager {
public:
    static void showCanvas(int canvasEnum);
};

void showTheLevelCompleteScreenFromPlay() { CanvasManager::showCanvas(7); }
