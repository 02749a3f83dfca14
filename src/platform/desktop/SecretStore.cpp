#include "platform/desktop/SecretStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace tv::desktop {
namespace {

const SecretSchema* schema() {
    // The schema name and the account attribute together are the search key, so changing either
    // hides passwords stored earlier. The entry with a null name ends the attribute list.
    static const SecretSchema s = {"org.tovrel.CloudLocation",
                                   SECRET_SCHEMA_NONE,
                                   {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Without any session bus there is no keyring to ask; asking would only wait for a time-out.
bool sessionBusLikely() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::path(r) / "bus", ec);
    }
    return false;
}

// The keyring's default collection, after asking it to unlock when it was locked (the desktop shows its
// own password prompt); `why` says what went wrong when the keyring did not answer.
enum class KeyringState { Open, Locked, NoAnswer };

KeyringState unlockDefaultCollection(std::string* why) {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        if (why) *why = error ? error->message : "no secret service";
        if (error) g_error_free(error);
        return KeyringState::NoAnswer;
    }
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    KeyringState state = KeyringState::Open;
    if (error) {
        if (why) *why = error->message;
        g_error_free(error);
        state = KeyringState::NoAnswer;
    } else if (collection && secret_collection_get_locked(collection)) {
        GList* objects = g_list_append(nullptr, collection);
        secret_service_unlock_sync(service, objects, nullptr, nullptr, &error);
        g_list_free(objects);
        if (error) g_error_free(error);
        if (secret_collection_get_locked(collection)) state = KeyringState::Locked;
    }
    if (collection) g_object_unref(collection);
    g_object_unref(service);
    return state;
}

}  // namespace

bool SecretStore::unlocked() {
    std::string why;
    switch (unlockDefaultCollection(&why)) {
    case KeyringState::Open: return true;
    case KeyringState::Locked:
        if (!saidLocked_)
            logInfo("secrets: the keyring is locked and stays locked; the password is kept for this session only");
        saidLocked_ = true;
        return false;
    case KeyringState::NoAnswer: keyringFailed(why); return false;
    }
    return false;
}

// keyring_ is declared before saidNoKeyring_, so it is already set when the second initialiser
// reads it. Only a wanted keyring without a bus leaves saidNoKeyring_ false, which makes the first
// store() log the reason once.
SecretStore::SecretStore(bool tryKeyring)
    : keyring_(tryKeyring && sessionBusLikely()), saidNoKeyring_(!tryKeyring || keyring_) {}

void SecretStore::keyringFailed(const std::string& why) {
    keyring_ = false;
    saidNoKeyring_ = true;
    logInfo("secrets: the desktop keyring does not answer (" + why + "); passwords are kept for this session only");
}

bool SecretStore::store(const std::string& account, const std::string& secret) {
    memory_[account] = secret;
    if (!keyring_) {
        if (!saidNoKeyring_) logInfo("secrets: no desktop keyring (no session bus); the password is kept for this session only");
        saidNoKeyring_ = true;
        return false;
    }
    if (!unlocked()) return false;
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Tovrel cloud location",
                                                   secret.c_str(), nullptr, &error, "account", account.c_str(), nullptr);
    if (!ok || error) {
        keyringFailed(error ? error->message : "refused");
        if (error) g_error_free(error);
        return false;
    }
    return true;
}

std::optional<std::string> SecretStore::lookup(const std::string& account) {
    if (auto it = memory_.find(account); it != memory_.end()) return it->second;
    if (!keyring_ || !unlocked()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
        keyringFailed(error->message);
        g_error_free(error);
        return std::nullopt;
    }
    if (!found) return std::nullopt;
    std::string out = found;
    secret_password_free(found);
    memory_[account] = out;
    return out;
}

void SecretStore::forget(const std::string& account) {
    memory_.erase(account);
    if (!keyring_) return;
    GError* error = nullptr;
    // Finding nothing to clear is not an error, so only `error` is tested.
    secret_password_clear_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
    if (error) {
        keyringFailed(error->message);
        g_error_free(error);
    }
}

}  // namespace tv::desktop
