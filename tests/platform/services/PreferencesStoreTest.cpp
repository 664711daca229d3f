/*
 * Checks the preferences store from outside: through its own interface, through a second SQLite
 * connection, and through the raw bytes of its file. A store keeps its entries in memory, and
 * Flush writes the changed ones to the file in one transaction; closing or destroying a store
 * without a flush drops what came after the last one. Many tests therefore flush, call Reopen and
 * read again, as a restarted program would. Damaged or foreign files must be reported once and
 * left byte for byte as they were, while the store carries on in memory.
 */
#include "platform/services/PreferencesStore.h"

#include "platform/core/DiagnosticLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Path = std::filesystem::path;

// A second connection to a store file, as another process (or a curious player) would have.
class RawDatabase {
public:
    // keepLogOnClose leaves a write-ahead log behind uncheckpointed, as a program that crashed would.
    explicit RawDatabase(const Path& file, bool keepLogOnClose = false) {
        // EXPECT and not ASSERT: a failed ASSERT returns from the function, which does not compile
        // in a constructor.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        if (keepLogOnClose) {
            // SQLite normally writes the log back and deletes it when the last connection closes;
            // this setting turns that off for the connection.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }
    // Closing a null handle does nothing. A statement left open would keep the connection from
    // closing, so Text finalizes its own.
    ~RawDatabase() { sqlite3_close(db_); }
    // The handle is owned; a copy would close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Run(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        // The message is allocated by SQLite and has to be freed by it; null is accepted when
        // there was no error.
        sqlite3_free(error);
    }

    // The first column of the first row as text; nullopt when there is no row.
    std::optional<std::string> Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        std::optional<std::string> result;
        // If preparing failed, the statement is null: the step gives no row and the result stays
        // nullopt.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // An SQL NULL reads as a null pointer and becomes an empty string, so it still differs
            // from having no row.
            result = std::string(text != nullptr ? text : "");
        }
        sqlite3_finalize(statement);
        return result;
    }

    // No row gives -1. Text that does not begin with a number makes stoll throw, so use this only
    // for queries with an integer result.
    std::int64_t Integer(const std::string& sql) { return std::stoll(Text(sql).value_or("-1")); }

private:
    sqlite3* db_ = nullptr;
};

// A missing file or a folder reads as empty, so the comparison before and after also works for a
// path that holds no file.
std::string ReadBytes(const Path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const Path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Closes the old store before it opens the file again, so the two never overlap and unflushed
// changes are lost. The caller's pointer is left empty until it takes the result.
std::unique_ptr<PreferencesStore> Reopen(std::unique_ptr<PreferencesStore>& store, const Path& file) {
    store.reset();
    return PreferencesStore::OpenFile(file);
}

// Tells floats apart where == does not: 0.0f and -0.0f compare equal but differ in the sign bit.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

} // namespace

