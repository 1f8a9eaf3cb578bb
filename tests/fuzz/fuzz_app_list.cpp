// The more-apps list file: parsed as the strip parses it, each row's attributes read.

#include <cstdint>
#include <string_view>

#include "engine/files/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc =
        engine::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc.ok()) {
        return 0;
    }
    std::size_t total = 0;
    for (const engine::XmlElement& row : doc.root().children("app")) {
        for (const char* name : {"logo", "title", "type", "url", "appid"}) {
            total += row.attribute(name).size();
        }
    }
    return total > size * 8 ? 1 : 0;  // attributes come from the text, so never more than it
}
