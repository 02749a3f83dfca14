// Fuzz target: the progress record's reader, given any text as the stored record (or a cloud copy).
// Whatever the text, reading never crashes, the record it gives has the shape the game indexes (four
// packs of 28 levels, at least ten challenges after the merge, the fixed-size arrays), and the repair is
// complete: the repaired record's own text reads back with no repair and to the same text.
#include <cstdint>
#include <string>
#include <vector>

#include "../data/GameStateScope.h"
#include "FuzzTarget.h"
#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"

namespace tvfuzz {
const char* targetName() { return "record"; }

void setUp() {
    tv::setLogQuiet(true);
    static tvtest::StateWorld game;  // the record's code reads the number of cars there
    game.state.constants.noOfCars = 4;
}

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = [] {
        UserDataManager played;
        played.cointCount = 1234;
        played.firstTimelaunch = false;
        played.carOwnedList = {0, 2};
        played.carOwned[2] = true;
        played.setLevelStatus(1, 3, 3);
        played.setLevelStarCount(1, 3, 2);
        played.setDCLevelStatus(2, 1);
        played.setDCTime(2, 12345.5, 86400);
        played.totalPlayTime = 77.25;
        return std::vector<std::string>{UserDataManager().dump(), played.dump(),
                                        R"({"cointCount":5,"challengeData":[{"challengeno":0}]})", "{}"};
    }();
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserDataManager r = UserDataManager::fromJsonText(text);
    r.performMergeOperation();
    if (r.packData.size() != 4) tvfuzz::fail("not four packs");
    for (const auto& p : r.packData)
        if (p.levelData.size() != 28) tvfuzz::fail("a pack without 28 levels");
    if (r.challengeData.size() < 10) tvfuzz::fail("fewer than ten challenges after the merge");
    int stars = 0;
    for (int p = 1; p <= 4; ++p)
        for (int l = 1; l <= 28; ++l) stars += r.getLevelStarCount(p, l) + r.getLevelStatus(p, l);
    (void)stars;

    const std::string once = r.dump();
    std::vector<std::string> repairs;
    const UserDataManager again = UserDataManager::fromJsonText(once, &repairs);
    if (!repairs.empty()) tvfuzz::fail("the repaired record needs another repair: " + repairs.front());
    if (again.dump() != once) tvfuzz::fail("the repaired record reads back differently");
    return 0;
}