TEST(PreferencesStoreTest, EntriesKeepTheirTypes) {
    LogCapture log;
    auto store = PreferencesStore::InMemory();
    store->SetInt("laps", 3);
    store->SetFloat("volume", 0.75f);
    store->SetString("driver", "Ana");

    EXPECT_EQ(store->GetInt("laps"), 3);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("driver"), "Ana");
    EXPECT_TRUE(store->Contains("laps"));
    EXPECT_FALSE(store->Contains("missing"));
    using Kind = PreferencesStore::EntryKind;
    EXPECT_EQ(store->KindOf("laps"), Kind::Int);
    EXPECT_EQ(store->KindOf("volume"), Kind::Float);
    EXPECT_EQ(store->KindOf("driver"), Kind::String);
    EXPECT_EQ(store->KindOf("missing"), Kind::None);

    // Any read of another type, or of a missing key, answers that read's default.
    EXPECT_EQ(store->GetFloat("laps", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("laps", "none"), "none");
    EXPECT_EQ(store->GetInt("volume", -1), -1);
    EXPECT_EQ(store->GetString("volume"), "");
    EXPECT_EQ(store->GetInt("driver", -1), -1);
    EXPECT_EQ(store->GetFloat("driver", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(log.Entries().empty()) << "readers poll every frame; a mismatch must stay silent";
}

TEST(PreferencesStoreTest, SettingAnotherTypeReplacesTheEntry) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("quality", 2);
    // Puts the integer into the file first, so the second flush has to replace a stored entry and
    // not just add a new one.
    ASSERT_TRUE(store->Flush());
    store->SetString("quality", "high");
    EXPECT_EQ(store->GetInt("quality", -1), -1);
    EXPECT_EQ(store->GetString("quality"), "high");
    ASSERT_TRUE(store->Flush());

    store = Reopen(store, file);
    EXPECT_EQ(store->GetInt("quality", -1), -1);
    EXPECT_EQ(store->GetString("quality"), "high");
}

TEST(PreferencesStoreTest, RemoveForgetsTheEntry) {
    auto store = PreferencesStore::InMemory();
    store->SetString("name", "");
    EXPECT_TRUE(store->Contains("name")) << "an empty string is an entry, not a missing one";
    EXPECT_EQ(store->GetString("name", "default"), "");
    store->Remove("name");
    EXPECT_FALSE(store->Contains("name"));
    EXPECT_EQ(store->GetString("name", "default"), "default");
    // Removing a key that was never set is no error, and the flush after it succeeds as well.
    store->Remove("never-set");
    EXPECT_TRUE(store->Flush());
}

TEST(PreferencesStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    // Values that a detour through decimal text or a careless comparison would change: negative
    // zero, the smallest subnormals, both ends of the range and the infinities. SQLite's 8-byte
    // real holds each of them exactly.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       0.0f,
                                       1e-05f,
                                       1.0f / 3.0f,
                                       -123456.789f,
                                       3.0e38f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // The explicit length 10 keeps the zero byte and what follows it: 3 characters, the zero, then
    // 6 more. Without it the string would end at "nul".
    const std::vector<std::string> strings = {"", "Настройки звука", "🏎️💨 drift",
                                              std::string("nul\0inside", 10), std::string(100000, 'x')};
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        store->SetFloat("float." + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        store->SetInt("int." + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        store->SetString("string." + std::to_string(i), strings[i]);
    }
    // Kept out of the list because its bits are not promised, only that it comes back as a NaN.
    // SQLite turns a NaN bound as a real into NULL, so this value needs care of its own in the
    // file.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Flush());

    store = Reopen(store, file);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default 42 is in neither number list, so an entry lost on the way cannot pass for a
        // stored one.
        EXPECT_EQ(Bits(store->GetFloat("float." + std::to_string(i), 42.0f)), Bits(floats[i]))
            << "float " << floats[i];
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store->GetInt("int." + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store->GetString("string." + std::to_string(i), "?"), strings[i]) << "string " << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42.0f)));
}

TEST(PreferencesStoreTest, KeysAreStoredLiterally) {
    // Quotes, SQL fragments, LIKE wildcards, an empty key, Cyrillic letters and a zero byte:
    // pasted into a statement or cut at the zero, these would break it or run into each other.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"",       "'); DROP TABLE entries; --", "x' OR '1'='1", "%_*", "key with spaces",
        "",     "громкость.музыки", std::string("nul\0key", 7)};
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Values start at 1, since 0 is what GetInt answers for a missing key.
        store->SetInt(keys[i], static_cast<int>(i) + 1);
    }
    ASSERT_TRUE(store->Flush());

    store = Reopen(store, file);
    ASSERT_TRUE(store->IsPersistent());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    }
    EXPECT_FALSE(store->Contains("nul")) << "a key is its bytes, not the text up to a NUL";
    store.reset();
    // One row for each key: no two were merged and none was dropped.
    EXPECT_EQ(RawDatabase(file).Integer("SELECT count(*) FROM entries"),
              static_cast<std::int64_t>(keys.size()));
}

TEST(PreferencesStoreTest, OnlyFlushedChangesReachTheFile) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("laps", 3);
    store->SetString("track", "harbour");
    store->SetFloat("volume", 0.5f);
    ASSERT_TRUE(store->Flush());

    // Changed, added and removed after the flush, then the program ends without flushing.
    store->SetInt("laps", 4);
    store->SetInt("added", 1);
    store->Remove("track");
    store = Reopen(store, file);
    EXPECT_EQ(store->GetInt("laps"), 3);
    EXPECT_FALSE(store->Contains("added"));
    EXPECT_EQ(store->GetString("track"), "harbour");
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);

    // A removal is a change like the others and needs its own flush to reach the file.
    store->Remove("track");
    ASSERT_TRUE(store->Flush());
    store = Reopen(store, file);
    EXPECT_FALSE(store->Contains("track"));
    EXPECT_EQ(store->GetInt("laps"), 3);
}

