/*
 * Answers each query by wrapping the stored opaque pointer as a pugixml node again, and hands
 * found elements back as new handles. Nothing is cached here, so the handles depend on the
 * document's tree staying in place.
 */
#include "engine/files/XmlElement.h"

#include <pugixml.hpp>

namespace engine {

namespace {

pugi::xml_node nodeOf(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

}  // namespace

std::string XmlElement::name() const {
    return isNull() ? std::string() : nodeOf(node_).name();
}

// The name is copied because pugixml expects a terminated string, which a string_view need not be.
// A missing attribute and an empty one both give ""; hasAttribute() tells them apart.
std::string XmlElement::attribute(std::string_view attributeName) const {
    if (isNull()) {
        return {};
    }
    return nodeOf(node_).attribute(std::string(attributeName).c_str()).value();
}

bool XmlElement::hasAttribute(std::string_view attributeName) const {
    return !isNull() && !nodeOf(node_).attribute(std::string(attributeName).c_str()).empty();
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (isNull()) {
        return out;
    }
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) {
            out.push_back(XmlElement(c.internal_object()));
        }
    }
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view childName) const {
    std::vector<XmlElement> out;
    if (isNull()) {
        return out;
    }
    std::string wanted(childName);
    for (pugi::xml_node c = nodeOf(node_).child(wanted.c_str()); c;
         c = c.next_sibling(wanted.c_str())) {
        out.push_back(XmlElement(c.internal_object()));
    }
    return out;
}

XmlElement XmlElement::child(std::string_view childName) const {
    if (isNull()) {
        return {};
    }
    pugi::xml_node c = nodeOf(node_).child(std::string(childName).c_str());
    return c ? XmlElement(c.internal_object()) : XmlElement();
}

// Only direct children are visited: for <p>a<b>x</b><![CDATA[c]]></p> the result is "ac", since
// "x" belongs to <b>.
std::string XmlElement::text() const {
    std::string out;
    if (isNull()) {
        return out;
    }
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        }
    }
    return out;
}

}  // namespace engine
