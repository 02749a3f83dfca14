#pragma once
// Typed access to the preference store with the caller's defaults, and the game's bool encoding
// (a bool is the int 1 or 0). No state of its own; everything goes to tv::PreferenceStore::instance().
#include <string>
#include <string_view>

// Generates nothing: the typed reads and writes of the preference store.
struct PreferenceGenerator {
    PreferenceGenerator() = delete;

    static void setFloatValue(std::string_view key, float value);
    static void setIntvalue(std::string_view key, int value);
    static void setBoolvalue(std::string_view key, bool value);
    static void setStringValue(std::string_view key, std::string_view value);

    static bool hasKey(std::string_view key);
    static float getFloatValue(std::string_view key, float defaultValue);
    static int getIntvalue(std::string_view key, int defaultValue);
    static std::string getStringValue(std::string_view key, std::string_view defaultValue);
    // The default when the key is absent; false for a stored 0, true for a stored 1. Anything else
    // stored under the key logs the error "Invalid value" and reads as false.
    static bool getBoolvalue(std::string_view key, bool defaultValue);

    static void deleteKey(std::string_view key);
    // Deletes every key of the store (with a debug line).
    static void clearPreference();
};