TEST(PreferencesStoreTest, FlushWritesOnlyWhatChanged) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->SetFloat("zero", 0.0f);
    ASSERT_TRUE(store->Flush());

    RawDatabase other(file);
    // Edited behind the store's back: a flush that rewrote everything would undo this.
    other.Run("UPDATE entries SET value = 200 WHERE key = 'b'");
    // On one connection this number changes only when another connection commits. The UPDATE above
    // ran on `other` itself and does not count, so a difference later means that the store wrote.
    const std::int64_t version = other.Integer("PRAGMA data_version");

    // Writing back the values the store already holds is no change at all.
    store->SetInt("a", 1);
    store->SetFloat("zero", 0.0f);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(other.Integer("PRAGMA data_version"), version) << "a flush without changes committed";

    store->SetInt("a", 10);
    store->Remove("c");
    // Equal to the stored 0.0f under ==, so a store that compared values that way would skip this
    // write.
    store->SetFloat("zero", -0.0f);
    ASSERT_TRUE(store->Flush());
    EXPECT_NE(other.Integer("PRAGMA data_version"), version);
    EXPECT_EQ(other.Integer("SELECT value FROM entries WHERE key = 'a'"), 10);
    // The store still holds 2 for 'b' in memory; the 200 survives because 'b' was not set again
    // and so was not written.
    EXPECT_EQ(other.Integer("SELECT value FROM entries WHERE key = 'b'"), 200);
    EXPECT_EQ(other.Integer("SELECT count(*) FROM entries WHERE key = 'c'"), 0);
    store = Reopen(store, file);
    EXPECT_EQ(Bits(store->GetFloat("zero", 1.0f)), Bits(-0.0f)) << "-0 is a different float from 0";
}

TEST(PreferencesStoreTest, HeldFlushesLeaveTheFileAsItWasUntilReleased) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("laps", 1);
    store->SetString("gone", "soon");
    ASSERT_TRUE(store->Flush());
    // Closing first lets SQLite write its log back into the main file, so the bytes read next are
    // the complete flushed state.
    store = Reopen(store, file);
    const std::string before = ReadBytes(file);

    store->HoldFlushes(true);
    store->SetInt("laps", 2);
    store->Remove("gone");
    EXPECT_TRUE(store->Flush()) << "behaviours flushing during a held run must not see a failure";
    // Holding stops only the writing; reads already see the new value.
    EXPECT_EQ(store->GetInt("laps"), 2);
    // A run that is thrown away ends here: the store closes without flushing.
    store = Reopen(store, file);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(store->GetInt("laps"), 1);
    EXPECT_TRUE(store->Contains("gone"));

    // An accepted run releases and flushes once: every change made while held reaches the file.
    store->HoldFlushes(true);
    store->SetInt("laps", 3);
    store->Remove("gone");
    // Answers true although nothing is written yet. The changes have to stay pending, or the flush
    // after the release would have nothing to save.
    ASSERT_TRUE(store->Flush());
    store->HoldFlushes(false);
    ASSERT_TRUE(store->Flush());
    store = Reopen(store, file);
    EXPECT_EQ(store->GetInt("laps"), 3);
    EXPECT_FALSE(store->Contains("gone"));
}

