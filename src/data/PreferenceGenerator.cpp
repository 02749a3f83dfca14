/*
 * Forwards typed reads and writes straight to the process-wide store, keeping no copy, so a read
 * sees what the store holds at that moment. Bools alone are converted on writing and checked on
 * reading.
 */
#include "data/PreferenceGenerator.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {
tv::PreferenceStore& store() { return tv::PreferenceStore::instance(); }
}  // namespace

void PreferenceGenerator::setFloatValue(std::string_view key, float value) { store().setFloat(key, value); }
void PreferenceGenerator::setIntvalue(std::string_view key, int value) { store().setInt(key, value); }
void PreferenceGenerator::setBoolvalue(std::string_view key, bool value) { store().setInt(key, value ? 1 : 0); }
void PreferenceGenerator::setStringValue(std::string_view key, std::string_view value) { store().setString(key, value); }

bool PreferenceGenerator::hasKey(std::string_view key) { return store().hasKey(key); }

float PreferenceGenerator::getFloatValue(std::string_view key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}

int PreferenceGenerator::getIntvalue(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }

std::string PreferenceGenerator::getStringValue(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}

bool PreferenceGenerator::getBoolvalue(std::string_view key, bool defaultValue) {
    // Testing for the key first keeps an absent value from being logged as invalid. The default
    // covers absence only: a stored 2 reads as false even when defaultValue is true.
    if (!store().hasKey(key)) return defaultValue;
    const auto v = store().storedInt(key);
    if (v == 0) return false;
    if (v == 1) return true;
    tv::logError("Invalid value");
    return false;
}

void PreferenceGenerator::deleteKey(std::string_view key) { store().deleteKey(key); }

void PreferenceGenerator::clearPreference() {
    tv::logDebug("PreferenceGenerator: clearing every preference key");
    // This removes the JSON_DATA record too, so a caller that wants to keep progress must save it
    // again afterwards, as the migration does.
    store().deleteAll();
}
