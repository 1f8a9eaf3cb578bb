// The store's value decoder, with the round trip: whatever it accepts encodes to a text that
// decodes to the same value and encodes to the same text again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/StoreJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = engine::decodeStoreJson(text);
    if (!value) {
        return 0;
    }
    const std::string encoded = engine::encodeStoreJson(*value);
    const auto again = engine::decodeStoreJson(encoded);
    if (!again || !(*again == *value) || engine::encodeStoreJson(*again) != encoded) {
        std::abort();
    }
    return 0;
}
