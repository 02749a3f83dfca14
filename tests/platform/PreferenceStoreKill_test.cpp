// A writer killed at any moment leaves the store whole: the value read back is exactly one of the values
// written, never a torn mixture, and no file is ever found unreadable. Both ways of writing: through, and
// behind on the writer thread (as the running game writes).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "../data/TempDataDir.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;
using tv::PreferenceStore;

TEST(PreferenceStoreKill, KilledWriterLeavesOldOrNewValueNeverTorn) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "write-behind" : "write-through");
        tvtest::TempDataDir dir;
        // Two large values that differ everywhere, plus a small int written with each (same batch) that
        // must always match the string beside it. 250 kills at random moments of the writes; the values are
        // as big as a well-played record, so that a good share of the kills lands inside a write.
        const std::string a(64 * 1024, 'A');
        std::string b(64 * 1024, 'B');
        for (size_t i = 0; i < b.size(); i += 97) b[i] = '\n';
        auto& store = PreferenceStore::instance();
        store.setString("big", a);
        store.setInt("which", 0);

        std::mt19937 rng(20170101);
        std::uniform_int_distribution<int> delayUs(0, 3000);
        int sawA = 0, sawB = 0, midWrite = 0;
        for (int iteration = 0; iteration < 250; ++iteration) {
            SCOPED_TRACE(iteration);
            store.close();
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(20);  // never outlive a failed parent
                PreferenceStore& s = PreferenceStore::instance();
                s.open(dir.path());
                s.setWriteBehind(behind);
                const char go = 1;
                (void)!::write(ready[1], &go, 1);
                for (int n = 0;; ++n) {
                    PreferenceStore::Batch batch(s);
                    s.setString("big", n % 2 ? a : b);
                    s.setInt("which", n % 2 ? 0 : 1);
                }
            }
            ::close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            ::close(ready[0]);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            if (fs::exists(dir.path() / "prefs.json.tmp")) ++midWrite;  // the kill cut a write short

            ASSERT_TRUE(store.open(dir.path()));
            for (const auto& e : fs::directory_iterator(dir.path()))
                ASSERT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
            const std::string big = store.getString("big", "<absent>");
            const int which = store.getInt("which", -1);
            ASSERT_TRUE(big == a || big == b) << "torn value of " << big.size() << " bytes";
            EXPECT_EQ(which, big == a ? 0 : 1) << "the batch's two values belong together";
            (big == a ? sawA : sawB)++;
        }
        // Kills that all missed the writes would prove nothing.
        EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
        // Which value survives depends on when the kill lands; recorded for the curious, not asserted.
        RecordProperty("sawA", sawA);
        RecordProperty("sawB", sawB);
        RecordProperty("killedMidWrite", midWrite);
    }
}
