#include "app/Desktop.h"

#include <iostream>

#include "app/Automation.h"
#include "app/Game.h"

// Until the window exists, the desktop run plays its script headless.
int runDesktop(const DesktopOptions& o) {
    if (o.script) {
        Automation a({o.dataDir, nullptr, nullptr});
        return a.run(*o.script, std::cout, std::cerr);
    }
    std::cerr << "tovrel: the window is not available in this build\n";
    return 1;
}
