// SaveData of a fully played record against the bare cost of writing the same bytes atomically and
// durably (temporary file, fsync, rename, directory fsync): the bytes of the store's file as SaveData
// leaves it. The bar: SaveData within 1.5x of it. Bytes per second count the bytes written to disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bench/Bars.h"
#include "data/Constants.h"
#include "data/GameState.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace {

// A private data directory for one benchmark, with the store opened in it.
class BenchDataDir {
public:
    BenchDataDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "tovrel-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(templ.data())) path_ = made;
        tv::PreferenceStore::instance().open(path_);
    }
    ~BenchDataDir() {
        tv::PreferenceStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A game state of the benchmark's own, handed to a world of its own: the record's code reads the number
// of cars there.
struct BenchGame {
    GameState state;
    tv::World world;
    BenchGame() { GameState::handTo(world, state); }
};

// Every level and challenge played, every car and wheel owned: the largest record the game writes.
UserDataManager fullRecord() {
    GameState::current().constants.noOfCars = 12;
    UserDataManager r;
    for (int p = 1; p <= Constants::MAXPACK; ++p) {
        for (int l = 1; l <= Constants::MAXLEVELSPERPACK; ++l) {
            r.setLevelStatus(p, l, 3);
            r.setLevelStarCount(p, l, 3);
            r.setLevelRetryCount(p, l, 12);
        }
        r.setPackTotalCompleted(p, Constants::MAXLEVELSPERPACK);
    }
    for (int c = 1; c <= Constants::MAXDAILYCHALLENGE; ++c) {
        r.setDCLevelStatus(c, 3);
        r.setDCLevelStarCount(c, 3);
        r.setDCTime(c, 12345678.875 + c, Constants::INTERVAL_DAILYCHALL_IN_SECONDS);
    }
    r.carOwned.assign(12, true);
    r.carOwnedList.clear();
    for (int i = 0; i < 12; ++i) r.carOwnedList.push_back(i);
    r.steeringPurchased.assign(15, true);
    r.cointCount = 987654;
    r.totalPlayTime = 123456.0;
    return r;
}

// The store's file as SaveData of the full record leaves it: what a save really writes.
std::string storeFileAfterSave(const BenchDataDir& dir) {
    UserDataManager r = fullRecord();
    r.SaveData();
    tv::PreferenceStore::instance().flush();
    std::ifstream in(dir.path() / "prefs.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_SaveData(benchmark::State& state) {
    BenchGame game;
    tv::setLogQuiet(true);
    BenchDataDir dir;
    UserDataManager r = fullRecord();
    for (auto _ : state) r.SaveData();
    const std::string written = storeFileAfterSave(dir);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written.size()));
    state.counters["file_bytes"] = static_cast<double>(written.size());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_WriteFileAtomically(benchmark::State& state) {
    BenchGame game;
    tv::setLogQuiet(true);
    BenchDataDir dir;
    const std::string bytes = storeFileAfterSave(dir);
    const std::filesystem::path target = dir.path() / "baseline.json";
    for (auto _ : state) benchmark::DoNotOptimize(tv::writeFileAtomically(target, bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMicrosecond);

const bench::RatioBar kSaveBar("save_data_vs_atomic_write", "BM_SaveData", "BM_WriteFileAtomically", 1.5);

// The serialising half of SaveData alone, to see where its time goes.
void BM_RecordDump(benchmark::State& state) {
    BenchGame game;
    const UserDataManager r = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(r.dump());
}
BENCHMARK(BM_RecordDump)->Unit(benchmark::kMicrosecond);

// Opening the store on a fully played record (the start-up read), against parsing the same file's
// bytes with the JSON library alone: the store reads its file entry by entry so that one bad entry
// costs only itself, and that should cost about what one parse does.
void BM_PreferenceStoreOpen(benchmark::State& state) {
    BenchGame game;
    tv::setLogQuiet(true);
    BenchDataDir dir;
    auto& store = tv::PreferenceStore::instance();
    store.setString("JSON_DATA", fullRecord().dump());
    for (auto _ : state) {
        store.close();
        benchmark::DoNotOptimize(store.open(dir.path()));
    }
}
BENCHMARK(BM_PreferenceStoreOpen)->Unit(benchmark::kMicrosecond);

void BM_JsonParseOfTheStoreFile(benchmark::State& state) {
    BenchGame game;
    tv::setLogQuiet(true);
    BenchDataDir dir;
    tv::PreferenceStore::instance().setString("JSON_DATA", fullRecord().dump());
    const std::filesystem::path file = dir.path() / "prefs.json";
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        benchmark::DoNotOptimize(nlohmann::json::parse(ss.str(), nullptr, false));
    }
}
BENCHMARK(BM_JsonParseOfTheStoreFile)->Unit(benchmark::kMicrosecond);

}  // namespace
