#include "platform/CallLog.h"

#include <gtest/gtest.h>

// A player's session turns the call log off so that it cannot grow for as long as the game runs;
// the automation and the tests turn it back on and read every call again.
TEST(CallLog, KeepsNothingWhileOffAndRecordsAgainWhenOn) {
    tv::CallLog::clear();
    tv::CallLog::add("audio.play before");
    tv::CallLog::setRecording(false);
    EXPECT_TRUE(tv::CallLog::lines().empty()) << "turning the log off drops what it held";
    for (int i = 0; i < 1000; ++i) tv::CallLog::add("audio.play ButtonClick");
    EXPECT_TRUE(tv::CallLog::lines().empty());
    tv::CallLog::setRecording(true);
    tv::CallLog::add("ads.show rewardedVideo");
    ASSERT_EQ(tv::CallLog::lines().size(), 1u);
    EXPECT_TRUE(tv::CallLog::contains("rewardedVideo"));
    tv::CallLog::clear();
}
