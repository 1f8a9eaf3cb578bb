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

LocalStoreOptions in(const ScratchFolder& dir, std::string stamp = "20240102-030405") {
    LocalStoreOptions options;
    options.folder = dir.str();
    options.timestamp = [stamp] { return stamp; };
    return options;
}

// A real store file with enough rows to span several pages, so that damage can hit a page in
// the middle of it.
std::string healthyStoreBytes() {
    ScratchFolder scratch;
    {
        auto store = LocalStore::open("s", in(scratch));
        for (int i = 0; i < 400; ++i) {
            store->set("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        }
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
    std::function<void(const ScratchFolder&, const fs::path&)> damage;
};

TEST(LocalStoreDamage, DamagedFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
    const DamageCase cases[] = {
        {"plain text",
         [](const ScratchFolder&, const fs::path& file) {
             std::ofstream(file, std::ios::binary) << "these are not the bookmarks you saved\n";
         }},
        {"SQLite header then garbage",
         [](const ScratchFolder&, const fs::path& file) {
             std::string bytes("SQLite format 3\0", 16);
             bytes += std::string(8192, '\x5a');
             std::ofstream(file, std::ios::binary) << bytes;
         }},
        {"a page in the middle overwritten",
         [](const ScratchFolder&, const fs::path& file) {
             std::string bytes = healthyStoreBytes();
             ASSERT_GT(bytes.size(), 4u * 4096u);
             for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) {
                 bytes[i] = static_cast<char>(i * 7);
             }
             std::ofstream(file, std::ios::binary) << bytes;
         }},
        {"cut off half way",
         [](const ScratchFolder&, const fs::path& file) {
             std::string bytes = healthyStoreBytes();
             std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
         }},
        {"another program's database",
         [](const ScratchFolder&, const fs::path& file) {
             runSql(file, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('x')");
         }},
        {"entries table of another shape",
         [](const ScratchFolder&, const fs::path& file) {
             runSql(file, "CREATE TABLE entries (id INTEGER, payload BLOB)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder dir;
        fs::path file = dir / "lumivara_urdu1_free.sqlite";
        c.damage(dir, file);
        std::string before = readAll(file);
        ASSERT_FALSE(before.empty());

        LogCapture log;
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->keys().empty());
        EXPECT_EQ(log.count("is damaged"), 1);
        EXPECT_EQ(log.lines().size(), 1u);

        fs::path aside = dir / "lumivara_urdu1_free.sqlite.damaged-20240102-030405";
        EXPECT_TRUE(readAll(aside) == before) << "the damaged file must be kept byte for byte";

        // The fresh store is a working one.
        store->setBoolList("arrBookMe", std::vector<bool>(65, true));
        EXPECT_TRUE(store->flush());
        store.reset();
        auto again = LocalStore::open("lumivara_urdu1_free", in(dir));
        EXPECT_EQ(again->getBoolList("arrBookMe"), std::vector<bool>(65, true));
        EXPECT_TRUE(readAll(aside) == before);
    }
}

TEST(LocalStoreDamage, AnEarlierDamagedFileIsNeverOverwritten) {
    ScratchFolder dir;
    fs::path file = dir / "s.sqlite";
    fs::path first = dir / "s.sqlite.damaged-STAMP";
    fs::path second = dir / "s.sqlite.damaged-STAMP-2";

    std::ofstream(file, std::ios::binary) << "first damage";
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
    EXPECT_TRUE(fs::exists(dir / "s.sqlite.damaged-_______evil"));
}

TEST(LocalStoreDamage, LeftoverWriteAheadLogGoesAsideWithItsDatabase) {
    ScratchFolder dir;
    std::ofstream(dir / "s.sqlite", std::ios::binary) << "junk";
    std::ofstream(dir / "s.sqlite-wal", std::ios::binary) << "log of the junk";
    auto store = LocalStore::open("s", in(dir, "T"));
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(readAll(dir / "s.sqlite.damaged-T-wal"), "log of the junk");
}

}  // namespace
