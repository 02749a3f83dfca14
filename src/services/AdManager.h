#pragma once
// Rewarded videos from the ad network.
class AdManager {};
