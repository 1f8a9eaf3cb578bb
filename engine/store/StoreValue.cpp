/*
 * Out-of-line parts of the stored value: building a list from plain flags, naming a kind for the
 * log, and checking that a list holds nothing but booleans. What fromBools builds passes
 * isBoolList, even from an empty vector.
 */
#include "engine/store/StoreValue.h"

namespace engine {

StoreValue StoreValue::fromBools(const std::vector<bool>& flags) {
    List list;
    list.reserve(flags.size());
    for (bool flag : flags) {
        // The flag picks the bool constructor, so entries stay booleans rather than becoming
        // numbers.
        list.emplace_back(flag);
    }
    return StoreValue(std::move(list));
}

const char* StoreValue::typeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "bool";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::List:
            return "list";
        case Type::Map:
            return "map";
    }
    return "unknown";
}

bool StoreValue::isBoolList() const {
    if (!isList()) {
        return false;
    }
    for (const StoreValue& entry : asList()) {
        if (!entry.isBool()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