TEST(PreferencesStoreTest, FailedFlushRollsBackAndKeepsTheChangesForTheNextOne) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Flush());

    RawDatabase other(file);
    // Makes the flush fail partway. RAISE(ABORT) undoes just the refused statement, and whatever
    // the transaction did before it stands until the store rolls it back.
    other.Run("CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'b' "
              "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Remove("kept");
    {
        // The capture covers only the failing flush, so the one entry must come from it.
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // The error names the file and carries SQLite's own message.
        EXPECT_NE(log.Entries()[0].text.find(file.string()), std::string::npos) << log.Entries()[0].text;
        EXPECT_NE(log.Entries()[0].text.find("refused by test"), std::string::npos) << log.Entries()[0].text;
    }
    // The failed flush leaves the entries in memory as they were set.
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(other.Integer("SELECT count(*) FROM entries WHERE key IN ('a', 'b')"), 0)
        << "half a flush on disk";
    // The removal belongs to the same transaction, so it is undone with the inserts.
    EXPECT_EQ(other.Integer("SELECT count(*) FROM entries WHERE key = 'kept'"), 1);

    other.Run("DROP TRIGGER refuse");
    // Nothing is set again before this second flush, so both inserts and the removal must still
    // have been marked as unsaved.
    EXPECT_TRUE(store->Flush());
    store = Reopen(store, file);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->Contains("kept"));
}

TEST(PreferencesStoreTest, NewFileIsMarkedAsAStoreAndKeepsStorageClasses) {
    TempFolder folder;
    // None of the three folders exists; the store has to create them by the time it writes.
    const Path file = folder.Path() / "several" / "new" / "folders" / "preferences.sqlite";
    LogCapture log;
    auto store = PreferencesStore::OpenFile(file);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("int", 1);
    store->SetFloat("float", 1.0f);
    store->SetString("string", "1");
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_TRUE(log.Entries().empty());

    RawDatabase raw(file);
    // Both numbers sit in the header of the SQLite file. They are what tells a store from another
    // program's database, and an older format from a newer one.
    EXPECT_EQ(raw.Integer("PRAGMA application_id"), PreferencesStore::kApplicationId);
    EXPECT_EQ(raw.Integer("PRAGMA user_version"), PreferencesStore::kFormatVersion);
    // The three entries all hold a one, so a value column that converted numbers or numeric text
    // would show up in typeof. The type codes are 1 for int, 2 for float and 3 for string.
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM entries WHERE key = 'int'"), "1:integer");
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM entries WHERE key = 'float'"), "2:real");
    EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM entries WHERE key = 'string'"), "3:text");
}

TEST(PreferencesStoreTest, EmptyFileBecomesANewStore) {
    TempFolder folder;
    const Path file = folder.Path() / "preferences.sqlite";
    // A file of zero bytes counts as a new database for SQLite, so it is no damage and nothing is
    // logged.
    WriteBytes(file, "");
    LogCapture log;
    auto store = PreferencesStore::OpenFile(file);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("laps", 5);
    EXPECT_TRUE(store->Flush());
    store = Reopen(store, file);
    EXPECT_EQ(store->GetInt("laps"), 5);
    EXPECT_TRUE(log.Entries().empty());
}

