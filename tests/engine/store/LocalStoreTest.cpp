/*
 * Exercises the store through its public calls: values change in memory, flush carries them to an
 * SQLite file, and reopening shows what arrived there. Several tests compare the getters, which
 * see pending changes, with readStoredText, which sees the disk. The later tests take the disk
 * away by a foreign lock, a blocked folder or file permissions, then give it back and check that
 * the next flush catches up. Stores are closed by leaving a block or by reset() before a reopen,
 * so the second store can only know what was written.
 */
#include "engine/store/LocalStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/files/ScratchFolder.h"
#include "engine/store/StoreJson.h"
#include "engine/store/StoreName.h"
#include "support/Unprivileged.h"

namespace {

using engine::LocalStore;
using engine::LocalStoreOptions;
using engine::StoreValue;
using lumivara_test::LogCapture;
using lumivara_test::ScratchFolder;

// The stamp is constant so that nothing in these tests depends on the clock.
LocalStoreOptions in(const ScratchFolder& dir) {
    LocalStoreOptions options;
    options.folder = dir.str();
    options.timestamp = [] { return std::string("20240102-030405"); };
    return options;
}

// Sets a flag next to the start, one in the middle and the very last one, so a list that is
// shifted or cut short by one does not compare equal.
std::vector<bool> bookmarkFlags() {
    std::vector<bool> flags(65, false);
    flags[1] = true;
    flags[17] = true;
    flags[64] = true;
    return flags;
}

TEST(LocalStore, FlushedValuesReadBackAfterReopening) {
    ScratchFolder dir;
    // The name mixes non-ASCII UTF-8, quotes and a line break, so it survives only if escaping and
    // unescaping agree.
    StoreValue::Map settings{{"volume", 0.75}, {"name", "\xD8\xB9\xD9\x84\xDB\x8C \"x\"\n"}};
    {
        auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->isPersistent());
        store->setBoolList("arrBookMe", bookmarkFlags());
        store->set("settings", settings);
        // A stored null is a value of its own: after reopening, the key must be present and hold
        // null, which differs from a key that was never set.
        store->set("nothing", nullptr);
        store->set("count", 3);
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->hasUnflushedChanges());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "lumivara_urdu1_free.sqlite"));

    auto store = LocalStore::open("lumivara_urdu1_free", in(dir));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getBoolList("arrBookMe"), bookmarkFlags());
    ASSERT_TRUE(store->getMap("settings").has_value());
    EXPECT_TRUE(StoreValue(*store->getMap("settings")) == StoreValue(settings));
    EXPECT_TRUE(store->get("nothing").has_value());
    EXPECT_TRUE(store->get("nothing")->isNull());
    EXPECT_EQ(store->getNumber("count"), 3.0);
    // Keys come back sorted, not in the order they were set.
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{"arrBookMe", "count", "nothing", "settings"}));

    // On disk the flags are plain JSON, the form `state store` prints.
    std::string expected = "[false,true";
    // Starts at 2 because the text above already covers flags 0 and 1, and runs through 64 to make
    // 65 entries.
    for (int i = 2; i <= 64; ++i) {
        expected += (i == 17 || i == 64) ? ",true" : ",false";
    }
    expected += "]";
    EXPECT_EQ(store->readStoredText("arrBookMe"), expected);
}

TEST(LocalStore, OnlyFlushWritesToDisk) {
    ScratchFolder dir;
    {
        auto store = LocalStore::open("s", in(dir));
        store->set("kept", true);
        ASSERT_TRUE(store->flush());
        store->set("unflushed", 1);
        store->set("kept", false);
        EXPECT_TRUE(store->hasUnflushedChanges());
        // The two reads disagree on purpose: the disk still has the flushed true, while the getter
        // already sees the pending false.
        EXPECT_EQ(store->readStoredText("kept"), "true");
        EXPECT_EQ(store->getBool("kept"), false);
    }
    // The first store was destroyed with changes pending. Closing does not flush them, so "kept"
    // is back to true and "unflushed" is gone.
    auto store = LocalStore::open("s", in(dir));
    EXPECT_EQ(store->getBool("kept"), true);
    EXPECT_FALSE(store->has("unflushed"));
}

