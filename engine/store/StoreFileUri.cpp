#include "engine/store/StoreFileUri.h"

namespace engine {

std::string readOnlyUri(const std::string& path, bool immutable) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        // '?' and '#' end the path in a URI and '%' starts an escape; control bytes are escaped
        // so that no name can smuggle in a parameter.
        if (c == '?' || c == '#' || c == '%' || u < 0x20 || u == 0x7f) {
            uri += '%';
            uri += hex[u >> 4];
            uri += hex[u & 0xf];
        } else {
            uri += c;
        }
    }
    uri += immutable ? "?immutable=1" : "?mode=ro";
    return uri;
}

}  // namespace engine
