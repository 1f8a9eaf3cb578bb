/*
 * Stands between the stored form of the bookmark flags and the list the app works with. Both
 * loading and merging go through reconcile, so stored data of the wrong shape is handled by one
 * set of rules. openStore registers the merge with the store it returns.
 */
#include "app/timeline/book/BookmarkRecord.h"

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "engine/core/Log.h"

namespace lumivara::bookmarks {

LoadedFlags reconcile(const std::optional<engine::StoreValue>& stored, std::size_t length) {
    LoadedFlags out;
    // Filled before any check, so the early returns below already carry a full list of false.
    out.flags.assign(length, false);
    if (!stored) {
        out.mustSave = true;
        return out;
    }
    if (!stored->isList()) {
        engine::logLine(std::string("bookmarks: the stored ") + kKey + " is a " +
                        engine::StoreValue::typeName(stored->type()) +
                        ", not a list of flags; starting without bookmarks");
        out.mustSave = true;
        return out;
    }
    const engine::StoreValue::List& list = stored->asList();
    std::size_t others = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].isBool()) {
            ++others;
        } else if (i < length) {
            out.flags[i] = list[i].asBool();
        }
    }
    if (others > 0) {
        engine::logLine(std::string("bookmarks: ") + std::to_string(others) + " of the " +
                        std::to_string(list.size()) + " stored " + kKey +
                        " entries are not true or false; they read as not bookmarked");
    }
    // For length 5, a stored [false, true, 7, true] reads as false, true, false, true, false.
    // Either the odd entry or the length of 4 is enough to ask for a save.
    out.mustSave = others > 0 || list.size() != length;
    return out;
}

engine::StoreValue mergeUnread(const engine::StoreValue& onDisk, const engine::StoreValue& mine) {
    if (!mine.isBoolList()) {
        return onDisk;
    }
    const engine::StoreValue::List& added = mine.asList();
    std::vector<bool> flags = reconcile(onDisk, added.size()).flags;
    for (std::size_t i = 0; i < added.size(); ++i) {
        // A flag set on either side survives: [false, true, false] on disk with [false, false,
        // true] in memory gives [false, true, true].
        flags[i] = flags[i] || added[i].asBool();
    }
    return engine::StoreValue::fromBools(flags);
}

std::shared_ptr<engine::LocalStore> openStore() {
    engine::LocalStoreOptions options;
    options.folder = AppServices::current().storeDir;
    std::shared_ptr<engine::LocalStore> store =
        engine::LocalStore::open(Constants::SHARED_OBJ_NAME, options);
    if (store) {
        // Registered before the store is handed out, so no caller can write flags without the
        // merge in place.
        store->setMerge(kKey, mergeUnread);
    }
    return store;
}

std::optional<std::string> storedText() {
    if (Lumivara::so_Bookmark) {
        return Lumivara::so_Bookmark->readStoredText(kKey);
    }
    std::shared_ptr<engine::LocalStore> store = openStore();
    return store ? store->readStoredText(kKey) : std::nullopt;
}

}  // namespace lumivara::bookmarks
