#pragma once
// Reading a line of the content's own text formats (voice scripts, lesson pages): words split
// off the front, names checked to be plain enough for file and symbol names.

#include <string>

namespace contentbuild {

/// `s` without the spaces, tabs and carriage returns at its ends.
std::string trim(const std::string& s);

/// Splits off the first word of `rest`; `rest` keeps what follows, trimmed.
std::string takeWord(std::string& rest);

/// A name made of ASCII letters, digits and '_', 1 to 120 of them: safe as a file name and as a
/// symbol name, on every platform the content ships to.
bool plainName(const std::string& name);

}  // namespace contentbuild
