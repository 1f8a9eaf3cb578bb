#pragma once
// Reading what can still be read from a damaged store database, before it is set aside.
//
// A damaged page stops a plain scan of the table at the first row it holds, so the rows are read
// four ways: by row id upwards and downwards, skipping ahead past a row id that cannot be read,
// and by key through the primary-key index upwards and downwards, each key then looked up on its
// own. Whatever any of them reads is kept. A key seen in the index whose value cannot be read,
// or is not JSON, is reported as lost by name. The file is only ever opened read-only.

#include <map>
#include <string>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

struct SalvagedEntries {
    std::map<std::string, StoreValue> entries;
    /// Keys known to have been in the file whose values could not be read back.
    std::vector<std::string> lostKeys;
    /// False when some part of the table could not be read at all, so that rows may be missing
    /// that no key names.
    bool complete = true;
};

/// Reads the `entries` table of the database at `path` as far as it can be read.
SalvagedEntries salvageStoreEntries(const std::string& path);

}  // namespace engine
