#include "platform/desktop/SavedGameKeeper.h"

namespace tv::desktop {

ServiceStatus SavedGameKeeper::statusOf(CloudStatus s) {
    switch (s) {
    case CloudStatus::Ok: return ServiceStatus::Success;
    case CloudStatus::Unreachable: return ServiceStatus::NetworkError;
    default: return ServiceStatus::Failed;
    }
}

KeeperAnswer SavedGameKeeper::open(const std::string& name) {
    SavedGame g = saves_.open(name);
    opened_[name] = g;
    KeeperAnswer a;
    a.status = statusOf(g.status);
    a.game = tv::SavedGame{name, g.exists && g.usable, g.playedTime, g.savedAt};
    a.warnings = g.warnings;
    if (g.status != CloudStatus::Ok) a.warnings.push_back("cannot open " + name + ": " + g.message);
    return a;
}

KeeperAnswer SavedGameKeeper::read(const std::string& name) {
    auto it = opened_.find(name);
    const SavedGame g = it != opened_.end() ? it->second : saves_.open(name);
    KeeperAnswer a;
    // A copy that is there but cannot be read is no "nothing saved yet": the read fails.
    a.status = g.status == CloudStatus::Ok && g.exists && !g.usable ? ServiceStatus::Failed : statusOf(g.status);
    a.game = tv::SavedGame{name, g.exists && g.usable, g.playedTime};
    if (g.usable) a.bytes = g.data;
    return a;
}

KeeperAnswer SavedGameKeeper::commit(const std::string& name, std::string_view bytes, double playedSeconds, double now) {
    auto it = opened_.find(name);
    const SavedGame current = it != opened_.end() ? it->second : saves_.open(name);
    const CommitResult r = saves_.commit(name, current, bytes, playedSeconds, now);
    // Later commits are conditional on what is stored now.
    opened_[name] = saves_.open(name);
    KeeperAnswer a;
    a.status = statusOf(r.status);
    if (!r.keptAside.empty())
        a.warnings.push_back("the copy of " + name + " at the cloud could not be read; it is kept as " + r.keptAside);
    if (r.status == CloudStatus::Conflict) a.notes.push_back(name + " not replaced: " + r.message);
    else if (r.status != CloudStatus::Ok) a.warnings.push_back("cannot write " + name + ": " + r.message);
    return a;
}

KeeperAnswer SavedGameKeeper::settle(const std::string& name, std::string_view bytes, double playedSeconds, double now,
                                     bool keepThese) {
    auto it = opened_.find(name);
    const SavedGame current = it != opened_.end() ? it->second : saves_.open(name);
    const CommitResult r = saves_.settle(name, current, bytes, playedSeconds, now, keepThese);
    opened_[name] = saves_.open(name);
    KeeperAnswer a;
    a.status = statusOf(r.status);
    if (r.status != CloudStatus::Ok) a.warnings.push_back("cannot settle " + name + ": " + r.message);
    else if (!r.keptAside.empty()) a.notes.push_back("the copy of " + name + " not kept is kept aside as " + r.keptAside);
    return a;
}

}  // namespace tv::desktop