namespace {

// A store file holding a few good entries, and enough others to span many pages.
void MakeStore(const Path& file) {
    auto store = PreferencesStore::OpenFile(file);
    store->SetInt("good", 42);
    store->SetString("track", "harbour");
    for (int i = 0; i < 300; ++i) {
        store->SetString("filler." + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
    ASSERT_TRUE(store->Flush());
}

// Runs the SQL on the file and closes it. The file may be new or may come from MakeStore, in which
// case the SQL alters a valid store.
void MakeForeignDatabase(const Path& file, const char* setup) {
    RawDatabase raw(file);
    raw.Run(setup);
}

// One row of the table below: `make` leaves a file the store cannot fully use at the given path,
// and the test opens it and looks for `problem` in the log line.
struct BadFile {
    const char* name;
    std::function<void(const Path&)> make;
    const char* problem;   // what the error line must say
    bool keepsGoodEntries; // the readable entries are loaded
};

} // namespace

TEST(PreferencesStoreTest, UnusableFilesAreReportedOnceAndLeftUntouched) {
    const std::vector<BadFile> cases = {
        {"garbage bytes",
         [](const Path& file) {
             std::string bytes(5000, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) {
                 // The same bytes on each run. The first is 13, so the file does not start with
                 // the text that opens an SQLite file.
                 bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
             }
             WriteBytes(file, bytes);
         },
         "is not an SQLite database", false},
        {"a text file", [](const Path& file) { WriteBytes(file, "{\"volume\": 0.5}\n"); },
         "is not an SQLite database", false},
        {"SQLite header over garbage",
         [](const Path& file) {
             // The 16 bytes are the complete SQLite signature with its closing zero, so a check of
             // the signature alone would let this file pass.
             WriteBytes(file, std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'));
         },
         "is not an SQLite database", false},
        {"another program's database",
         [](const Path& file) {
             MakeForeignDatabase(file, "CREATE TABLE lap_times(driver TEXT, seconds REAL);"
                                       "INSERT INTO lap_times VALUES('Ana', 61.5)");
         },
         "is a database of another program", false},
        {"another program's database with its log not yet written back",
         [](const Path& file) {
             // The table exists only in the log beside the file. Looking at the main file alone
             // would show a database without tables, easily mistaken for an empty one.
             RawDatabase raw(file, /*keepLogOnClose=*/true);
             raw.Run("PRAGMA journal_mode = WAL; CREATE TABLE lap_times(driver TEXT, seconds REAL);"
                     "INSERT INTO lap_times VALUES('Ana', 61.5)");
         },
         "is a database of another program", false},
        {"another program's database in write-ahead-log mode",
         [](const Path& file) {
             // Closed normally, so no log is left, but the header still says write-ahead log.
             // Opening such a file in the usual way creates log and index files beside it, which
             // the checks at the end of the loop would notice.
             MakeForeignDatabase(file, "PRAGMA journal_mode = WAL; CREATE TABLE lap_times(driver TEXT, seconds REAL)");
         },
         "is a database of another program", false},
        {"another program's application id",
         [](const Path& file) { MakeForeignDatabase(file, "PRAGMA application_id = 305419896"); },
         "belongs to another program (application id 0x12345678)", false},
        {"a newer format",
         [](const Path& file) {
             MakeStore(file);
             // The store stays intact; just its format number is raised, and that alone must keep
             // the good entries from being loaded.
             MakeForeignDatabase(file, "PRAGMA user_version = 2");
         },
         "was written by a newer version of the game (format 2)", false},
        {"a truncated store",
         [](const Path& file) {
             MakeStore(file);
             const std::string bytes = ReadBytes(file);
             // The header still announces the full number of pages, but half of them are gone.
             WriteBytes(file, bytes.substr(0, bytes.size() / 2));
         },
         "is damaged", false},
        {"a damaged page",
         [](const Path& file) {
             MakeStore(file);
             std::string bytes = ReadBytes(file);
             // More than 16,384 bytes, so the third page lies wholly inside the file.
             ASSERT_GT(bytes.size(), 4u * 4096u);
             // Overwrites bytes 8200 to 12287, the third page but for its first 8 bytes. The file
             // keeps its size and its header, so the damage shows only when the page itself is
             // read.
             bytes.replace(2 * 4096 + 8, 4096 - 8, 4096 - 8, '\x5a');
             WriteBytes(file, bytes);
         },
         "is damaged", false},
        {"an entry of unknown type",
         [](const Path& file) {
             MakeStore(file);
             // 9 is not one of the type codes 1 to 3. The entry is left out, but the good ones
             // beside it still load.
             MakeForeignDatabase(file, "INSERT INTO entries VALUES('future', 9, x'00')");
         },
         "has 1 entry this version cannot read ('future' has the unknown type 9)", true},
        {"entries that do not match their types",
         [](const Path& file) {
             MakeStore(file);
             // Text under the float code, a fraction under the int code, and an integer above the
             // int limit of 2147483647. The expected message leaves open which of the three is
             // named first.
             MakeForeignDatabase(file, "INSERT INTO entries VALUES('volume', 2, 'loud');"
                                       "INSERT INTO entries VALUES('wheels', 1, 4.5);"
                                       "INSERT INTO entries VALUES('big', 1, 5000000000)");
         },
         "has 3 entries this version cannot read (the first: ", true},
        {"a folder in its place", [](const Path& file) { std::filesystem::create_directory(file); },
         "is not a regular file", false},
    };

    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        const Path file = folder.Path() / "preferences.sqlite";
        bad.make(file);
        // Taken before the store opens the file. Some cases leave a log or index of their own, so
        // those are compared with what was there, not with none.
        const std::string before = ReadBytes(file);
        const bool logBefore = std::filesystem::exists(file.string() + "-wal");
        const bool indexBefore = std::filesystem::exists(file.string() + "-shm");

        // Starts after the file is made, so only what opening it reports is counted.
        LogCapture log;
        auto store = PreferencesStore::OpenFile(file);
        // ASSERT, because the next lines read the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(line.find("'" + file.string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(bad.problem), std::string::npos) << line;
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("good", -1), bad.keepsGoodEntries ? 42 : -1);
        EXPECT_EQ(store->GetString("track"), bad.keepsGoodEntries ? "harbour" : "");
        EXPECT_FALSE(store->Contains("future"));

        // The store goes on in memory; saving fails, and says so once.
        store->SetInt("good", 7);
        store->SetString("new", "value");
        EXPECT_EQ(store->GetInt("good"), 7);
        EXPECT_FALSE(store->Flush());
        store->SetInt("later", 1);
        EXPECT_FALSE(store->Flush());
        // One entry from opening and one from the first failed flush; the second failed flush adds
        // nothing.
        EXPECT_EQ(log.Entries().size(), 2u);
        // The store has to be closed before the files are compared, as closing could write too.
        store.reset();
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not both
        // files in full.
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was modified";
        EXPECT_EQ(std::filesystem::exists(file.string() + "-wal"), logBefore) << "a log was left beside the file";
        EXPECT_EQ(std::filesystem::exists(file.string() + "-shm"), indexBefore) << "an index was left beside the file";
    }
}

TEST(PreferencesStoreTest, FolderThatCannotBeCreatedLeavesAStoreInMemory) {
    TempFolder folder;
    // A regular file takes the name of the parent folder, so creating the folder must fail.
    WriteBytes(folder.Path() / "occupied", "a file where a folder should be");
    const Path file = folder.Path() / "occupied" / "preferences.sqlite";
    LogCapture log;
    auto store = PreferencesStore::OpenFile(file);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("cannot be created"), std::string::npos) << log.Entries()[0].text;
    store->SetInt("laps", 2);
    EXPECT_EQ(store->GetInt("laps"), 2);
    // Fails because a file was asked for and could not be had. A store made with InMemory is not
    // persistent either, but its flush succeeds.
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->IsPersistent());
}

