#pragma once
// RateItScript: the rate-the-game prompt after a completed level.
class RateItScript {
public:
    // Whether the prompt is due now. The prompt is not offered yet.
    static bool canShowRateIt() { return false; }
};