TEST(LocalStore, RemoveAndClearReachTheDisk) {
    ScratchFolder dir;
    {
        auto store = LocalStore::open("s", in(dir));
        store->set("a", 1);
        store->set("b", 2);
        store->set("c", 3);
        ASSERT_TRUE(store->flush());
        store->remove("b");
        // Removing a key that does not exist must not make the following flush fail.
        store->remove("never-there");
        ASSERT_TRUE(store->flush());
    }
    {
        auto store = LocalStore::open("s", in(dir));
        EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c"}));
        // Only "a" and "c" are on disk at this point. The clear and the later set go out in one
        // flush, so their order has to be kept: applied the other way round, "d" would be lost
        // too.
        store->clear();
        store->set("d", 4);  // set after clear survives the clear
        ASSERT_TRUE(store->flush());
    }
    auto store = LocalStore::open("s", in(dir));
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"d"}));
}

TEST(LocalStore, ReadingAnotherTypeGivesAbsentWithOneLogLine) {
    ScratchFolder dir;
    auto store = LocalStore::open("s", in(dir));
    store->set("number", 7);
    store->set("text", "hello");
    // One element that is not a boolean is enough to make the whole list unreadable as a list of
    // booleans.
    store->set("mixed", StoreValue::List{true, 1});
    store->setBoolList("flags", {true, false});

    struct Case {
        const char* label;
        bool present;
    };
    // Must exist before the array below, because the getters run while the array is being filled
    // and their log lines would otherwise be missed.
    LogCapture log;
    const Case cases[] = {
        {"getBoolList on a number", store->getBoolList("number").has_value()},
        {"getBoolList on a list with a number", store->getBoolList("mixed").has_value()},
        {"getBool on a list", store->getBool("flags").has_value()},
        {"getString on a number", store->getString("number").has_value()},
        {"getNumber on a text", store->getNumber("text").has_value()},
        {"getMap on a list", store->getMap("flags").has_value()},
        {"getList on a text", store->getList("text").has_value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(c.present);
    }
    // One line for each mismatched read, seven in all; the loop above only looks at results
    // already computed and adds none.
    EXPECT_EQ(log.lines().size(), std::size(cases));
    EXPECT_EQ(log.count("key 'number' holds a number, not a list of booleans"), 1);

    // A missing key is simply absent, without a line; a matching type reads normally.
    log.clear();
    EXPECT_FALSE(store->getBoolList("missing").has_value());
    EXPECT_EQ(store->getBoolList("flags"), (std::vector<bool>{true, false}));
    EXPECT_EQ(store->getList("mixed")->size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(LocalStore, NamesThatCouldEscapeTheFolderAreRefused) {
    // Covers path separators, dots, drive and percent forms, control characters and non-ASCII
    // text. The NUL case passes its length of 8, since otherwise the string would end at "nul" and
    // be a valid name. The last entry is one character over the limit, and the list of good names
    // below has one exactly at it.
    const std::string bad[] = {
        "",
        "..",
        "../escape",
        "a/b",
        "/tmp/abs",
        "a\\b",
        ".hidden",
        "name.sqlite",
        "with space",
        "line\nbreak",
        std::string("nul\0byte", 8),
        "\xC3\xBC",  // ü
        "C:drive",
        "%2e%2e",
        std::string(engine::kMaxStoreNameLength + 1, 'a'),
    };
    ScratchFolder dir;
    for (const auto& name : bad) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count of one belongs to this name alone.
        LogCapture log;
        EXPECT_EQ(LocalStore::open(name, in(dir)), nullptr);
        EXPECT_EQ(log.count("refused store name"), 1);
    }
    // A refused name must leave no trace on disk, neither a database nor a folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    const std::string good[] = {"lumivara_urdu1_free", "a", "A-b_9",
                                std::string(engine::kMaxStoreNameLength, 'z')};
    for (const auto& name : good) {
        SCOPED_TRACE(name);
        auto store = LocalStore::open(name, in(dir));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(std::filesystem::path(store->filePath()).parent_path(), dir.path());
    }
}

// Holds the database's write lock from a second connection, as another process would.
class ForeignWriter {
  public:
    explicit ForeignWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // so block nobody.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~ForeignWriter() { release(); }
    // Rolls back so that the lock goes without changing any data. Clearing db_ makes a second call
    // harmless, which matters because the destructor calls this again after a test has released
    // the lock early.
    void release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST(LocalStore, FailedFlushKeepsChangesAndTheNextFlushWritesThemAll) {
    ScratchFolder dir;
    LocalStoreOptions options = in(dir);
    // Keeps the wait for the foreign lock short, so the flush that is meant to fail does so
    // quickly.
    options.busyTimeoutMs = 50;
    auto store = LocalStore::open("s", options);
    store->set("old", 1);
    store->set("gone", 1);
    ASSERT_TRUE(store->flush());

    ForeignWriter lock(store->filePath());
    // One set and one removal are pending, since both kinds of change have to outlast a failed
    // flush.
    store->set("a", "first");
    store->remove("gone");
    LogCapture log;
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.count("flush failed"), 1);
    EXPECT_TRUE(store->hasUnflushedChanges());
    EXPECT_EQ(store->getString("a"), "first");
    // Reading still works while another connection holds the write lock, and it shows that nothing
    // of the failed flush got through.
    EXPECT_EQ(store->readStoredText("a"), std::nullopt);

    store->set("b", "second");  // a change made between the two flushes
    lock.release();
    EXPECT_TRUE(store->flush());
    store.reset();

    // The second flush had to write the changes from before the failure as well as the one made
    // after it.
    auto reopened = LocalStore::open("s", options);
    EXPECT_EQ(reopened->getString("a"), "first");
    EXPECT_EQ(reopened->getString("b"), "second");
    EXPECT_EQ(reopened->getNumber("old"), 1.0);
    EXPECT_FALSE(reopened->has("gone"));
}

TEST(LocalStore, UnreachableFolderKeepsValuesInMemoryUntilAFlushCanWrite) {
    ScratchFolder dir;
    // A plain file where the store's folder should be: no database can be made there yet.
    dir.write("blocked", "x");
    LocalStoreOptions options = in(dir);
    options.folder = (dir / "blocked").string();
    LogCapture log;
    auto store = LocalStore::open("s", options);
    // An unusable folder is no reason to refuse the store: open returns null for a bad name, but
    // here it gives a store that lives in memory.
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(log.count("cannot open"), 1);

    store->setBoolList("arrBookMe", bookmarkFlags());
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getBoolList("arrBookMe"), bookmarkFlags());

    std::filesystem::remove(dir / "blocked");
    // Nothing is reopened by hand. With the obstacle gone, flush itself has to create the folder
    // and the database before it can write.
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->isPersistent());
    store.reset();
    EXPECT_EQ(LocalStore::open("s", options)->getBoolList("arrBookMe"), bookmarkFlags());
}

