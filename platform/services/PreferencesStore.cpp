#include "platform/services/PreferencesStore.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/services/MessageText.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace {

// Type codes of the entries table. They are in players' files: never renumber them.
enum class EntryType : std::int64_t { Integer = 1, Float = 2, String = 3 };

// Only another running copy of the game holds the file's lock, and only for the length of one
// flush; waiting a few seconds for it (a loaded machine, many copies at once) beats failing it.
constexpr int kBusyTimeoutMs = 5000;

constexpr std::string_view kLeftUntouched = "; preferences are kept in memory and the file is left untouched";

PreferencesStore*& CurrentSlot() {
    static PreferencesStore* current = nullptr;
    return current;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement PrepareStatement(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a query that answers one integer (a pragma, a count).
bool QueryInteger(sqlite3* db, std::string_view sql, std::int64_t& result) {
    const Statement statement = PrepareStatement(db, sql);
    if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return false;
    }
    result = sqlite3_column_int64(statement.get(), 0);
    return true;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::string_view StorageClassName(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

// The value of one row as this version understands it; a description of the problem otherwise.
std::optional<std::variant<int, float, std::string>> ReadValue(sqlite3_stmt* row, std::string& problem) {
    const std::string key(ColumnText(row, 0));
    const std::int64_t type = sqlite3_column_int64(row, 1);
    const int storageClass = sqlite3_column_type(row, 2);
    switch (static_cast<EntryType>(type)) {
    case EntryType::Integer:
        if (storageClass == SQLITE_INTEGER) {
            const std::int64_t number = sqlite3_column_int64(row, 2);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return static_cast<int>(number);
            }
            problem = "'" + key + "' holds an integer too large for its type";
            return std::nullopt;
        }
        break;
    case EntryType::Float:
        if (storageClass == SQLITE_FLOAT || storageClass == SQLITE_INTEGER) {
            const double number = sqlite3_column_double(row, 2);
            // Every float we write reads back exactly; a larger value was never one of ours.
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                problem = "'" + key + "' holds a number too large for a float";
                return std::nullopt;
            }
            return static_cast<float>(number);
        }
        // SQLite keeps no NaN: binding one stores NULL.
        if (storageClass == SQLITE_NULL) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        break;
    case EntryType::String:
        if (storageClass == SQLITE_TEXT) {
            return std::string(ColumnText(row, 2));
        }
        break;
    default:
        problem = "'" + key + "' has the unknown type " + std::to_string(type);
        return std::nullopt;
    }
    problem = "'" + key + "' of type " + std::to_string(type) + " holds " +
              std::string(StorageClassName(storageClass));
    return std::nullopt;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return {};
}

} // namespace

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::filesystem::path& file) {
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(Backing::Refused));
    store->file_ = file;
    store->Open();
    return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(Backing::Memory));
}

std::filesystem::path PreferencesStore::DefaultFile() {
    const std::filesystem::path inDataFolder = std::filesystem::path("garage") / "preferences.sqlite";
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr) {
        // The base-directory convention says a relative value is to be ignored.
        if (const std::filesystem::path folder(dataHome); folder.is_absolute()) {
            return folder / inDataFolder;
        }
    }
    return HomeFolder() / ".local" / "share" / inDataFolder;
}

PreferencesStore& PreferencesStore::Current() {
    if (PreferencesStore* current = CurrentSlot(); current != nullptr) {
        return *current;
    }
    static const std::unique_ptr<PreferencesStore> fallback = InMemory();
    return *fallback;
}

void PreferencesStore::SetCurrent(PreferencesStore* store) {
    CurrentSlot() = store;
}

PreferencesStore::~PreferencesStore() {
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
    Close();
}

