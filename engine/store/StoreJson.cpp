/*
 * Converts a StoreValue to compact JSON text and back. Writing is a recursive walk that appends to
 * one output string; reading is a recursive-descent parse that moves one offset forward through
 * the text. Each construct's read method starts with the offset on its first character and, on
 * success, leaves it just past the last one, so the callers can chain without looking back. The
 * first failure records the message, and nullopt then passes up through every caller. Only lists
 * and maps recurse, so the depth count passed down the reader bounds its use of the stack.
 */
#include "engine/store/StoreJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/DoubleText.h"
#include "engine/core/JsonString.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void appendNumber(std::string& out, double n) {
    if (!std::isfinite(n)) {
        logLine("store: a number that is not finite has no JSON form; written as null");
        out += "null";
        return;
    }
    // The shortest text that reads back to the same double needs at most 24 characters, as in
    // "-2.2250738585072014e-308", so 32 is enough.
    char buf[32];
    auto [end, ec] = formatDouble(buf, buf + sizeof buf, n);
    // Writing null here keeps the surrounding list or map valid JSON even if the number could not
    // be formatted.
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    // The formatted text has no terminating zero that could be relied on, so it is appended by its
    // end pointer.
    out.append(buf, end);
}

// Appends to `out` without clearing it, which lets nested values build one string: a map holding a
// list under "a" becomes `{"a":[true,null]}`.
void appendValue(std::string& out, const StoreValue& v) {
    switch (v.type()) {
        case StoreValue::Type::Null:
            out += "null";
            break;
        case StoreValue::Type::Bool:
            out += v.asBool() ? "true" : "false";
            break;
        case StoreValue::Type::Number:
            appendNumber(out, v.asNumber());
            break;
        case StoreValue::Type::String:
            appendJsonString(out, v.asString());
            break;
        case StoreValue::Type::List: {
            out += '[';
            // The comma goes before every entry except the first, so an empty list comes out as
            // `[]` and no comma trails.
            bool first = true;
            for (const StoreValue& entry : v.asList()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                appendValue(out, entry);
            }
            out += ']';
            break;
        }
        case StoreValue::Type::Map: {
            out += '{';
            bool first = true;
            for (const auto& [key, entry] : v.asMap()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                appendJsonString(out, key);
                out += ':';
                appendValue(out, entry);
            }
            out += '}';
            break;
        }
    }
}

// A recursive-descent reader over the whole text; every failure records the first error and
// unwinds with nullopt.
class Reader {
  public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    // The end check is what refuses a valid value followed by something else: "1 2" reads the 1,
    // skips the space and fails at offset 2.
    std::optional<StoreValue> readDocument() {
        skipSpace();
        auto value = readValue(0);
        if (!value) {
            return std::nullopt;
        }
        skipSpace();
        if (pos_ != text_.size()) {
            return fail("unexpected text after the value");
        }
        return value;
    }

    const std::string& error() const { return error_; }

  private:
    // Returns nullopt so that one helper serves both the value and the string readers. The
    // innermost failure calls this first, and a later call cannot overwrite its message or offset.
    std::nullopt_t fail(const char* what) {
        if (error_.empty()) {
            error_ = std::string(what) + " at offset " + std::to_string(pos_);
        }
        return std::nullopt;
    }

    // These four characters are the only whitespace JSON allows; isspace would take more, such as
    // a vertical tab.
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Leaves the offset alone on a mismatch. The offset must not be beyond the end of the text, or
    // substr throws; a tail shorter than the word simply compares unequal.
    bool consumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    // Chooses the reader from a single character, which is enough in JSON, so the caller must have
    // skipped whitespace already. `depth` is the number of lists and maps already open around this
    // value.
    std::optional<StoreValue> readValue(int depth) {
        if (pos_ >= text_.size()) {
            return fail("unexpected end of text");
        }
        char c = text_[pos_];
        if (c == 'n') {
            // The in_place form holds a default-built StoreValue, meaning null was read; a bare
            // nullopt would mean failure instead.
            return consumeWord("null") ? std::optional<StoreValue>(std::in_place)
                                       : fail("bad literal");
        }
        if (c == 't') {
            return consumeWord("true") ? std::optional<StoreValue>(std::in_place, true)
                                       : fail("bad literal");
        }
        if (c == 'f') {
            return consumeWord("false") ? std::optional<StoreValue>(std::in_place, false)
                                        : fail("bad literal");
        }
        if (c == '"') {
            auto s = readString();
            if (!s) {
                return std::nullopt;
            }
            return std::optional<StoreValue>(std::in_place, std::move(*s));
        }
        if (c == '[' || c == '{') {
            // The outermost bracket is met at depth 0, so with a limit of 200 the 200th nested
            // bracket is met at depth 199 and accepted, and the 201st is refused.
            if (depth >= kMaxStoreJsonDepth) {
                return fail("nesting too deep");
            }
            return c == '[' ? readList(depth + 1) : readMap(depth + 1);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            return readNumber();
        }
        return fail("unexpected character");
    }