TEST(PreferencesStoreTest, InMemoryStoreFlushesWithoutAFile) {
    LogCapture log;
    auto store = PreferencesStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("laps", 2);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("laps"), 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(PreferencesStoreTest, CurrentFallsBackToAProcessWideStore) {
    // Nothing was set as current, so this is the fallback; the reference is kept to check later
    // that the same object comes back.
    PreferencesStore& fallback = PreferencesStore::Current();
    fallback.SetInt("fallback.test", 1);
    EXPECT_EQ(&PreferencesStore::Current(), &fallback);
    EXPECT_EQ(PreferencesStore::Current().GetInt("fallback.test"), 1);

    auto store = PreferencesStore::InMemory();
    // Takes a plain pointer: the test keeps ownership of the store.
    PreferencesStore::SetCurrent(store.get());
    EXPECT_EQ(&PreferencesStore::Current(), store.get());
    // Null does not leave the program without a store, it selects the fallback again.
    PreferencesStore::SetCurrent(nullptr);
    EXPECT_EQ(&PreferencesStore::Current(), &fallback);

    PreferencesStore::SetCurrent(store.get());
    // Destroying the current store withdraws it; otherwise Current would hand out a reference to
    // freed memory.
    store.reset();
    EXPECT_EQ(&PreferencesStore::Current(), &fallback) << "a destroyed store must not stay current";
    // The fallback lives as long as the process, so the entry would otherwise be seen by later
    // tests.
    fallback.Remove("fallback.test");
}

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnvironment {
public:
    // A null `value` unsets the variable, while an empty string sets it to empty; the two are
    // different cases in the test below. Only the pointer to the name is kept, so the name must
    // outlive the object, as a literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name); old != nullptr) {
            // Copies the text, because setenv may invalidate the pointer that getenv returned.
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is unset again, not left empty.
        if (old_.has_value()) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, at the end of its own scope.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(PreferencesStoreTest, DefaultFileFollowsTheDataHome) {
    struct Case {
        const char* dataHome; // null: unset
        const char* expected;
    };
    // Only an absolute path counts as the data home, with or without a slash at its end. Unset,
    // empty and relative values all fall back to .local/share under HOME.
    const Case cases[] = {
        {"/srv/data", "/srv/data/garage/preferences.sqlite"},
        {"/srv/data/", "/srv/data/garage/preferences.sqlite"},
        {nullptr, "/home/tester/.local/share/garage/preferences.sqlite"},
        {"", "/home/tester/.local/share/garage/preferences.sqlite"},
        {"relative/data", "/home/tester/.local/share/garage/preferences.sqlite"},
    };
    // Stays in force for the whole loop, so the fallback paths do not depend on who runs the test.
    const ScopedEnvironment home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome != nullptr ? c.dataHome : "(unset)");
        // Restored at the end of each round, so the cases do not influence one another.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        // Normalised as text only, so neither a doubled slash nor a missing folder matters.
        EXPECT_EQ(PreferencesStore::DefaultFile().lexically_normal(), Path(c.expected));
    }
}

