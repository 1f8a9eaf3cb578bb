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
    result.impl_ = std::make_unique<Impl>();
    // Fragment mode keeps text found outside the root element as nodes of the document, where
    // the check below can see it; in document mode the parser drops such text without a word.
    // The checks of a document (exactly one root element) are done here instead.
    pugi::xml_parse_result parsed = result.impl_->doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed) {
        result.fail(static_cast<std::size_t>(parsed.offset), parsed.description());
        return result;
    }
    auto offsetOf = [](pugi::xml_node node) {
        std::ptrdiff_t at = node.offset_debug();
        return at >= 0 ? static_cast<std::size_t>(at) : std::size_t{0};
    };
    int roots = 0;
    for (pugi::xml_node c = result.impl_->doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            result.fail(offsetOf(c), "text outside the root element");
            return result;
        }
        if (c.type() == pugi::node_element && ++roots == 2) {
            result.fail(offsetOf(c), "more than one root element");
            return result;
        }
    }
    if (roots == 0) {
        result.fail(text.size(), "no root element");
        return result;
    }
    pugi::xml_node owner;
    if (pugi::xml_attribute dup = findDuplicateAttribute(result.impl_->doc, owner)) {
        result.fail(offsetOf(owner), std::string("attribute '") + dup.name() +
                                         "' given twice on <" + owner.name() + ">");
        return result;
    }
    result.ok_ = true;
    return result;
}

}  // namespace engine
