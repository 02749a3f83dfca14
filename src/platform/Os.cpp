/*
 * Frame rate, quality level, quit flag and device answers live here as plain process-wide
 * variables. Setters and requests record themselves in the call log; links and going to the
 * background then run a hook if one is set, while quitting just raises a flag to be polled.
 */
#include "platform/Os.h"

#include "platform/CallLog.h"

namespace tv {
namespace {
int g_fps = -1;
int g_quality = 3;
bool g_quit = false;
DeviceInfo g_device;
}  // namespace

void (*Os::openUrlHook)(const std::string&) = nullptr;
void (*Os::moveToBackHook)() = nullptr;

void Os::setTargetFrameRate(int fps) {
    g_fps = fps;
    CallLog::add("os.frame-rate " + std::to_string(fps));
}
int Os::targetFrameRate() { return g_fps; }
void Os::setQualityLevel(int level) {
    g_quality = level;
    CallLog::add("os.quality " + std::to_string(level));
}
int Os::qualityLevel() { return g_quality; }
DeviceInfo& Os::device() { return g_device; }
void Os::openUrl(std::string_view url) {
    CallLog::add("os.open-url " + std::string(url));
    if (openUrlHook) openUrlHook(std::string(url));
}
void Os::quit() {
    CallLog::add("os.quit");
    g_quit = true;
}
bool Os::quitRequested() { return g_quit; }
void Os::moveTaskToBack() {
    CallLog::add("os.move-to-back");
    if (moveToBackHook) moveToBackHook();
}
// Device settings and hooks keep their values.
void Os::reset() {
    g_fps = -1;
    g_quality = 3;
    g_quit = false;
}

}  // namespace tv
