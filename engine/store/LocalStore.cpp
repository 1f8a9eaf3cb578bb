#include "engine/store/LocalStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/DurableStorage.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/store/StoreFileUri.h"
#include "engine/store/StoreJson.h"
#include "engine/store/StoreName.h"
#include "engine/store/StoreSalvage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Log lines quote names and keys that may come from outside, made printable.
std::string forLog(std::string_view text) {
    return "'" + printableForLog(text) + "'";
}

// Up to a dozen names for a log line, then how many more.
template <typename Keys>
std::string keyList(const Keys& keys) {
    std::string out;
    std::size_t n = 0;
    for (const auto& entry : keys) {
        if (n == 12) {
            out += ", and " + std::to_string(keys.size() - n) + " more";
            break;
        }
        if constexpr (std::is_same_v<typename Keys::value_type, std::string>) {
            out += (n > 0 ? ", " : "") + forLog(entry);
        } else {
            out += (n > 0 ? ", " : "") + forLog(entry.first);
        }
        ++n;
    }
    return out;
}

std::string utcStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &t);
#else
    gmtime_r(&t, &parts);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

std::string defaultFolder() {
    return userDataFolder();
}

// Result codes that say the file itself is not a sound database, as opposed to a file that
// cannot be reached right now (permissions, locks, a full disk).
bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, finalised with its owner.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int prepare(sqlite3* db, const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string columnText(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(size));
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement that returns nothing of interest; the result code of its last step.
int exec(sqlite3* db, const char* sql) {
    Statement st;
    int rc = st.prepare(db, sql);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = st.step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct LocalStore::Database {
    sqlite3* handle = nullptr;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    Statement selectOne;
    Statement begin;
    Statement commit;
    Statement rollback;

    // close_v2 waits for the statements, which are finalised right after this body runs.
    ~Database() { sqlite3_close_v2(handle); }
};

std::unique_ptr<LocalStore> LocalStore::open(std::string_view name,
                                             const LocalStoreOptions& options) {
    if (!isValidStoreName(name)) {
        logLine("store: refused store name " + forLog(name) +
                ": only letters, digits, _ and -, 1 to " + std::to_string(kMaxStoreNameLength) +
                " characters");
        return nullptr;
    }
    std::string folder = options.folder.empty() ? defaultFolder() : options.folder;
    std::string path;
    if (!folder.empty()) {
        path = (fs::path(folder) / (std::string(name) + ".sqlite")).string();
    }
    std::unique_ptr<LocalStore> store(new LocalStore(std::string(name), path, options));
    store->tryOpenDatabase();
    return store;
}

LocalStore::LocalStore(std::string name, std::string path, LocalStoreOptions options)
    : name_(std::move(name)), path_(std::move(path)), options_(std::move(options)) {}

LocalStore::~LocalStore() = default;

void LocalStore::closeDatabase() {
    db_.reset();
    writable_ = false;
}

void LocalStore::setMerge(std::string_view key, Merge merge) {
    merges_.insert_or_assign(std::string(key), std::move(merge));
}

bool LocalStore::tryOpenDatabase() {
    if (path_.empty()) {
        return false;
    }
    // A read-only connection gives way to a new attempt at writing.
    closeDatabase();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string why;
    OpenOutcome outcome = openAndLoad(why, Access::ReadWrite);
    if (outcome == OpenOutcome::Damaged || outcome == OpenOutcome::Foreign) {
        closeDatabase();
        outcome = replaceDamaged(why, outcome == OpenOutcome::Foreign)
                      ? openAndLoad(why, Access::ReadWrite)
                      : OpenOutcome::Unavailable;
        if (outcome == OpenOutcome::Opened && !salvaged_.empty()) {
            for (auto& [key, value] : salvaged_) {
                if (dirty_.find(key) == dirty_.end()) {
                    values_.insert_or_assign(key, std::move(value));
                    markDirty(key);
                }
            }
            salvaged_.clear();
            commitChanges();
        }
    }
    if (outcome == OpenOutcome::Opened) {
        writable_ = true;
        lastProblem_.clear();
        return true;
    }
    closeDatabase();
    // What cannot be written may still be read: show it, so that nothing on disk is hidden
    // from the learner and no change is made blind.
    // With no write-ahead log beside it (or an empty one) the file holds every commit, and it is
    // read as an immutable file, which makes no files beside it (a -shm made now would be read-only
    // and would stop the next connection from writing); with a log, SQLite must read the log too.
    std::string readWhy;
    const auto logSize = fs::file_size(path_ + "-wal", ec);
    const bool logBeside = !ec && logSize > 0;
    bool readable = openAndLoad(readWhy, logBeside ? Access::ReadOnly : Access::Immutable) ==
                    OpenOutcome::Opened;
    if (!readable) {
        closeDatabase();
    }
    std::string problem =
        readable ? "cannot write " + path_ + " (" + why +
                       "); reading it as it stands and keeping changes in memory until a flush "
                       "can write them"
                 : "cannot open " + path_ + " (" + why +
                       "); keeping values in memory until a flush succeeds";
    if (problem != lastProblem_) {
        logLine("store " + forLog(name_) + ": " + problem);
        lastProblem_ = problem;
    }
    return false;
}

LocalStore::OpenOutcome LocalStore::openAndLoad(std::string& why, Access access) {
    auto db = std::make_unique<Database>();
    const bool writing = access == Access::ReadWrite;
    int rc = writing
                 ? sqlite3_open_v2(path_.c_str(), &db->handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                 : sqlite3_open_v2(readOnlyUri(path_, access == Access::Immutable).c_str(),
                                   &db->handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto failure = [&](int code, const std::string& what) {
        why = what + ": " +
              (db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(code));
        return isDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    };
    if (rc != SQLITE_OK) {
        return failure(rc, "open");
    }
    // SQLite falls back to reading a file it may not write; that is the read-only case below.
    if (writing && sqlite3_db_readonly(db->handle, "main") == 1) {
        why = "the file is read-only";
        return OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, options_.busyTimeoutMs);
    // Until the file has passed the checks below, closing must not checkpoint: a checkpoint
    // would copy a write-ahead log into a damaged file, and delete the log.
    rc = sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc != SQLITE_OK) {
        return failure(rc, "configure");
    }

    // quick_check reads every page, so it also catches a file that is not a database at all.
    {
        Statement check;
        rc = check.prepare(db->handle, "PRAGMA quick_check");
        if (rc != SQLITE_OK) {
            return failure(rc, "check");
        }
        std::string verdict;
        int rows = 0;
        while ((rc = check.step()) == SQLITE_ROW) {
            if (rows++ == 0) {
                // The verdict runs over several lines; the log keeps one line per event.
                for (char c : check.columnText(0)) {
                    verdict += c == '\n' ? std::string("; ") : std::string(1, c);
                }
            }
        }
        if (rc != SQLITE_DONE) {
            return failure(rc, "check");
        }
        if (rows != 1 || verdict != "ok") {
            why = "quick_check failed: " + verdict;
            return OpenOutcome::Damaged;
        }
    }
    // Another program's database under this name is not ours to change either: any table but
    // ours, or our table in another shape, is set aside whole like damage.
    bool tableExists = false;
    {
        Statement schema;
        rc = schema.prepare(db->handle,
                            "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
        if (rc != SQLITE_OK) {
            return failure(rc, "schema");
        }
        bool hasEntries = false;
        while ((rc = schema.step()) == SQLITE_ROW) {
            std::string table = schema.columnText(0);
            if (table != "entries") {
                why = "not a store database: it holds " + table;
                return OpenOutcome::Foreign;
            }
            hasEntries = true;
        }
        if (rc != SQLITE_DONE) {
            return failure(rc, "schema");
        }
        tableExists = hasEntries;
        if (hasEntries) {
            Statement shape;
            rc = shape.prepare(db->handle, "SELECT key, value FROM entries LIMIT 0");
            if ((rc & 0xff) == SQLITE_ERROR) {
                why = std::string("not a store database: ") + sqlite3_errmsg(db->handle);
                return OpenOutcome::Foreign;
            }
            if (rc != SQLITE_OK) {
                return failure(rc, "schema");
            }
        }
    }

    if (writing) {
        // Only now that the file has passed every check is anything written to it.
        rc = sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (rc != SQLITE_OK) {
            return failure(rc, "configure");
        }
        {
            // journal_mode answers with the mode now in force; anything but "wal" means the file
            // system cannot do WAL here and the rollback journal stays.
            Statement mode;
            rc = mode.prepare(db->handle, "PRAGMA journal_mode=WAL");
            if (rc == SQLITE_OK) {
                rc = mode.step();
            }
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                return failure(rc, "journal mode");
            }
        }
        rc = exec(db->handle, "PRAGMA synchronous=FULL");
        if (rc != SQLITE_OK) {
            return failure(rc, "synchronous");
        }
        rc = exec(db->handle,
                  "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT "
                  "NOT NULL)");
        if (rc != SQLITE_OK) {
            return failure(rc, "create table");
        }
        tableExists = true;
    }

    std::map<std::string, StoreValue, std::less<>> loaded;
    if (tableExists) {
        rc = readAll(*db, loaded);
        if (rc != SQLITE_OK) {
            return failure(rc, "read");
        }
        if ((rc = db->selectOne.prepare(db->handle, "SELECT value FROM entries WHERE key = ?1")) !=
            SQLITE_OK) {
            return failure(rc, "prepare");
        }
    }
    if (writing &&
        ((rc = db->upsert.prepare(db->handle,
                                  "INSERT INTO entries (key, value) VALUES (?1, ?2) ON "
                                  "CONFLICT(key) DO UPDATE SET value = excluded.value")) !=
             SQLITE_OK ||
         (rc = db->erase.prepare(db->handle, "DELETE FROM entries WHERE key = ?1")) != SQLITE_OK ||
         (rc = db->eraseAll.prepare(db->handle, "DELETE FROM entries")) != SQLITE_OK ||
         (rc = db->begin.prepare(db->handle, "BEGIN IMMEDIATE")) != SQLITE_OK ||
         (rc = db->commit.prepare(db->handle, "COMMIT")) != SQLITE_OK ||
         (rc = db->rollback.prepare(db->handle, "ROLLBACK")) != SQLITE_OK)) {
        return failure(rc, "prepare");
    }

    adoptLoaded(std::move(loaded));
    db_ = std::move(db);
    return OpenOutcome::Opened;
}

int LocalStore::readAll(Database& db, std::map<std::string, StoreValue, std::less<>>& loaded) {
    Statement all;
    int rc = all.prepare(db.handle, "SELECT key, value FROM entries");
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = all.step()) == SQLITE_ROW) {
        std::string key = all.columnText(0);
        std::string error;
        auto value = decodeStoreJson(all.columnText(1), &error);
        if (!value) {
            logLine("store " + forLog(name_) + ": key " + forLog(key) +
                    " holds text that is not JSON (" + error + "); read as absent");
            continue;
        }
        loaded.insert_or_assign(std::move(key), std::move(*value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void LocalStore::adoptLoaded(std::map<std::string, StoreValue, std::less<>> loaded) {
    // What is on disk shows through wherever memory holds no change of its own: changes made
    // while the database was out of reach are kept and written by the next flush.
    if (!clearPending_) {
        for (auto& [key, value] : loaded) {
            if (dirty_.find(key) == dirty_.end()) {
                values_.insert_or_assign(key, std::move(value));
                continue;
            }
            if (read_) {
                continue;
            }
            // This change was made before anything could be read, so it never saw what the
            // database holds: it may not simply replace it.
            auto mine = values_.find(key);
            auto merge = merges_.find(key);
            if (mine != values_.end() && merge != merges_.end()) {
                mine->second = merge->second(value, mine->second);
                logLine("store " + forLog(name_) + ": key " + forLog(key) +
                        " was changed before the database could be read; merged into what it "
                        "holds");
            } else {
                values_.insert_or_assign(key, std::move(value));
                dirty_.erase(dirty_.find(key));
                logLine("store " + forLog(name_) + ": key " + forLog(key) +
                        " was changed before the database could be read; the database's value "
                        "is kept");
            }
        }
    }
    read_ = true;
}

bool LocalStore::replaceDamaged(const std::string& why, bool foreign) {
    // Another program's file is not ours to read from; a damaged store gives up what it can.
    SalvagedEntries saved;
    if (!foreign) {
        saved = salvageStoreEntries(path_);
    }
    std::string outcome;
    if (foreign) {
        outcome = "starting empty";
    } else if (saved.entries.empty()) {
        outcome = saved.complete ? "it held no entries; starting empty"
                                 : "nothing could be read from it; starting empty";
    } else {
        outcome = "salvaged " + std::to_string(saved.entries.size()) + " entr" +
                  (saved.entries.size() == 1 ? "y" : "ies") + " (" + keyList(saved.entries) +
                  ") into a new store";
    }
    if (!saved.lostKeys.empty()) {
        outcome += "; lost " + std::to_string(saved.lostKeys.size()) + " (" +
                   keyList(saved.lostKeys) + ")";
    }
    if (!foreign && !saved.complete && !saved.entries.empty()) {
        outcome += "; a part of the file could not be read at all";
    }
    if (!setAsideDamaged(why, outcome)) {
        return false;
    }
    salvaged_ = std::move(saved.entries);
    return true;
}

bool LocalStore::setAsideDamaged(const std::string& why, const std::string& outcome) {
    std::string stamp = options_.timestamp ? options_.timestamp() : utcStamp();
    // The stamp becomes part of a file name: keep only harmless characters.
    std::string safe;
    for (char c : stamp) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        safe += ok ? c : '_';
    }
    if (safe.empty()) {
        safe = "unknown";
    }
    // Never rename over an earlier damaged file: add a counter until the name is free for the
    // database and each companion file.
    static const char* const companions[] = {"", "-wal", "-shm", "-journal"};
    std::string base;
    std::error_code ec;
    for (int attempt = 1;; ++attempt) {
        base = path_ + ".damaged-" + safe + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        bool free = true;
        for (const char* suffix : companions) {
            if (fs::exists(fs::symlink_status(base + suffix, ec))) {
                free = false;
            }
        }
        if (free) {
            break;
        }
        if (attempt > 1000) {
            logLine("store " + forLog(name_) + ": " + path_ + " is damaged (" + why +
                    ") and no free name to set it aside; keeping values in memory");
            return false;
        }
    }
    for (const char* suffix : companions) {
        std::string from = path_ + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) {
            continue;
        }
        fs::rename(from, base + suffix, ec);
        if (ec) {
            if (*suffix == '\0') {
                logLine("store " + forLog(name_) + ": " + path_ + " is damaged (" + why +
                        ") and cannot be set aside (" + ec.message() +
                        "); keeping values in memory");
                return false;
            }
        }
    }
    logLine("store " + forLog(name_) + ": " + path_ + " is damaged (" + why + "); moved to " +
            base + "; " + outcome);
    return true;
}

bool LocalStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<StoreValue> LocalStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<StoreValue> LocalStore::getTyped(std::string_view key, const char* wanted,
                                               bool (*matches)(const StoreValue&)) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    if (!matches(it->second)) {
        logLine("store " + forLog(name_) + ": key " + forLog(key) + " holds a " +
                StoreValue::typeName(it->second.type()) + ", not a " + wanted + "; read as absent");
        return std::nullopt;
    }
    return it->second;
}

std::optional<bool> LocalStore::getBool(std::string_view key) const {
    auto v = getTyped(key, "bool", [](const StoreValue& s) { return s.isBool(); });
    return v ? std::optional<bool>(v->asBool()) : std::nullopt;
}

std::optional<double> LocalStore::getNumber(std::string_view key) const {
    auto v = getTyped(key, "number", [](const StoreValue& s) { return s.isNumber(); });
    return v ? std::optional<double>(v->asNumber()) : std::nullopt;
}

std::optional<std::string> LocalStore::getString(std::string_view key) const {
    auto v = getTyped(key, "string", [](const StoreValue& s) { return s.isString(); });
    return v ? std::optional<std::string>(v->asString()) : std::nullopt;
}

std::optional<std::vector<bool>> LocalStore::getBoolList(std::string_view key) const {
    auto v = getTyped(key, "list of booleans", [](const StoreValue& s) { return s.isBoolList(); });
    if (!v) {
        return std::nullopt;
    }
    std::vector<bool> flags;
    flags.reserve(v->asList().size());
    for (const StoreValue& entry : v->asList()) {
        flags.push_back(entry.asBool());
    }
    return flags;
}

std::optional<StoreValue::List> LocalStore::getList(std::string_view key) const {
    auto v = getTyped(key, "list", [](const StoreValue& s) { return s.isList(); });
    return v ? std::optional<StoreValue::List>(v->asList()) : std::nullopt;
}

std::optional<StoreValue::Map> LocalStore::getMap(std::string_view key) const {
    auto v = getTyped(key, "map", [](const StoreValue& s) { return s.isMap(); });
    return v ? std::optional<StoreValue::Map>(v->asMap()) : std::nullopt;
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) {
        out.push_back(entry.first);
    }
    return out;
}

void LocalStore::markDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) {
        dirty_.emplace(key);
    }
}

