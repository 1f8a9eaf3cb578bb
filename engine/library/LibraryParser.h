#pragma once
// Reads the text form of the symbol library. The format is described in docs/LIBRARY_FORMAT.md.

#include <string>
#include <string_view>
#include <vector>

#include "engine/library/SymbolDef.h"

namespace engine {

/// Parses one library file. Every fault is appended to `errors` as
/// "FILE:LINE: symbol NAME: fault"; symbols with faults are still returned so that later checks
/// can report more than the first problem.
std::vector<SymbolDef> parseLibraryText(std::string_view text, const std::string& fileName,
                                        std::vector<std::string>& errors);

/// Everything one file defines: its symbols and its extensions of other files' symbols.
struct LibraryFileDefs {
    std::vector<SymbolDef> symbols;
    std::vector<SymbolExtension> extensions;
};
LibraryFileDefs parseLibraryFile(std::string_view text, const std::string& fileName,
                                 std::vector<std::string>& errors);

}  // namespace engine
