/*
 * Subtracts a fixed offset from Unix time: 1483228801.5 becomes 1.5.
 */
#include "data/TimeManager.h"

#include "platform/WallClock.h"

double TimeManager::getCurrentTimeInSeconds() { return tv::WallClock::nowUnixSeconds() - referenceTime; }
