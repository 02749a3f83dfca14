/*
 * Turns the window's size and mode into a small JSON file and back. Reading checks each value
 * before it fills a result, so a caller gets a whole accepted window or nothing.
 */
#include "app/WindowMemory.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace {
constexpr int kSmallest = 64, kLargest = 16384;

// The type test comes first because get() throws on a string; 1600.0 is refused too, being no
// integer.
bool sizeAccepted(const nlohmann::json& v) {
    return v.is_number_integer() && v.get<long long>() >= kSmallest && v.get<long long>() <= kLargest;
}
}  // namespace

std::optional<RememberedWindow> readRememberedWindow(const std::filesystem::path& file) {
    // A window's three values fit in far less; anything longer is not ours.
    const tv::FileRead read = tv::readFileCapped(file, 4096);
    // No file is normal on a first start, so it isn't logged.
    if (read.status == tv::ReadStatus::NotFound) return std::nullopt;
    // A failed read becomes a null value, which the object test below refuses.
    const nlohmann::json j = read.ok() ? nlohmann::json::parse(read.bytes, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("width") || !j.contains("height") || !sizeAccepted(j["width"]) ||
        !sizeAccepted(j["height"]) || !j.value("fullscreen", nlohmann::json(false)).is_boolean()) {
        tv::logWarning("window: " + file.string() + " holds no window size; opening at the usual size");
        return std::nullopt;
    }
    RememberedWindow w;
    w.width = j["width"].get<int>();
    w.height = j["height"].get<int>();
    w.fullscreen = j.value("fullscreen", false);
    return w;
}

bool rememberWindow(const std::filesystem::path& file, const RememberedWindow& w) {
    const nlohmann::json j = {{"width", w.width}, {"height", w.height}, {"fullscreen", w.fullscreen}};
    if (tv::writeFileAtomically(file, j.dump() + "\n")) return true;
    tv::logWarning("window: cannot keep the window's size in " + file.string());
    return false;
}
