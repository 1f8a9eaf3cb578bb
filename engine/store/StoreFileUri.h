#pragma once
// SQLite URI file names for opening a store database read-only.

#include <string>

namespace engine {

/// `file:` + the percent-encoded path + `?mode=ro`, or `?immutable=1` when `immutable`: the
/// form that reads a database in a folder that cannot be written, where SQLite cannot make the
/// files a write-ahead log needs beside it. Only safe while no one can write the file, which is
/// what an unwritable folder with no log in it means.
std::string readOnlyUri(const std::string& path, bool immutable);

}  // namespace engine
