// Flushing preferences should cost no more than the one SQLite transaction it writes: the baseline
// is that transaction written directly, into a file set up the same way.

#include "platform/services/PreferencesStore.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times the flush of changed integer settings to disk, once through PreferencesStore and once as a
// hand-written SQLite transaction. Both sides first fill a fresh file with 1000 entries, then
// rewrite the first range(0) keys each round, so the timed writes are updates and not inserts. On
// the store's side the SetInt calls fall outside the timing, leaving Flush alone to be measured.
constexpr int kStoredEntries = 1000;

// The store's file inside a folder of its own for each run, removed afterwards.
class BenchFolder {
public:
    std::filesystem::path File() const { return folder_.Path() / "preferences.sqlite"; }

private:
    TempFolder folder_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    keys.reserve(kStoredEntries);
    for (int i = 0; i < kStoredEntries; ++i) {
        keys.push_back("setting." + std::to_string(i));
    }
    return keys;
}

// Flush of range(0) changed entries in a store of 1 000.
void BM_PreferencesFlush(benchmark::State& state) {
    // Declared before the store and so destroyed after it: the folder goes only once the store is
    // gone.
    const BenchFolder folder;
    const std::vector<std::string> keys = Keys();
    const auto store = PreferencesStore::OpenFile(folder.File());
    for (int i = 0; i < kStoredEntries; ++i) {
        store->SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    // A store without a file behind it would time no disk work, so the run is skipped.
    if (!store->IsPersistent() || !store->Flush()) {
        state.SkipWithError("the store file could not be written");
        return;
    }
    const int changed = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < changed; ++i) {
            // The value differs every round, so each entry really changes: key 5 holds 5, then
            // 1005, then 2005.
            store->SetInt(keys[static_cast<std::size_t>(i)], round * kStoredEntries + i);
        }
        state.ResumeTiming();
        if (!store->Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * changed);
}

// The same transaction through the SQLite API alone.
void BM_PreferencesFlush_Baseline(benchmark::State& state) {
    const BenchFolder folder;
    const std::vector<std::string> keys = Keys();
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // The chain stops at the first failure and leaves upsert null, which sqlite3_finalize accepts.
    const bool ready =
        sqlite3_open(folder.File().c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(
            db,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
            nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO entries(key, type, value) VALUES(?1, 1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert, nullptr) == SQLITE_OK;
    // Returns true only if every row was written and the commit succeeded; a failed row ends the
    // loop and rolls the transaction back.
    const auto write = [&](int count, int round) {
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (int i = 0; ok && i < count; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i)];
            // SQLITE_STATIC makes SQLite use the key's own bytes without a copy, so keys must stay
            // unchanged while bound.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, round * kStoredEntries + i);
            ok = sqlite3_step(upsert) == SQLITE_DONE;
            // A stepped statement must be reset before it can take the next row's values.
            sqlite3_reset(upsert);
        }
        return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    };
    if (!ready || !write(kStoredEntries, 0)) {
        state.SkipWithError("the baseline file could not be written");
    } else {
        const int changed = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            if (!write(changed, ++round)) {
                state.SkipWithError("transaction failed");
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * changed);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

BENCHMARK(BM_PreferencesFlush)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesFlush_Baseline)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
