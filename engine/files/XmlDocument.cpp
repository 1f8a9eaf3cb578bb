#include "engine/files/XmlDocument.h"

#include <pugixml.hpp>

#include <set>

namespace engine {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlElement XmlDocument::root() const {
    if (!ok_ || !impl_) {
        return {};
    }
    pugi::xml_node root = impl_->doc.document_element();
    return root ? XmlElement(root.internal_object()) : XmlElement();
}

void XmlDocument::fail(std::size_t offset, const std::string& what) {
    impl_.reset();
    ok_ = false;
    errorOffset_ = offset;
    error_ = "XML parse error at offset " + std::to_string(offset) + ": " + what;
}

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The first attribute given twice on any element, searched depth first; null when none.
pugi::xml_attribute findDuplicateAttribute(pugi::xml_node node, pugi::xml_node& owner) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) {
            continue;
        }
        std::set<std::string> seen;
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
            if (!seen.insert(a.name()).second) {
                owner = c;
                return a;
            }
        }
        pugi::xml_attribute inner = findDuplicateAttribute(c, owner);
        if (inner) {
            return inner;
        }
    }
    return {};
}

}  // namespace

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument result;
    std::size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        start = 3;
    }
    // The parser drops text outside the root element without complaint; it is not well-formed,
    // so look for it here. Markup starts at the first '<' and ends at the last '>'.
    std::size_t first = start;
    while (first < text.size() && isXmlSpace(text[first])) {
        ++first;
    }
    if (first < text.size() && text[first] != '<') {
        result.fail(first, "text before the root element");
        return result;
    }
    std::size_t last = text.find_last_of('>');
    if (last != std::string_view::npos) {
        for (std::size_t i = last + 1; i < text.size(); ++i) {
            if (!isXmlSpace(text[i])) {
                result.fail(i, "text after the root element");
                return result;
            }
        }
    }

    result.impl_ = std::make_unique<Impl>();
    pugi::xml_parse_result parsed = result.impl_->doc.load_buffer(
        text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        result.fail(static_cast<std::size_t>(parsed.offset), parsed.description());
        return result;
    }
    int roots = 0;
    for (pugi::xml_node c = result.impl_->doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && ++roots == 2) {
            std::ptrdiff_t at = c.offset_debug();
            result.fail(at >= 0 ? static_cast<std::size_t>(at) : 0, "more than one root element");
            return result;
        }
    }
    pugi::xml_node owner;
    if (pugi::xml_attribute dup = findDuplicateAttribute(result.impl_->doc, owner)) {
        std::ptrdiff_t at = owner.offset_debug();
        result.fail(
            at >= 0 ? static_cast<std::size_t>(at) : 0,
            std::string("attribute '") + dup.name() + "' given twice on <" + owner.name() + ">");
        return result;
    }
    result.ok_ = true;
    return result;
}

}  // namespace engine