void LocalStore::set(std::string_view key, StoreValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    markDirty(key);
}

void LocalStore::setBoolList(std::string_view key, const std::vector<bool>& flags) {
    set(key, StoreValue::fromBools(flags));
}

void LocalStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    markDirty(key);
}

void LocalStore::clear() {
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

bool LocalStore::flush() {
    if (!hasUnflushedChanges()) {
        return true;
    }
    if (!writable_ && !tryOpenDatabase()) {
        logLine("store " + forLog(name_) +
                ": flush failed: " + (db_ ? "the database cannot be written" : "no database") +
                "; changes kept in memory");
        return false;
    }
    return commitChanges();
}

bool LocalStore::commitChanges() {
    if (writeChanges()) {
        dirty_.clear();
        clearPending_ = false;
        storeFilesChanged();
        return true;
    }
    return false;
}

bool LocalStore::writeChanges() {
    Database& db = *db_;
    std::string failedStep;
    auto run = [&](Statement& st, const char* step) {
        int rc = st.step();
        st.reset();
        if (rc != SQLITE_DONE) {
            failedStep = step;
            return false;
        }
        return true;
    };
    bool ok = run(db.begin, "begin");
    if (ok && clearPending_) {
        ok = run(db.eraseAll, "clear");
    }
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        auto found = values_.find(*it);
        if (found != values_.end()) {
            db.upsert.bindText(1, *it);
            db.upsert.bindText(2, encodeStoreJson(found->second));
            ok = run(db.upsert, "write");
        } else {
            db.erase.bindText(1, *it);
            ok = run(db.erase, "remove");
        }
    }
    if (ok) {
        ok = run(db.commit, "commit");
    }
    if (!ok) {
        std::string message = sqlite3_errmsg(db.handle);
        const int primary = sqlite3_extended_errcode(db.handle) & 0xff;
        if (sqlite3_get_autocommit(db.handle) == 0) {
            run(db.rollback, "rollback");
        }
        // A file that has become unwritable, or a disk gone, needs a fresh connection; a lock
        // held by someone else only needs patience.
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) {
            writable_ = false;
        }
        logLine("store " + forLog(name_) + ": flush failed at " + failedStep + " (" + message +
                "); changes kept in memory for the next flush");
    }
    return ok;
}

std::optional<std::string> LocalStore::readStoredText(std::string_view key) const {
    if (!db_ || db_->selectOne.get() == nullptr) {
        return std::nullopt;
    }
    Statement& st = db_->selectOne;
    st.bindText(1, key);
    std::optional<std::string> text;
    if (st.step() == SQLITE_ROW) {
        text = st.columnText(0);
    }
    st.reset();
    return text;
}

}  // namespace engine
