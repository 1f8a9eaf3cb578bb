/*
 * Recovers readable entries from a database file over a read-only connection. Four passes over one
 * table fill a shared result, each adding what the earlier ones missed, and the first readable
 * value for a key is kept. Keys whose value failed are gathered separately and become the list of
 * losses only after the last pass, since a later pass may still recover them.
 */
#include "engine/store/StoreSalvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <set>

#include "engine/store/StoreFileUri.h"
#include "engine/store/StoreJson.h"

namespace engine {

namespace {

// Owns one prepared statement. When preparing fails the pointer stays null, which sqlite3_finalize
// accepts; check ok() before using the rest.
class Query {
  public:
    Query(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) == SQLITE_OK;
    }
    ~Query() { sqlite3_finalize(st_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool ok() const { return ok_; }
    // SQLite refuses new bindings on a statement that has been stepped until it is reset.
    void restart() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    void bind(int index, std::int64_t n) { sqlite3_bind_int64(st_, index, n); }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string may be passed.
        sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // The pointer must not be null, or SQLite would bind NULL and the comparison would match no
    // row.
    void bindBlobAboveTexts(int index) { sqlite3_bind_blob(st_, index, "", 0, SQLITE_STATIC); }
    int step() { return sqlite3_step(st_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(st_, column); }
    std::string text(int column) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change the length. NULL becomes empty text, which is not JSON, so keep() counts its key
        // as unreadable.
        const unsigned char* p = sqlite3_column_text(st_, column);
        return p == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(p),
                                 static_cast<std::size_t>(sqlite3_column_bytes(st_, column)));
    }

  private:
    sqlite3_stmt* st_ = nullptr;
    bool ok_ = false;
};

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

bool openForSalvage(const std::string& path, bool immutable, Connection& c) {
    // Closes the handle of an earlier attempt, since SQLite usually hands one out even when
    // opening fails. Closing null does nothing.
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    if (sqlite3_open_v2(readOnlyUri(path, immutable).c_str(), &c.db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        return false;
    }
    // Preparing alone makes SQLite read the schema and find the table and its file; no row is
    // fetched.
    Query probe(c.db, "SELECT 1 FROM entries LIMIT 0");
    return probe.ok();
}

class Salvager {
  public:
    Salvager(sqlite3* db, SalvagedEntries& out) : db_(db), out_(out) {}

    // Row ids upwards or downwards; after a row that cannot be read, the scan starts again
    // further on, at steps that double, until it reads a row or runs off the end.
    void byRowId(bool upwards) {
        Query q(db_,
                upwards
                    ? "SELECT rowid, key, value FROM entries WHERE rowid > ?1 ORDER BY rowid"
                    : "SELECT rowid, key, value FROM entries WHERE rowid < ?1 ORDER BY rowid DESC");
        if (!q.ok()) {
            out_.complete = false;
            return;
        }
        std::int64_t from = upwards ? INT64_MIN : INT64_MAX;
        std::int64_t skip = 1;
        // Bounds the work on a file with many scattered bad rows.
        for (int restarts = 0; restarts < 4096; ++restarts) {
            q.restart();
            q.bind(1, from);
            int rc;
            bool readOne = false;
            while ((rc = q.step()) == SQLITE_ROW) {
                from = q.integer(0);
                keep(q.text(1), q.text(2));
                readOne = true;
            }
            if (rc == SQLITE_DONE) {
                return;
            }
            out_.complete = false;
            // Reading a row resets the step to 1. If row 10 was the last one read upwards, the
            // next scans start above 11, then 13, then 17.
            skip = readOne ? 1 : skip * 2;
            // Reached after 41 failures in a row without a single row read.
            if (skip > (std::int64_t{1} << 40)) {
                return;
            }
            if (upwards) {
                from = from > INT64_MAX - skip ? INT64_MAX : (from == INT64_MIN ? 0 : from) + skip;
            } else {
                from = from < INT64_MIN + skip ? INT64_MIN : (from == INT64_MAX ? 0 : from) - skip;
            }
            if (from == INT64_MAX || from == INT64_MIN) {
                return;
            }
        }
    }

    // Keys through the index, each looked up alone: reaches rows whose table page is fine but
    // lies beyond a damaged one in row-id order.
    void byKey(bool upwards) {
        Query keys(db_, upwards ? "SELECT key FROM entries WHERE key > ?1 ORDER BY key"
                                : "SELECT key FROM entries WHERE key < ?1 ORDER BY key DESC");
        Query one(db_, "SELECT value FROM entries WHERE key = ?1");
        if (!keys.ok() || !one.ok()) {
            out_.complete = false;
            return;
        }
        keys.restart();
        if (upwards) {
            keys.bind(1, std::string());
        } else {
            // A blob sorts after every text, so the scan downwards starts above every key.
            keys.bindBlobAboveTexts(1);
        }
        int rc;
        while ((rc = keys.step()) == SQLITE_ROW) {
            std::string key = keys.text(0);
            // Only keys the earlier passes did not recover cost a separate lookup.
            if (out_.entries.count(key) != 0) {
                continue;
            }
            one.restart();
            one.bind(1, key);
            if (one.step() == SQLITE_ROW) {
                keep(key, one.text(0));
            } else {
                unreadable_.insert(key);
            }
        }
        if (rc != SQLITE_DONE) {
            // The index cannot be read past here; the scan the other way reads the rest.
            out_.complete = false;
        }
    }

    // Must run after all the passes; the set gives each lost key once, in sorted order.
    void finish() {
        for (const std::string& key : unreadable_) {
            if (out_.entries.count(key) == 0) {
                out_.lostKeys.push_back(key);
            }
        }
    }

  private:
    // A good value also clears the key's earlier failure, while a failure never displaces a value
    // already kept.
    void keep(const std::string& key, const std::string& text) {
        if (out_.entries.count(key) != 0) {
            return;
        }
        if (auto value = decodeStoreJson(text)) {
            out_.entries.emplace(key, std::move(*value));
            unreadable_.erase(key);
        } else {
            unreadable_.insert(key);
        }
    }

    sqlite3* db_;
    SalvagedEntries& out_;
    std::set<std::string> unreadable_;
};

}  // namespace

SalvagedEntries salvageStoreEntries(const std::string& path) {
    SalvagedEntries out;
    Connection c;
    // The plain read-only form is tried first; the immutable one is the fallback for when that
    // cannot open the file or reach the table.
    if (!openForSalvage(path, false, c) && !openForSalvage(path, true, c)) {
        out.complete = false;
        return out;
    }
    Salvager s(c.db, out);
    s.byRowId(true);
    s.byRowId(false);
    s.byKey(true);
    s.byKey(false);
    s.finish();
    return out;
}

}  // namespace engine
