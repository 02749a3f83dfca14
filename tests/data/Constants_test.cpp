// The game's limits, derived totals, run-time values and the enumerations' stored values.
#include "data/Constants.h"

#include <gtest/gtest.h>

#include "data/Enums.h"

// The literals pin the results and the formula pins where they come from. Raising a limit keeps
// the formula true but fails the 366, so the change has to be made knowingly.
TEST(Constants, DerivedTotalsFollowTheLimits) {
    EXPECT_EQ(Constants::TOTALSTARSACHIEVABLE, 366);
    EXPECT_EQ(Constants::TOTALSTARSACHIEVABLE,
              Constants::MAXSTARS * (Constants::MAXDAILYCHALLENGE + Constants::MAXPACK * Constants::MAXLEVELSPERPACK));
    EXPECT_EQ(Constants::TOTALSTARSACHIEVABLEPERPACK, 84);
    // 24 * 3600 s, the same length at which the challenge countdown starts to show a day.
    EXPECT_EQ(Constants::INTERVAL_DAILYCHALL_IN_SECONDS, 86400);
    EXPECT_FLOAT_EQ(Constants::yCameraDist, 4.52f);
}

TEST(Constants, ServiceIdentifiersAreWellFormed) {
    EXPECT_EQ(Constants::fb_APPID.size(), 16u);
    // find_first_not_of gives npos when no other character is found, so this means digits only. An
    // empty string would pass too, which is why the length is checked as well.
    EXPECT_EQ(Constants::fb_APPID.find_first_not_of("0123456789"), std::string_view::npos);
    EXPECT_EQ(Constants::gameID.size(), 7u);
    EXPECT_EQ(Constants::gameID.find_first_not_of("0123456789"), std::string_view::npos);
    EXPECT_EQ(Constants::storePageURL(), Constants::storePageFor(Constants::storeURL));
}

// Only the bare store host, with or without its final slash, is completed to the app's page. An
// address that already has a path or a query is returned as it stands, even one on the store host.
TEST(Constants, TheStorePageFollowsTheBuildSetting) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://tovrel.org", "https://tovrel.org"},
        {"https://codeberg.org/tovrel/tovrel?tab=readme", "https://codeberg.org/tovrel/tovrel?tab=readme"},
        // The bare store host: the app's details page there.
        {"https://play.google.com", "https://play.google.com/store/apps/details?id=com.tovrel.parking"},
        {"https://play.google.com/", "https://play.google.com/store/apps/details?id=com.tovrel.parking"},
        {"https://play.google.com/store/apps/details?id=other", "https://play.google.com/store/apps/details?id=other"},
    };
    for (const auto& [setting, page] : cases) EXPECT_EQ(Constants::storePageFor(setting), page) << setting;
}

// The characters ?, =, & and # are percent-encoded, while : and / stay. Left as it is, "&app_id=9"
// would be read as a second app_id of the dialog, and "#top" would cut the address off there.
TEST(Constants, TheSharedPageStaysOneQueryValue) {
    EXPECT_EQ(Constants::shareLinkFor("https://www.facebook.com/tovrelgame"),
              "https://www.facebook.com/dialog/feed?app_id=1234567890123456&link=https://www.facebook.com/tovrelgame");
    // A page with a query of its own cannot add parameters to the dialog's address.
    EXPECT_EQ(Constants::shareLinkFor("https://tovrel.org/?a=1&app_id=9#top"),
              "https://www.facebook.com/dialog/feed?app_id=1234567890123456&link=https://tovrel.org/%3Fa%3D1%26app_id%3D9%23top");
}

// The same number means different things in different enumerations: 2 is Skipped for a level but
// Unlocked for a challenge. Inserting or reordering a value would make old records read back as
// another state.
TEST(Enums, StoredValuesNeverChange) {
    // These numbers are written into players' records.
    const std::pair<int, int> stored[] = {
        {levelStatus::Locked, 0},         {levelStatus::Unlocked, 1},         {levelStatus::Skipped, 2},
        {levelStatus::Completed, 3},      {ChallengeStatus::Locked, 0},       {ChallengeStatus::WaitingForTime, 1},
        {ChallengeStatus::Unlocked, 2},   {ChallengeStatus::Completed, 3},    {GraphicsMode::Low, 1},
        {GraphicsMode::Medium, 2},        {GraphicsMode::High, 3},            {Sound::Disabled, 0},
        {Sound::Enabled, 1},              {Music::Disabled, 0},               {Music::Enabled, 1},
        {DrivingType::Casual, 0},         {DrivingType::Simulation, 1},       {DrivingStyle::LeftSteering, 0},
        {DrivingStyle::RightSteering, 1}, {rewardedVideoStatus::Failed, -1},  {ExitMethod::MoveToBack, 2},
    };
    for (const auto& [value, expected] : stored) EXPECT_EQ(value, expected);
}


TEST(Enums, ScreenAndCanvasNamesRoundTrip) {
    EXPECT_EQ(ScreenList::name(ScreenList::RateItScreen), "RateItScreen");
    EXPECT_EQ(canvasList::name(canvasList::RateItCanvas), "RateItCanvas");
    // The two lists number their entries separately, 8 against 14 for the same name, so a value of
    // one cannot stand for the other.
    EXPECT_EQ(ScreenList::RateItScreen, 8);
    EXPECT_EQ(canvasList::RateItCanvas, 14);
    // This holds only if the values run from 0 without gaps and no name occurs twice, since a name
    // shared by two values could lead back to only one of them.
    for (int i = 0; i < ScreenList::count; ++i) EXPECT_EQ(ScreenList::fromName(ScreenList::name(i)), i);
    for (int i = 0; i < canvasList::count; ++i) EXPECT_EQ(canvasList::fromName(canvasList::name(i)), i);
    // One past the last value gives an empty name.
    EXPECT_EQ(ScreenList::name(ScreenList::count), "");
    // An unknown name gives no value at all and not 0, which is a real screen.
    EXPECT_FALSE(ScreenList::fromName("ToastCanvas").has_value()) << "the toast has no screen value";
}
