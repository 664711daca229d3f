#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

/// The game's preferences: typed entries (integer, float, string) under string keys.
///
/// Entries live in memory; reads and writes never touch the disk. `Flush` commits what changed
/// since the last successful flush to the store file in one transaction, so a crash at any moment
/// leaves the file holding the last flushed state. The store never flushes on its own, not even
/// when destroyed: the program flushes when a setting is confirmed and when it exits cleanly.
///
/// A file that is not a store of ours (another program's database, a damaged file, one written by
/// a newer version) is reported with one error line and never written to: the store then keeps
/// its entries in memory only and `Flush` answers false.
///
/// File format: an SQLite database marked with `PRAGMA application_id = kApplicationId` and
/// `PRAGMA user_version = kFormatVersion`, holding one table
/// `entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)` where type 1 is an
/// integer (value INTEGER), 2 a float (value REAL; NaN is stored as NULL) and 3 a string (value TEXT).
///
/// For the main thread only.
class PreferencesStore {
public:
    /// Marks a database as a store of ours ("GRGE").
    static constexpr std::int32_t kApplicationId = 0x47524745;
    /// The file layout this version reads and writes.
    static constexpr int kFormatVersion = 1;

    /// Opens the store file and loads its entries, without writing anything: a missing file, its
    /// folders and the table are made by the first flush. Never null (a file that cannot be used
    /// gives a store kept in memory, see IsPersistent).
    static std::unique_ptr<PreferencesStore> OpenFile(const std::filesystem::path& file);
    /// A store that keeps nothing on disk; its Flush always succeeds.
    static std::unique_ptr<PreferencesStore> InMemory();
    /// `$XDG_DATA_HOME/garage/preferences.sqlite` when XDG_DATA_HOME is an absolute path, else
    /// `$HOME/.local/share/garage/preferences.sqlite` (without HOME, the account's home folder).
    static std::filesystem::path DefaultFile();

    /// The store set with SetCurrent, or a process-wide in-memory store when none is set.
    static PreferencesStore& Current();
    /// Makes a store the current one (the caller keeps ownership); null goes back to the in-memory
    /// fallback, as does destroying the current store.
    static void SetCurrent(PreferencesStore* store);

    /// Closes the file without flushing.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// Stores an integer under the key, replacing whatever the key held.
    void SetInt(std::string_view key, int value);
    /// The integer under the key, or defaultValue when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores a float under the key, replacing whatever the key held.
    void SetFloat(std::string_view key, float value);
    /// The float under the key, or defaultValue when the key is missing or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a string under the key, replacing whatever the key held.
    void SetString(std::string_view key, std::string_view value);
    /// The string under the key, or defaultValue when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True when the key holds an entry of any type.
    bool Contains(std::string_view key) const;
    /// Removes the key's entry, if any.
    void Remove(std::string_view key);

    /// What a key holds.
    enum class EntryKind { None, Int, Float, String };
    /// The type of the key's entry; None when the key is missing.
    EntryKind KindOf(std::string_view key) const;

    /// Writes the changes since the last successful flush to the file in one transaction; on
    /// failure logs one error line, keeps every change for the next flush and returns false.
    bool Flush();
    /// True when Flush writes to a file (false for InMemory and for a file that was refused).
    bool IsPersistent() const { return backing_ == Backing::File; }

    /// While flushes are held, Flush writes nothing and answers as it would have (true, or false for
    /// a refused file): every change waits in memory for the first flush after they are released.
    /// A run that may have to be thrown away (a scripted test run) holds them, so that the file
    /// keeps its last flushed state unless the run is accepted. Releasing does not flush.
    void HoldFlushes(bool hold) { flushesHeld_ = hold; }
    bool FlushesHeld() const { return flushesHeld_; }

private:
    enum class Backing { Memory, File, Refused };
    using Value = std::variant<int, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    explicit PreferencesStore(Backing backing) : backing_(backing) {}
    void Open();
    bool ReadExisting();
    bool ReadMarks(std::int64_t& applicationId, std::int64_t& formatVersion, std::int64_t& schemaObjects) const;
    static std::string MarkProblem(std::int64_t applicationId, std::int64_t formatVersion);
    void Refuse(std::string_view problem, std::string_view consequence);
    bool OpenForWriting(std::string& error);
    bool CreateSchema(std::string& error);
    bool Load();
    void UseWriteAheadLog();
    bool PrepareWrites();
    void Close();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool WriteChanges(std::string& error);
    std::string SqliteError() const;

    Backing backing_ = Backing::Memory;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries_;
    // Keys set or removed since the last successful flush; a flush writes exactly these.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> changed_;
    bool refusalReported_ = false;
    bool flushesHeld_ = false;
    // The file holds our table (false until the first flush makes a new store).
    bool schemaReady_ = false;
    // The file turned out to hold someone else's data when the first flush came to set it up.
    bool foreign_ = false;
    // Whether the write-ahead log and its index were there before the store opened the file.
    bool logExisted_ = true;
    bool indexExisted_ = true;
};
