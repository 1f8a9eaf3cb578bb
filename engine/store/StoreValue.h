#pragma once
// A value kept in the local store: null, a boolean, a number, a text, a list of values or a map
// from texts to values. It is the shape of anything the app puts under a key, e.g. the 65
// bookmark flags as a list of booleans. Values compare by content, so `a == b` tells whether a
// key's value really changed.

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class StoreValue {
  public:
    using List = std::vector<StoreValue>;
    /// Keys are kept sorted, so a map always encodes to the same text.
    using Map = std::map<std::string, StoreValue>;

    enum class Type { Null, Bool, Number, String, List, Map };

    /// Null.
    StoreValue() = default;
    StoreValue(std::nullptr_t) {}
    StoreValue(bool b) : data_(b) {}
    /// Every number is a double (integers up to 2^53 are exact).
    StoreValue(double n) : data_(n) {}
    StoreValue(int n) : data_(static_cast<double>(n)) {}
    StoreValue(std::string s) : data_(std::move(s)) {}
    StoreValue(const char* s) : data_(std::string(s)) {}
    StoreValue(List list) : data_(std::move(list)) {}
    StoreValue(Map map) : data_(std::move(map)) {}

    /// A list of booleans, the commonest value the app stores.
    static StoreValue fromBools(const std::vector<bool>& flags);

    Type type() const { return static_cast<Type>(data_.index()); }
    /// The type's name as the debug log writes it: "null", "bool", "number", "string", "list",
    /// "map".
    static const char* typeName(Type type);

    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }

    /// The content; each may only be called when the value has that type (check first).
    bool asBool() const { return std::get<bool>(data_); }
    double asNumber() const { return std::get<double>(data_); }
    const std::string& asString() const { return std::get<std::string>(data_); }
    const List& asList() const { return std::get<List>(data_); }
    const Map& asMap() const { return std::get<Map>(data_); }

    /// True when this is a list whose every entry is a boolean (an empty list counts).
    bool isBoolList() const;

    bool operator==(const StoreValue& other) const { return data_ == other.data_; }
    bool operator!=(const StoreValue& other) const { return !(*this == other); }

  private:
    // The order of the alternatives follows Type.
    std::variant<std::nullptr_t, bool, double, std::string, List, Map> data_;
};

}  // namespace engine
