#pragma once
// The operating system's requests to the running game: SIGTERM and SIGINT ask it to end (it finishes the
// frame, writes its last change and leaves, in every mode), SIGUSR1 asks it to show its window (a second
// game started on the same data folder sends it). The handlers only set flags; the game's loops read them.
namespace tv {

class Signals {
public:
    // Installs the handlers (again is harmless). A blocking read of a script is interrupted, not resumed.
    static void install();
    // The signal that asked the game to end, or 0.
    static int stopRequested();
    // Whether a window was asked for since the last call.
    static bool takeRaiseRequest();
    // Forgets a request (tests).
    static void reset();
};

}  // namespace tv
