#pragma once
// The local persistent store: a key-value store opened by name, with an explicit flush.
//
// Each store is one SQLite database, `<folder>/<name>.sqlite`, holding one table
// `entries(key TEXT PRIMARY KEY, value TEXT)`; each value is the JSON text of a StoreValue (see
// StoreJson.h for the encoding), so `[false,true,...]` is what a bookmark list looks like on disk.
// The folder is the per-user data folder (SDL_GetPrefPath) unless the caller names one (the
// app's `--store DIR`).
//
// Reads and writes work on values in memory; flush() writes every change since the last
// successful flush in one committed transaction. The database runs with synchronous=FULL in WAL
// journal mode: a commit is one append to the write-ahead log followed by one fsync, so when
// flush() returns true the new values survive a killed process or a power loss, and a crash at
// any earlier moment leaves the old values. (WAL needs one fsync per commit where the rollback
// journal needs several, which keeps a flush cheap enough to run on every bookmark tap; where a
// platform's file system cannot do WAL, the store stays in DELETE mode, which is just as safe.)
// A failed flush returns false and keeps every change in memory; the next flush writes them all
// again.
//
// A file that is not a database, fails SQLite's quick_check, or holds tables other than this
// store's one (another program's database) is never written to: it is renamed to
// `<name>.sqlite.damaged-<timestamp>` (with its -wal, -shm or -journal companions). From a
// damaged store file every entry that can still be read is salvaged first and written to the
// new store; one line goes to the debug log naming what was saved and what was lost.
//
// When the database cannot be opened for writing (a read-only file or folder, another process
// holding a lock), it is opened read-only, so its values show; when it cannot even be read (a
// missing folder, a removed card), the store starts empty in memory. Either way it says so in
// the log and tries again to open it for writing at each flush. A change made before the
// database could be read at all never saw what it holds, so it does not simply replace it once
// the database can be read: the key's merge (setMerge) combines the two, and without one the
// database's value stands.
//
// Everything runs on the app's thread; SQL takes its keys and values as bound parameters only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

struct LocalStoreOptions {
    /// Folder that holds the database files; created when missing. Empty means the per-user
    /// data folder from SDL_GetPrefPath("Lumivara", "lumivara").
    std::string folder;
    /// Gives the text used in the name of a damaged file set aside, e.g. "20250314-091500".
    /// Empty means the current UTC time (tests pass a fixed text).
    std::function<std::string()> timestamp;
    /// How long an open or a flush waits for a lock held by another connection before failing.
    int busyTimeoutMs = 2000;
};

class LocalStore {
  public:
    /// Opens (or creates) the store `name`. Returns null, with a log line, when the name does
    /// not pass isValidStoreName(); otherwise always a usable store (see above for damaged or
    /// unreachable files).
    static std::unique_ptr<LocalStore> open(std::string_view name,
                                            const LocalStoreOptions& options = {});

    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return name_; }
    /// The database file's path (empty when no folder could be found).
    const std::string& filePath() const { return path_; }
    /// True while a database is open, for writing or only for reading; false when the store is
    /// working in memory only.
    bool isPersistent() const { return db_ != nullptr; }
    /// True while the database is open for writing.
    bool isWritable() const { return writable_; }
    /// True once the values in memory have been read from the database.
    bool hasRead() const { return read_; }

    /// Combines a change made before the database could be read (`mine`) with the value the
    /// database turned out to hold under the same key; the result is what the next flush writes.
    using Merge = std::function<StoreValue(const StoreValue& onDisk, const StoreValue& mine)>;
    void setMerge(std::string_view key, Merge merge);

    bool has(std::string_view key) const;
    /// The value under `key`, or nullopt when there is none.
    std::optional<StoreValue> get(std::string_view key) const;
    /// Typed reads: nullopt when the key is absent, and also (with one log line) when it holds a
    /// value of another type. getBoolList needs a list whose every entry is a boolean.
    std::optional<bool> getBool(std::string_view key) const;
    std::optional<double> getNumber(std::string_view key) const;
    std::optional<std::string> getString(std::string_view key) const;
    std::optional<std::vector<bool>> getBoolList(std::string_view key) const;
    std::optional<StoreValue::List> getList(std::string_view key) const;
    std::optional<StoreValue::Map> getMap(std::string_view key) const;
    /// Every key, sorted.
    std::vector<std::string> keys() const;

    /// Changes take effect in memory at once and reach the disk at the next successful flush.
    void set(std::string_view key, StoreValue value);
    void setBoolList(std::string_view key, const std::vector<bool>& flags);
    void remove(std::string_view key);
    /// Removes every key.
    void clear();

    /// Writes every change since the last successful flush in one durable transaction. True when
    /// the changes are on disk (also when there were none); false, with a log line, when they
    /// could not be written: they stay in memory and the next flush tries them all again.
    bool flush();
    /// True when there are changes that no flush has written yet.
    bool hasUnflushedChanges() const { return clearPending_ || !dirty_.empty(); }

    /// The value's text exactly as the database holds it now (what the last successful flush
    /// wrote), or nullopt when the database has no such key or is not open. For `state store`.
    std::optional<std::string> readStoredText(std::string_view key) const;

  private:
    enum class OpenOutcome { Opened, Damaged, Foreign, Unavailable };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    // The open SQLite connection and its prepared statements; kept out of this header.
    struct Database;

    LocalStore(std::string name, std::string path, LocalStoreOptions options);

    bool tryOpenDatabase();
    OpenOutcome openAndLoad(std::string& why, Access access);
    int readAll(Database& db, std::map<std::string, StoreValue, std::less<>>& loaded);
    void adoptLoaded(std::map<std::string, StoreValue, std::less<>> loaded);
    bool replaceDamaged(const std::string& why, bool foreign);
    bool setAsideDamaged(const std::string& why, const std::string& outcome);
    bool commitChanges();
    void closeDatabase();
    bool writeChanges();
    std::optional<StoreValue> getTyped(std::string_view key, const char* wanted,
                                       bool (*matches)(const StoreValue&)) const;
    void markDirty(std::string_view key);

    std::string name_;
    std::string path_;
    LocalStoreOptions options_;
    std::unique_ptr<Database> db_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearPending_ = false;
    bool writable_ = false;
    bool read_ = false;
    std::map<std::string, Merge, std::less<>> merges_;
    // Read from a damaged file set aside, waiting to be written to the new one.
    std::map<std::string, StoreValue> salvaged_;
    // The last open problem logged, so that a flush retried on every tap logs it once.
    std::string lastProblem_;
};

}  // namespace engine
