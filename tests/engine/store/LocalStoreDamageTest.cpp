/*
 * Plants broken files where a store keeps its database and checks that opening the store still
 * yields a usable one, with the broken file kept under a stamped side name. healthyStoreBytes
 * builds an intact database for the page damage and truncation cases to spoil, and healthyValue
 * ties each value to its key's number, so expectSalvagedFromHealthy can judge what comes back
 * without a second copy. The damage has to be on disk before LocalStore::open, because salvage
 * happens during that call.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/LogCapture.h"
#include "engine/files/ScratchFolder.h"
#include "engine/store/LocalStore.h"

namespace {

using engine::LocalStore;
using engine::LocalStoreOptions;
using lumivara_test::LogCapture;
using lumivara_test::readAll;
using lumivara_test::ScratchFolder;

namespace fs = std::filesystem;

// A fixed stamp lets the tests spell out the set-aside file's name in full. The lambda captures it
// by value because the parameter is gone once this function returns.
LocalStoreOptions in(const ScratchFolder& dir, std::string stamp = "20240102-030405") {
    LocalStoreOptions options;
    options.folder = dir.str();
    options.timestamp = [stamp] { return stamp; };
    return options;
}

constexpr int kHealthyKeys = 400;
// The value follows from the index alone: 0 gives forty 'a's and 27 gives forty 'b's, since 27 %
// 26 is 1.
std::string healthyValue(int i) {
    return std::string(40, static_cast<char>('a' + i % 26));
}

// A real store file with enough rows to span several pages, so that damage can hit a page in
// the middle of it.
std::string healthyStoreBytes() {
    ScratchFolder scratch;
    {
        auto store = LocalStore::open("s", in(scratch));
        for (int i = 0; i < kHealthyKeys; ++i) {
            store->set("key" + std::to_string(i), healthyValue(i));
        }
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(store->flush());
    }  // closing checkpoints the log into the main file
    return readAll(scratch / "s.sqlite");
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct DamageCase {
    const char* label;
    // Has to create the file itself, since nothing exists at that path when it is called.
    std::function<void(const ScratchFolder&, const fs::path&)> damage;
    // A damaged store of ours gives up what can still be read (a file cut short may give up
    // nothing); any other file gives nothing.
    enum Salvage { Nothing, Some, Whatever } salvage = Nothing;
};

// Every salvaged entry is one the healthy store held, with its value, and the new store holds
// it on disk.
void expectSalvagedFromHealthy(const LocalStore& store, const ScratchFolder& dir) {
    for (const std::string& key : store.keys()) {
        ASSERT_EQ(key.rfind("key", 0), 0u) << key;
        // Works back from key to value: "key27" gives 27, so forty 'b's are expected.
        EXPECT_EQ(store.getString(key), healthyValue(std::stoi(key.substr(3)))) << key;
    }
    // Opened while the first store is still alive and without a flush by the caller, so the
    // salvaged entries must have reached the disk during open. The name has to match the one the
    // callers use.
    auto reopened = LocalStore::open("lumivara_urdu1_free", in(dir));
    EXPECT_EQ(reopened->keys(), store.keys());
}

TEST(LocalStoreDamage, DamagedFileIsSetAsideUntouchedAndWhatCanBeReadIsSalvaged) {
    const DamageCase cases[] = {
        {"plain text",
         [](const ScratchFolder&, const fs::path& file) {
             std::ofstream(file, std::ios::binary) << "these are not the bookmarks you saved\n";
         }},
        {"SQLite header then garbage",
         [](const ScratchFolder&, const fs::path& file) {
             // The explicit length of 16 keeps the terminating NUL, which is part of SQLite's
             // header string; built from the bare literal, the string would stop at 15 bytes.
             std::string bytes("SQLite format 3\0", 16);
             bytes += std::string(8192, '\x5a');
             std::ofstream(file, std::ios::binary) << bytes;
         }},
        {"a page in the middle overwritten",
         [](const ScratchFolder&, const fs::path& file) {
             std::string bytes = healthyStoreBytes();
             ASSERT_GT(bytes.size(), 4u * 4096u);
             // Overwrites bytes 8192 to 12287, the third page. The pattern starts with 0 there
             // (8192 * 7 is a multiple of 256), which is no valid b-tree page type, so SQLite
             // cannot mistake the page for an intact one.
             for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) {
                 bytes[i] = static_cast<char>(i * 7);
             }
             std::ofstream(file, std::ios::binary) << bytes;
         },
         DamageCase::Some},
        {"cut off half way",
         [](const ScratchFolder&, const fs::path& file) {
             std::string bytes = healthyStoreBytes();
             std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
         },
         DamageCase::Whatever},
        {"another program's database",
         [](const ScratchFolder&, const fs::path& file) {
             // A sound SQLite file without the store's table still counts as damaged, and its rows
             // must not turn up as entries.
             runSql(file, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x')");
         }},
        {"entries table of another shape",
         [](const ScratchFolder&, const fs::path& file) {
             // Here the table name matches but the columns do not, so the name alone must not be
             // enough to accept the file.
             runSql(file, "CREATE TABLE entries (id INTEGER, payload BLOB)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder dir;
        fs::path file = dir / "lumivara_urdu1_free.sqlite";
        c.damage(dir, file);
        std::string before = readAll(file);
        // Guards the byte comparison below: if the damage step wrote nothing, two empty reads
        // would compare equal and prove nothing.
        ASSERT_FALSE(before.empty());

        LogCapture log;
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(log.count("is damaged"), 1);
        // Together with the count above, this means the whole recovery is reported in a single
        // line.
        EXPECT_EQ(log.lines().size(), 1u);
        if (c.salvage == DamageCase::Nothing) {
            EXPECT_TRUE(store->keys().empty());
        } else {
            // Some demands at least one key, while Whatever also accepts an empty store.
            EXPECT_TRUE(c.salvage == DamageCase::Whatever || !store->keys().empty());
            expectSalvagedFromHealthy(*store, dir);
        }

        fs::path aside = dir / "lumivara_urdu1_free.sqlite.damaged-20240102-030405";
        EXPECT_TRUE(readAll(aside) == before) << "the damaged file must be kept byte for byte";

        // The fresh store is a working one.
        store->setBoolList("arrBookMe", std::vector<bool>(65, true));
        EXPECT_TRUE(store->flush());
        store.reset();
        auto again = LocalStore::open("lumivara_urdu1_free", in(dir));
        EXPECT_EQ(again->getBoolList("arrBookMe"), std::vector<bool>(65, true));
        // Checked a second time because the new store has been written, closed and reopened since,
        // and none of that may touch the file set aside.
        EXPECT_TRUE(readAll(aside) == before);
    }
}

TEST(LocalStoreDamage, APageDamagedAnywhereLosesOnlyWhatThatPageHeldAndNamesIt) {
    const std::string healthy = healthyStoreBytes();
    const std::size_t pages = healthy.size() / 4096;
    ASSERT_GE(pages, 6u);
    std::size_t salvaged = 0;
    for (std::size_t page = 1; page < pages; ++page) {  // page 0 holds the file's header
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ScratchFolder dir;
        std::string bytes = healthy;
        // Index 1 covers bytes 4096 to 8191; the trace adds one because SQLite counts pages from
        // 1.
        for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i) {
            bytes[i] = static_cast<char>(i * 7);
        }
        dir.write("lumivara_urdu1_free.sqlite", bytes);
        LogCapture log;
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::size_t kept = store->keys().size();
        if (kept > 0) {
            // The text stops at "entr" so that it matches both "entry" and "entries".
            EXPECT_EQ(log.count("salvaged " + std::to_string(kept) + " entr"), 1) << log.lines()[0];
        }
        if (kept < static_cast<std::size_t>(kHealthyKeys)) {
            EXPECT_EQ(log.count("lost"), 1) << log.lines()[0];
        }
        expectSalvagedFromHealthy(*store, dir);
        salvaged += kept;
    }
    // A leaf page holds a fifth of these rows at most; only the table's root loses them all.
    EXPECT_GE(salvaged, (pages - 2) * kHealthyKeys * 4 / 5);
}

TEST(LocalStoreDamage, AnEarlierDamagedFileIsNeverOverwritten) {
    ScratchFolder dir;
    fs::path file = dir / "s.sqlite";
    fs::path first = dir / "s.sqlite.damaged-STAMP";
    fs::path second = dir / "s.sqlite.damaged-STAMP-2";

    std::ofstream(file, std::ios::binary) << "first damage";
    // reset() closes the fresh store before the next line overwrites its file. The second open
    // uses the same stamp, so its side name collides with the first and has to take the "-2"
    // suffix.
    LocalStore::open("s", in(dir, "STAMP")).reset();
    std::ofstream(file, std::ios::binary) << "second damage";
    LocalStore::open("s", in(dir, "STAMP")).reset();

    EXPECT_EQ(readAll(first), "first damage");
    EXPECT_EQ(readAll(second), "second damage");
}

TEST(LocalStoreDamage, StampCannotSteerTheAsideNameOutOfTheFolder) {
    ScratchFolder dir;
    std::ofstream(dir / "s.sqlite", std::ios::binary) << "junk";
    LocalStore::open("s", in(dir, "/../../evil")).reset();
    // The seven characters of "/../../" each become an underscore, which leaves one plain file
    // name inside the folder.
    EXPECT_TRUE(fs::exists(dir / "s.sqlite.damaged-_______evil"));
}

TEST(LocalStoreDamage, LeftoverWriteAheadLogGoesAsideWithItsDatabase) {
    ScratchFolder dir;
    std::ofstream(dir / "s.sqlite", std::ios::binary) << "junk";
    std::ofstream(dir / "s.sqlite-wal", std::ios::binary) << "log of the junk";
    auto store = LocalStore::open("s", in(dir, "T"));
    EXPECT_TRUE(store->keys().empty());
    // The log keeps its "-wal" ending after the new base name, the place where SQLite looks for
    // the log of a database so named. Left behind, it would lie beside the new database as if it
    // belonged to it.
    EXPECT_EQ(readAll(dir / "s.sqlite.damaged-T-wal"), "log of the junk");
}

}  // namespace
