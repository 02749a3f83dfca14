#pragma once
// Passwords of the cloud location: kept in the desktop keyring (the Secret Service, through libsecret)
// when one answers, otherwise only in this process's memory for the session. A locked keyring is asked
// to unlock (the desktop prompts for its password); one that stays locked is said so in the log. A secret is never written
// to the game's files and never logged; the log says only where secrets are kept.
#include <map>
#include <optional>
#include <string>

namespace tv::desktop {

class SecretStore {
public:
    // tryKeyring false keeps everything in memory (the automation mode, tests).
    explicit SecretStore(bool tryKeyring = true);

    // `account` names the secret (for example "https://dav.example.org/tovrel user"); returns whether
    // the keyring has it (false: memory only).
    bool store(const std::string& account, const std::string& secret);
    std::optional<std::string> lookup(const std::string& account);
    void forget(const std::string& account);
    // Whether the keyring has answered so far.
    bool usesKeyring() const { return keyring_; }

private:
    void keyringFailed(const std::string& why);
    // Whether the keyring's default collection is open, unlocking it first when it is locked.
    bool unlocked();
    bool keyring_;
    bool saidLocked_ = false;
    bool saidNoKeyring_;  // the log has said where passwords are kept
    std::map<std::string, std::string> memory_;
};

}  // namespace tv::desktop