TEST(PreferencesStoreTest, OpeningWritesNothingUntilTheFirstFlush) {
    TempFolder folder;
    const Path file = folder.Path() / "new" / "folders" / "preferences.sqlite";
    auto store = PreferencesStore::OpenFile(file);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("laps", 3);
    // Closes the store with an unflushed entry, then opens the path again while there is still no
    // file.
    store = Reopen(store, file);
    // Checks the topmost missing folder: if it is absent, nothing below it was made either.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "new")) << "opening made the store's folders";
    EXPECT_FALSE(store->Contains("laps"));

    store->SetInt("laps", 4);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // Read while no store is open, so that this is the settled state to compare with after the
    // next open and close.
    const std::string flushed = ReadBytes(file);
    store = PreferencesStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("laps"), 4);
    store->SetInt("laps", 5); // never flushed
    store.reset();
    EXPECT_TRUE(ReadBytes(file) == flushed) << "opening or closing wrote to the file";
    // Neither a log nor an index file may stay behind once the store is closed.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
}

TEST(PreferencesStoreTest, SimultaneousFirstLaunchesAllSucceed) {
    // Twelve copies of the game start at once on one new file: each opens it (some before the
    // file exists, some while another is making it), stores an entry and flushes.
    constexpr int kLaunches = 12;
    // The overlap of the processes differs from run to run; five rounds on a new folder each give
    // a clash more chances to appear.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TempFolder folder;
        const Path file = folder.Path() / "preferences.sqlite";
        // The pipe is a starting gate. Nothing is ever written to it; a read returns only when no
        // process holds the writing end any more, so the children wait until the parent has forked
        // all twelve and closed its own.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        // Empties the output buffers before the forks, as each child would get a copy of whatever
        // they hold.
        std::fflush(nullptr);
        for (int i = 0; i < kLaunches; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child inherits the writing end too. If it kept it open, the read below would
                // wait for itself and for its siblings without end.
                close(gate[1]);
                char ignored = 0;
                (void)!read(gate[0], &ignored, 1); // all start when the gate closes
                // Opened after the fork, since an SQLite connection must not be carried across
                // one.
                const auto store = PreferencesStore::OpenFile(file);
                if (!store->IsPersistent()) {
                    // _exit skips destructors, so a child does not run the clean-up of the
                    // TempFolder it shares with the parent. Code 2 means that the store did not
                    // open on the file, 3 below that the flush failed.
                    _exit(2);
                }
                store->SetInt("launch." + std::to_string(i), i);
                // The child's store is never destroyed properly, so its entry reaches the file
                // through this flush alone.
                _exit(store->Flush() ? 0 : 3);
            }
            children.push_back(child);
        }
        close(gate[0]);
        // Opens the gate: with the last writing end closed, the waiting reads end together.
        close(gate[1]);
        for (const pid_t child : children) {
            int status = 0;
            // Waits for each child in turn, so all flushes are over before the file is read below.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        LogCapture log;
        const auto store = PreferencesStore::OpenFile(file);
        EXPECT_TRUE(log.Entries().empty());
        for (int i = 0; i < kLaunches; ++i) {
            // The default has to be -1, because launch 0 stores a 0. An entry missing here means
            // that one process overwrote the work of another.
            EXPECT_EQ(store->GetInt("launch." + std::to_string(i), -1), i);
        }
    }
}
