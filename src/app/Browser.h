#pragma once
// The game in a browser page: the same game as the desktop's window, run one frame per animation
// frame of the page (the browser calls back; the program never blocks it). The data folder is the
// page's lasting storage (IndexedDB), copied there after each write of the store.
#include "app/Desktop.h"

// Starts the game on the page's canvas and returns at once; the page runs it from then on.
int runBrowser(const DesktopOptions& options);