TEST(LocalStore, RowThatIsNotJsonReadsAsAbsentAndLeavesTheRest) {
    ScratchFolder dir;
    std::string path;
    {
        auto store = LocalStore::open("s", in(dir));
        store->set("good", true);
        store->set("bad", true);
        ASSERT_TRUE(store->flush());
        path = store->filePath();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Edits the row behind the store's back, which is why the store was closed first. The text is
    // a list that never ends, so the row exists but cannot be parsed.
    sqlite3_exec(db, "UPDATE entries SET value = '[true,' WHERE key = 'bad'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto store = LocalStore::open("s", in(dir));
    EXPECT_FALSE(store->has("bad"));
    EXPECT_EQ(store->getBool("good"), true);
    EXPECT_EQ(log.count("key 'bad' holds text that is not JSON"), 1);
    // One unreadable value is not file damage: the database stays in place and the other rows stay
    // usable.
    EXPECT_EQ(log.count("damaged"), 0);
}

// ----- a database that can be read but not written, or not even read -----

std::vector<bool> flagsOn(std::initializer_list<int> pages) {
    // Indexes run from 0 to 64 and are not checked, so a page number outside that range must not
    // be passed.
    std::vector<bool> flags(65, false);
    for (int p : pages) {
        flags[static_cast<std::size_t>(p)] = true;
    }
    return flags;
}

// The store closes on return, so a test can change permissions afterwards with no connection open.
void storeFlags(const ScratchFolder& dir, const std::vector<bool>& flags) {
    auto store = LocalStore::open("s", in(dir));
    store->setBoolList("arrBookMe", flags);
    ASSERT_TRUE(store->flush());
}

struct ReadOnlyCase {
    const char* label;
    // Joined to the test's folder, so "." stands for the folder itself.
    const char* locked;  // the folder itself, or the file in it
};

TEST(LocalStore, WhatCannotBeWrittenIsReadAndWrittenOnTopOfOnceItCanBe) {
    const ReadOnlyCase cases[] = {{"read-only folder", "."}, {"read-only file", "s.sqlite"}};
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder dir;
        storeFlags(dir, flagsOn({2}));
        // The superuser ignores permission bits, so as root the modes set below would block
        // nothing.
        lumivara_test::runUnprivileged({dir.path()}, [&] {
            const auto locked = dir / c.locked;
            // Takes away writing but leaves reading, and the execute bit that a folder needs for
            // its files to be reached.
            lumivara_test::setMode(locked, 0555);
            LogCapture log;
            auto store = LocalStore::open("s", in(dir));
            // Persistent and writable are separate states: here the database is open and readable,
            // yet changes cannot be saved.
            EXPECT_TRUE(store->isPersistent());
            EXPECT_FALSE(store->isWritable());
            EXPECT_EQ(store->getBoolList("arrBookMe"), flagsOn({2})) << "what is stored shows";
            store->setBoolList("arrBookMe", flagsOn({2, 3}));
            EXPECT_FALSE(store->flush());
            EXPECT_FALSE(store->flush());
            EXPECT_EQ(log.count("cannot write"), 1) << "one line, however often it is retried";
            EXPECT_EQ(store->readStoredText("arrBookMe"),
                      engine::encodeStoreJson(StoreValue::fromBools(flagsOn({2}))))
                << "the database still reads as it stands";

            lumivara_test::setMode(locked, 0755);
            // Changes the value once more after the failed flushes, so the flush below must write
            // the newest list and not the one it failed on.
            store->setBoolList("arrBookMe", flagsOn({2, 3, 4}));
            EXPECT_TRUE(store->flush());
            EXPECT_TRUE(store->isWritable());
            store.reset();
            EXPECT_EQ(LocalStore::open("s", in(dir))->getBoolList("arrBookMe"), flagsOn({2, 3, 4}));
        });
    }
}

TEST(LocalStore, AChangeMadeBeforeTheDatabaseCouldBeReadIsMergedNotWrittenOver) {
    ScratchFolder dir;
    {
        auto store = LocalStore::open("s", in(dir));
        store->setBoolList("merged", flagsOn({2}));
        store->set("plain", "on disk");
        ASSERT_TRUE(store->flush());
    }
    lumivara_test::runUnprivileged({dir.path()}, [&] {
        lumivara_test::setMode(dir.path(), 0);  // a card taken out: nothing can be read
        LogCapture log;
        auto store = LocalStore::open("s", in(dir));
        // Combines the lists flag by flag with OR, so {2} on disk and {3} in memory give {2, 3}.
        // It walks the disk's list and indexes the other one alongside, so both need the same
        // length, 65 here.
        store->setMerge("merged", [](const StoreValue& onDisk, const StoreValue& mine) {
            StoreValue::List out = onDisk.asList();
            for (std::size_t i = 0; i < out.size(); ++i) {
                out[i] = out[i].asBool() || mine.asList()[i].asBool();
            }
            return StoreValue(out);
        });
        EXPECT_FALSE(store->isPersistent());
        EXPECT_FALSE(store->hasRead());
        // The key is on disk, but the store has not been able to read it, so it reports the key as
        // absent.
        EXPECT_FALSE(store->has("merged"));
        store->setBoolList("merged", flagsOn({3}));
        store->set("plain", "made blind");
        store->set("new", 1);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.count("cannot open"), 1);

        lumivara_test::setMode(dir.path(), 0755);
        // This flush is also the first successful read. What the database holds has to be compared
        // with the blind changes before anything is written, or the values on disk would be lost.
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(store->hasRead());
        EXPECT_EQ(store->getBoolList("merged"), flagsOn({2, 3}));
        EXPECT_EQ(store->getString("plain"), "on disk") << "a value with no merge is not replaced";
        EXPECT_EQ(store->getNumber("new"), 1.0) << "a key the database lacks is simply added";
        EXPECT_EQ(log.count("merged into what it holds"), 1);
        EXPECT_EQ(log.count("the database's value is kept"), 1);

        // The store now knows the disk's value, so this set is a deliberate replacement. If the
        // merge still ran, page 2 would come back and the result would be {2, 3}.
        store->setBoolList("merged", flagsOn({3}));  // now a change on what was read
        EXPECT_TRUE(store->flush());
        store.reset();
        auto reopened = LocalStore::open("s", in(dir));
        EXPECT_EQ(reopened->getBoolList("merged"), flagsOn({3}));
        EXPECT_EQ(reopened->getString("plain"), "on disk");
        EXPECT_EQ(reopened->getNumber("new"), 1.0);
    });
}

}  // namespace