namespace {

// The nearest folder on the way to the file that exists; a problem when it is not a folder.
std::string FolderProblem(const std::filesystem::path& file) {
    std::error_code error;
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const std::filesystem::file_status status = std::filesystem::status(folder, error);
        if (std::filesystem::exists(status)) {
            if (!std::filesystem::is_directory(status)) {
                return "folder '" + folder.string() + "': " + std::make_error_code(std::errc::not_a_directory).message();
            }
            return {};
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return {};
}

} // namespace

void PreferencesStore::Open() {
    // Opening only reads: the file, its folders and its schema are made by the first flush, so a
    // run that never flushes leaves the disk as it was.
    if (const std::string problem = FolderProblem(file_); !problem.empty()) {
        Refuse("cannot be created (" + problem + ")", "; preferences are kept in memory");
        return;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) {
        backing_ = Backing::File; // a new store, made by the first flush
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Refuse("is not a regular file", kLeftUntouched);
        return;
    }

    const std::filesystem::path log = file_.string() + "-wal";
    const std::filesystem::path index = file_.string() + "-shm";
    logExisted_ = std::filesystem::exists(log, error);
    indexExisted_ = std::filesystem::exists(index, error);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Refuse("cannot be opened (" + SqliteError() + ")", kLeftUntouched);
        return;
    }
    // Until the file is known to be ours, closing must not checkpoint someone else's write-ahead
    // log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // One read transaction: another copy of the game setting up the same new file at this moment
    // is seen either not at all or whole.
    if (!Execute(db_, "BEGIN")) {
        Refuse("cannot be read (" + SqliteError() + ")", kLeftUntouched);
        return;
    }
    const bool read = ReadExisting();
    if (db_ != nullptr) {
        Execute(db_, "COMMIT");
    }
    if (!read) {
        return;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Refuse("cannot be written (it is read-only)", "; changes are kept in memory only");
        return;
    }
    if (schemaReady_ && !PrepareWrites()) {
        return;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    backing_ = Backing::File;
}

bool PreferencesStore::ReadExisting() {
    std::int64_t applicationId = 0;
    std::int64_t formatVersion = 0;
    std::int64_t schemaObjects = 0;
    if (!ReadMarks(applicationId, formatVersion, schemaObjects)) {
        switch (sqlite3_errcode(db_)) {
        case SQLITE_NOTADB:
            Refuse("is not an SQLite database", kLeftUntouched);
            break;
        case SQLITE_CORRUPT:
            Refuse("is damaged (" + SqliteError() + ")", kLeftUntouched);
            break;
        default:
            Refuse("cannot be read (" + SqliteError() + ")", kLeftUntouched);
            break;
        }
        return false;
    }
    // A database with nothing in it (an empty file, or a crash while the store was being set up)
    // becomes a new store at the first flush; one with anything else in it belongs to someone.
    if (applicationId == 0 && schemaObjects == 0) {
        return true;
    }
    if (const std::string problem = MarkProblem(applicationId, formatVersion); !problem.empty()) {
        Refuse(problem, kLeftUntouched);
        return false;
    }
    schemaReady_ = true;
    return Load();
}

bool PreferencesStore::ReadMarks(std::int64_t& applicationId, std::int64_t& formatVersion,
                                 std::int64_t& schemaObjects) const {
    return QueryInteger(db_, "PRAGMA application_id", applicationId) &&
           QueryInteger(db_, "PRAGMA user_version", formatVersion) &&
           QueryInteger(db_, "SELECT count(*) FROM sqlite_schema", schemaObjects);
}

std::string PreferencesStore::MarkProblem(std::int64_t applicationId, std::int64_t formatVersion) {
    if (applicationId != kApplicationId) {
        if (applicationId == 0) {
            return "is a database of another program (it has tables of its own)";
        }
        char id[16];
        std::snprintf(id, sizeof id, "0x%08llx",
                      static_cast<unsigned long long>(static_cast<std::uint32_t>(applicationId)));
        return std::string("belongs to another program (application id ") + id + ")";
    }
    if (formatVersion > kFormatVersion) {
        return "was written by a newer version of the game (format " + std::to_string(formatVersion) + ")";
    }
    if (formatVersion < kFormatVersion) {
        return "is damaged (no format version)";
    }
    return {};
}

void PreferencesStore::Refuse(std::string_view problem, std::string_view consequence) {
    DiagnosticLog::Error("Preferences file '" + PrintableText(file_.string()) + "' " + std::string(problem) +
                         std::string(consequence));
    Close();
    // Reading a database in write-ahead-log mode makes its log and index files; a refused file
    // is left as it was found, without them.
    std::error_code ignored;
    const std::filesystem::path log = file_.string() + "-wal";
    if (!logExisted_ && std::filesystem::is_regular_file(log, ignored) && std::filesystem::file_size(log, ignored) == 0) {
        std::filesystem::remove(log, ignored);
    }
    if (!indexExisted_ && !std::filesystem::exists(log, ignored)) {
        std::filesystem::remove(file_.string() + "-shm", ignored);
    }
    backing_ = Backing::Refused;
}

bool PreferencesStore::CreateSchema(std::string& error) {
    // Inside the flush's write transaction: another copy of the game may have made the store
    // since this one opened the file, or someone else may have put something there.
    std::int64_t applicationId = 0;
    std::int64_t formatVersion = 0;
    std::int64_t schemaObjects = 0;
    if (!ReadMarks(applicationId, formatVersion, schemaObjects)) {
        error = SqliteError();
        return false;
    }
    if (applicationId != 0 || schemaObjects != 0) {
        if (std::string problem = MarkProblem(applicationId, formatVersion); !problem.empty()) {
            error = "the file now " + problem;
            foreign_ = true;
            return false;
        }
        return PrepareWrites();
    }
    const std::string markFile = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kFormatVersion) + ";";
    // WITHOUT ROWID: the key is the only way in, so the table is its own index. The value column
    // has no declared type, so SQLite keeps each value in the storage class it was bound with.
    if (!Execute(db_, "CREATE TABLE entries("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID") ||
        !Execute(db_, markFile.c_str())) {
        error = SqliteError();
        return false;
    }
    return PrepareWrites();
}

bool PreferencesStore::OpenForWriting(std::string& error) {
    if (db_ != nullptr) {
        return true;
    }
    std::error_code folderError;
    if (const std::filesystem::path folder = file_.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, folderError);
        if (folderError) {
            error = "folder '" + folder.string() + "': " + folderError.message();
            return false;
        }
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = SqliteError();
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool PreferencesStore::Load() {
    // The file is read through once, so a damaged page deep inside cannot surprise a later flush.
    const Statement check = PrepareStatement(db_, "PRAGMA quick_check(1)");
    if (check == nullptr || sqlite3_step(check.get()) != SQLITE_ROW) {
        Refuse("is damaged (" + SqliteError() + ")", kLeftUntouched);
        return false;
    }
    if (std::string verdict(ColumnText(check.get(), 0)); verdict != "ok") {
        for (char& c : verdict) {
            c = c == '\n' ? ' ' : c;
        }
        Refuse("is damaged (" + verdict + ")", kLeftUntouched);
        return false;
    }

    const Statement rows = PrepareStatement(db_, "SELECT key, type, value FROM entries");
    if (rows == nullptr) {
        Refuse("is damaged (" + SqliteError() + ")", kLeftUntouched);
        return false;
    }
    int unreadable = 0;
    std::string firstProblem;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string problem;
        std::optional<Value> value;
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            problem = "a key is not text";
        } else if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
            problem = "'" + std::string(ColumnText(rows.get(), 0)) + "' has no type code";
        } else {
            value = ReadValue(rows.get(), problem);
        }
        if (value.has_value()) {
            entries_.emplace(ColumnText(rows.get(), 0), std::move(*value));
        } else if (++unreadable == 1) {
            firstProblem = std::move(problem);
        }
    }
    if (status != SQLITE_DONE) {
        // Half a set of preferences is worse than the defaults; the file keeps all of them.
        entries_.clear();
        Refuse("is damaged (" + SqliteError() + ")", kLeftUntouched);
        return false;
    }
    // Rows we cannot read most likely come from a newer version of the game. Writing around them
    // would fork the player's settings between versions, so the file stays as it is.
    if (unreadable > 0) {
        const std::string count = unreadable == 1 ? "1 entry" : std::to_string(unreadable) + " entries";
        Refuse("has " + count + " this version cannot read (" + (unreadable == 1 ? "" : "the first: ") +
                   firstProblem + ")",
               "; the other entries are loaded, changes are kept in memory and the file is left untouched");
        return false;
    }
    return true;
}

