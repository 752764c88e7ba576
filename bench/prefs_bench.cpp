// Preferences store speed: committed writes (median and p99 over many), reads that hit and miss,
// opening a store of a thousand keys and saving what can be read from a damaged one, and what
// each journal mode and sync setting would cost a commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/preferences_store.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory on the same disk as the real data directory unless SKYWAY_BENCH_DIR says.
class BenchDir {
  public:
    BenchDir() {
        const char* base = std::getenv("SKYWAY_BENCH_DIR");
        std::string pattern =
            (base ? fs::path(base) : fs::temp_directory_path()) / "skyway-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Times each call of one write and reports the median, p99 and worst in microseconds.
template <typename Write>
void TimeEachWrite(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(200000);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(i++);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

const std::vector<std::string>& GameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"Mode",
                                      "CampaignCurrentLevel",
                                      "CampaignUnlockedLevels",
                                      "TimerCurrentLevel",
                                      "TimerUnlockedLevels",
                                      "Coins",
                                      "CurrentCar",
                                      "DeathCounter",
                                      "Music",
                                      "Sound"};
        for (int car = 1; car <= 7; ++car) k.push_back("CarLock" + std::to_string(car));
        return k;
    }();
    return keys;
}

void BM_PrefsCommittedWrite(benchmark::State& state) {
    BenchDir dir;
    auto store = sky::PreferencesStore::Open(dir.path());
    const auto& keys = GameKeys();
    TimeEachWrite(state, [&](int i) { store->SetInt(keys[i % keys.size()], i); });
}
BENCHMARK(BM_PrefsCommittedWrite)->UseManualTime()->Iterations(20000);

void BM_PrefsReadHit(benchmark::State& state) {
    BenchDir dir;
    auto store = sky::PreferencesStore::Open(dir.path());
    const auto& keys = GameKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(std::string_view(keys[i++ % keys.size()]), 1));
    }
}
BENCHMARK(BM_PrefsReadHit);

void BM_PrefsReadMiss(benchmark::State& state) {
    BenchDir dir;
    auto store = sky::PreferencesStore::Open(dir.path());
    for (const auto& key : GameKeys()) store->SetInt(key, 1);
    const std::vector<std::string> missing = {"Buy3TimesWatched", "Welcome", "Quality",
                                              "ADSUNLOCK"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(std::string_view(missing[i++ % missing.size()]), 1));
    }
}
BENCHMARK(BM_PrefsReadMiss);

// A store of a thousand keys, closed, left to reopen.
void WriteThousandKeys(const fs::path& dir) {
    auto store = sky::PreferencesStore::Open(dir);
    for (int i = 0; i < 1000; ++i) store->SetInt("key" + std::to_string(i), i);
}

// Opening a store of a thousand keys: the checks, the load into memory, the log's first page.
void BM_PrefsOpenThousandKeys(benchmark::State& state) {
    BenchDir dir;
    WriteThousandKeys(dir.path());
    for (auto _ : state) {
        auto store = sky::PreferencesStore::Open(dir.path());
        benchmark::DoNotOptimize(store->GetInt("key999", 0));
        // The close (a checkpoint and its syncs) belongs to the run before, not to the open.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsOpenThousandKeys)->Unit(benchmark::kMillisecond);

// Opening a store of a thousand keys whose header was overwritten: set aside, every row read out
// of its pages and written into the new file. Timed from a fresh copy of the damaged file.
void BM_PrefsSalvageThousandKeys(benchmark::State& state) {
    BenchDir source, work;
    WriteThousandKeys(source.path());
    std::string bytes;
    {
        std::ifstream in(source.path() / "prefs.db", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes.replace(0, 20, std::string(20, 'x'));
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : fs::directory_iterator(work.path())) fs::remove(entry.path());
        std::ofstream(work.path() / "prefs.db", std::ios::binary) << bytes;
        state.ResumeTiming();
        auto store = sky::PreferencesStore::Open(work.path());
        if (store->GetInt("key999", 0) != 999) state.SkipWithError("the rows were not saved");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsSalvageThousandKeys)->Unit(benchmark::kMillisecond);

// The same committed write on a bare connection in each candidate mode.
void BM_SqliteCommitByMode(benchmark::State& state) {
    static const char* const kModes[][2] = {
        {"WAL", "NORMAL"}, {"WAL", "FULL"}, {"DELETE", "FULL"}, {"DELETE", "NORMAL"}};
    const auto& mode = kModes[state.range(0)];
    state.SetLabel(std::string(mode[0]) + "+" + mode[1]);
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "prefs.db").c_str(), &db);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + mode[0]).c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, (std::string("PRAGMA synchronous=") + mode[1]).c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr);
    const auto& keys = GameKeys();
    TimeEachWrite(state, [&](int i) {
        const std::string& key = keys[i % keys.size()];
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    });
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteCommitByMode)->DenseRange(0, 3)->UseManualTime()->Iterations(2000);

}  // namespace