    std::optional<StoreValue> readNumber() {
        // Check the JSON grammar first; from_chars alone would also take "01" or "1.".
        std::size_t start = pos_;
        // Returns how many digits it passed, so that each caller can insist on at least one.
        auto digits = [&] {
            std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                ++pos_;
            }
            return pos_ - from;
        };
        if (text_[pos_] == '-') {
            ++pos_;
        }
        // A leading zero stands alone. For "01" the number ends after the 0, and the leftover 1 is
        // then refused by whoever called for the value.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return fail("bad number");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) {
                return fail("bad number");
            }
        }
        // The sign is optional but a digit is not, so "1e5" and "1e-5" pass while "1e" and "1e+"
        // fail.
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                ++pos_;
            }
            if (digits() == 0) {
                return fail("bad number");
            }
        }
        double n = 0;
        auto [end, ec] = parseDouble(text_.data() + start, text_.data() + pos_, n);
        if (ec == std::errc::result_out_of_range) {
            // Too small for a double reads as the nearest one (0 or a denormal); too large has
            // none, and an infinity could not be written back, so it is refused.
            n = std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
            // For example, 1e-400 comes back as 0 and is kept, while 1e400 comes back as infinity
            // and is refused.
            if (!std::isfinite(n)) {
                return fail("number too large");
            }
        } else if (ec != std::errc() || end != text_.data() + pos_) {
            return fail("bad number");
        }
        return std::optional<StoreValue>(std::in_place, n);
    }

    // The length is checked once up front, so the loop can index freely. A bad digit leaves the
    // offset part way through the four, which does no harm because the callers then give up on the
    // whole text.
    bool readHex4(std::uint32_t& out) {
        if (pos_ + 4 > text_.size()) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            // Each digit pushes the earlier ones up four bits, so "20AC" builds 0x2, 0x20, 0x20A
            // and then 0x20AC.
            out <<= 4;
            if (h >= '0' && h <= '9') {
                out |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                out |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                out |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // Splits the code point into groups of six bits, lowest last, behind a lead byte that tells
    // the length: 0x20AC becomes E2 82 AC. The caller has already refused lone surrogates and
    // joined pairs, so no surrogate is encoded here.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Expects the offset on the opening quote and returns the text with its escapes decoded. Map
    // keys and string values both come through here.
    std::optional<std::string> readString() {
        ++pos_;  // opening quote
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) {
                return fail("unterminated string");
            }
            char c = text_[pos_++];
            if (c == '"') {
                return out;
            }
            // The cast matters where char is signed: without it, the bytes of non-ASCII UTF-8 text
            // would be negative and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("control character in string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) {
                return fail("unterminated string");
            }
            char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!readHex4(cp)) {
                        return fail("bad \\u escape");
                    }
                    // Characters above 0xFFFF are escaped as two halves, high then low, and
                    // neither half means anything alone.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        // The order of these tests counts: the first two move the offset and fill
                        // `low`, which the range check then uses.
                        if (!consumeWord("\\u") || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return fail("unpaired surrogate");
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("unpaired surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
    }

    // `depth` already counts this list, so it is handed to the entries unchanged.
    std::optional<StoreValue> readList(int depth) {
        ++pos_;  // [
        StoreValue::List list;
        skipSpace();
        // The empty list is handled only here. Inside the loop a value must follow, which is why
        // "[1,]" is refused.
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return std::optional<StoreValue>(std::in_place, std::move(list));
        }
        while (true) {
            skipSpace();
            auto entry = readValue(depth);
            if (!entry) {
                return std::nullopt;
            }
            list.push_back(std::move(*entry));
            skipSpace();
            if (pos_ >= text_.size()) {
                return fail("unterminated list");
            }
            char c = text_[pos_++];
            if (c == ']') {
                return std::optional<StoreValue>(std::in_place, std::move(list));
            }
            if (c != ',') {
                // Steps back so that the reported offset is that of the offending character: 3 for
                // "[1 2]".
                --pos_;
                return fail("expected , or ]");
            }
        }
    }

    std::optional<StoreValue> readMap(int depth) {
        ++pos_;  // {
        StoreValue::Map map;
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return std::optional<StoreValue>(std::in_place, std::move(map));
        }
        while (true) {
            skipSpace();
            // Checked on every round, so a comma before the closing brace is refused as well as a
            // key without quotes.
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return fail("expected a key");
            }
            auto key = readString();
            if (!key) {
                return std::nullopt;
            }
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                return fail("expected :");
            }
            ++pos_;
            skipSpace();
            auto entry = readValue(depth);
            if (!entry) {
                return std::nullopt;
            }
            // A repeated key keeps its last value: `{"a":1,"a":2}` gives 2 under "a".
            map.insert_or_assign(std::move(*key), std::move(*entry));
            skipSpace();
            if (pos_ >= text_.size()) {
                return fail("unterminated map");
            }
            char c = text_[pos_++];
            if (c == '}') {
                return std::optional<StoreValue>(std::in_place, std::move(map));
            }
            if (c != ',') {
                --pos_;
                return fail("expected , or }");
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string encodeStoreJson(const StoreValue& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

// `error` is written only on failure, so a caller's string keeps its old content when the text is
// good.
std::optional<StoreValue> decodeStoreJson(std::string_view text, std::string* error) {
    Reader reader(text);
    auto value = reader.readDocument();
    if (!value && error != nullptr) {
        *error = reader.error();
    }
    return value;
}

}  // namespace engine
