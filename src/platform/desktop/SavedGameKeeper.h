#pragma once
// The saved-game requests of a games service (open, read, commit) over a profile's CloudSaves, answered
// as the game sees them. A commit is conditional on what the last open of the same name found, and
// decided by CloudSaves: the longer played time stays, a copy that cannot be read is kept aside.
//
// The desktop games service runs it on its worker thread over the player's folder or WebDAV server; the
// automation's scripted service runs it over a store in memory, so stories play the rule players get.
// An answer carries its log lines for the caller to write (on the main thread).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/CloudSaves.h"
#include "platform/services/GamesService.h"

namespace tv::desktop {

struct KeeperAnswer {
    ServiceStatus status = ServiceStatus::Failed;
    tv::SavedGame game;  // open: what the game learns of the saved game
    std::string bytes;   // read: the saved game's bytes
    std::vector<std::string> warnings, notes;
};

class SavedGameKeeper {
public:
    // `saves` outlives the keeper.
    explicit SavedGameKeeper(CloudSaves& saves) : saves_(saves) {}

    KeeperAnswer open(const std::string& name);
    KeeperAnswer read(const std::string& name);
    KeeperAnswer commit(const std::string& name, std::string_view bytes, double playedSeconds, double now);
    KeeperAnswer settle(const std::string& name, std::string_view bytes, double playedSeconds, double now, bool keepThese);

    static ServiceStatus statusOf(CloudStatus s);

private:
    CloudSaves& saves_;
    std::map<std::string, SavedGame> opened_;  // what the last open found, by name
};

}  // namespace tv::desktop