void PreferencesStore::UseWriteAheadLog() {
    // With a write-ahead log a commit is one append to the log, and a process killed at any moment
    // leaves either the whole transaction in the log or none of it. synchronous=NORMAL skips the
    // sync on each commit: a killed process loses nothing the kernel has been given, and a power cut
    // can at worst lose the last flushes, never consistency. Where the log is not available (some
    // network file systems) the rollback journal with full syncing gives the same guarantee.
    const Statement mode = PrepareStatement(db_, "PRAGMA journal_mode = WAL");
    const bool logging =
        mode != nullptr && sqlite3_step(mode.get()) == SQLITE_ROW && ColumnText(mode.get(), 0) == "wal";
    Execute(db_, logging ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
}

bool PreferencesStore::PrepareWrites() {
    const std::string_view upsert =
        "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    const std::string_view erase = "DELETE FROM entries WHERE key = ?1";
    const int flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, upsert.data(), static_cast<int>(upsert.size()), flags, &upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, erase.data(), static_cast<int>(erase.size()), flags, &erase_, nullptr) !=
            SQLITE_OK) {
        if (backing_ == Backing::Refused) { // still opening
            entries_.clear();
            Refuse("is damaged (" + SqliteError() + ")", kLeftUntouched);
        }
        return false;
    }
    return true;
}

void PreferencesStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    // A refusal can come while a query of the open is still prepared; close_v2 lets the connection
    // go once that query is finalized instead of failing to close.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string PreferencesStore::SqliteError() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    // get_if answers null for a missing key as for another type.
    const int* number = std::get_if<int>(Find(key));
    return number != nullptr ? *number : defaultValue;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* number = std::get_if<float>(Find(key));
    return number != nullptr ? *number : defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = std::get_if<std::string>(Find(key));
    return text != nullptr ? *text : std::string(defaultValue);
}

bool PreferencesStore::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferencesStore::Remove(std::string_view key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return;
    }
    entries_.erase(found);
    if (!changed_.contains(key)) {
        changed_.emplace(key);
    }
}

PreferencesStore::EntryKind PreferencesStore::KindOf(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return EntryKind::None;
    }
    if (std::holds_alternative<int>(*value)) {
        return EntryKind::Int;
    }
    return std::holds_alternative<float>(*value) ? EntryKind::Float : EntryKind::String;
}

void PreferencesStore::Set(std::string_view key, Value value) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        // Settings screens write every value back on confirm; unchanged ones cost no disk write.
        // Floats compare by bits, so that -0 replaces 0 and a NaN does not always count as new.
        const Value& old = found->second;
        const bool same =
            old.index() == value.index() &&
            (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(old)) ==
                                                        std::bit_cast<std::uint32_t>(std::get<float>(value))
                                                  : old == value);
        if (same) {
            return;
        }
        found->second = std::move(value);
    } else {
        entries_.emplace(key, std::move(value));
    }
    if (!changed_.contains(key)) {
        changed_.emplace(key);
    }
}

const PreferencesStore::Value* PreferencesStore::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found != entries_.end() ? &found->second : nullptr;
}

bool PreferencesStore::Flush() {
    switch (backing_) {
    case Backing::Memory:
        if (!flushesHeld_) {
            changed_.clear();
        }
        return true;
    case Backing::Refused:
        // The reason was logged when the file was opened; say once that nothing is being saved.
        if (!refusalReported_) {
            refusalReported_ = true;
            DiagnosticLog::Error("Preferences are not saved: '" + PrintableText(file_.string()) +
                                 "' could not be used when it was opened");
        }
        return false;
    case Backing::File:
        break;
    }
    if (flushesHeld_ || changed_.empty()) {
        return true;
    }
    std::string error;
    const bool created = !schemaReady_;
    if (!OpenForWriting(error) || !WriteChanges(error)) {
        if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
            Execute(db_, "ROLLBACK");
        }
        if (!schemaReady_) {
            // Statements prepared against a schema that was rolled back are of no use.
            sqlite3_finalize(upsert_);
            sqlite3_finalize(erase_);
            upsert_ = nullptr;
            erase_ = nullptr;
        }
        if (foreign_) {
            Refuse(error, kLeftUntouched);
            return false;
        }
        DiagnosticLog::Error("Could not save preferences to '" + PrintableText(file_.string()) + "' (" + error +
                             "); the changes are kept for the next flush");
        return false;
    }
    if (created) {
        UseWriteAheadLog();
    }
    changed_.clear();
    return true;
}

bool PreferencesStore::WriteChanges(std::string& error) {
    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
    if (!Execute(db_, "BEGIN IMMEDIATE")) {
        error = SqliteError();
        return false;
    }
    if (!schemaReady_ && !CreateSchema(error)) {
        return false;
    }
    for (const std::string& key : changed_) {
        const Value* value = Find(key);
        sqlite3_stmt* statement = value != nullptr ? upsert_ : erase_;
        // The bound texts are only borrowed: entries do not change while the statement runs.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(value)) {
            sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(EntryType::Integer));
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(value)) {
            sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(EntryType::Float));
            sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        } else if (const std::string* text = std::get_if<std::string>(value)) {
            sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(EntryType::String));
            sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        }
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done) {
            error = SqliteError();
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!done) {
            return false;
        }
    }
    if (!Execute(db_, "COMMIT")) {
        error = SqliteError();
        return false;
    }
    schemaReady_ = true;
    return true;
}
