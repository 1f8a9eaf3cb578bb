#pragma once
// The text form of a StoreValue on disk: JSON (RFC 8259), written compactly with no spaces.
//
//   null, true, false          as themselves
//   numbers                    shortest text that reads back to the same double ("1", "0.5",
//                              "1e+300"); NaN and infinities have no JSON form and are written
//                              as null, with a log line
//   texts                      in double quotes; `"`, `\` and control characters escaped
//                              (\n, \t, \u001f ...), everything else kept as UTF-8 bytes
//   lists                      [a,b,c]
//   maps                       {"key":value,...} with keys in sorted order
//
// So the bookmark flags are stored as `[false,true,false,...]`, readable with any SQLite tool.
// The reader accepts any valid JSON (spaces, \uXXXX escapes with surrogate pairs) and refuses
// anything else, including nesting deeper than kMaxDepth, so a hand-edited or damaged row can
// never crash the app.

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

namespace engine {

/// Deepest nesting of lists and maps that decodeStoreJson accepts.
constexpr int kMaxStoreJsonDepth = 200;

/// The compact JSON text of `value`.
std::string encodeStoreJson(const StoreValue& value);

/// Reads one JSON value (surrounding whitespace allowed). On malformed text returns nullopt and,
/// when `error` is given, sets it to a short reason with the byte offset.
std::optional<StoreValue> decodeStoreJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
