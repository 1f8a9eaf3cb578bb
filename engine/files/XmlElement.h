#pragma once
// One element of an XmlDocument: its name, attributes, child elements and text. A small handle,
// cheap to copy, valid while its document lives. A null element (from a child that does not
// exist) answers every question with "nothing", so lookups can be chained without checks:
// `doc.root().child("app").attribute("title")` is "" when there is no such child.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlElement {
  public:
    /// A null element.
    XmlElement() = default;

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return !isNull(); }

    /// The element's name ("" for a null element).
    std::string name() const;
    /// The attribute's value, "" when it is missing.
    std::string attribute(std::string_view attributeName) const;
    bool hasAttribute(std::string_view attributeName) const;

    /// All child elements, in document order (text, comments and the like are skipped).
    std::vector<XmlElement> children() const;
    /// The child elements named `childName`, in document order.
    std::vector<XmlElement> children(std::string_view childName) const;
    /// The first child element named `childName`, or a null element.
    XmlElement child(std::string_view childName) const;

    /// The element's own text: its text and CDATA sections joined, in order, without those of
    /// its child elements. Entities are decoded; a CDATA section is taken as it is.
    std::string text() const;

  private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}

    // The parser's node, kept opaque so that no parser header reaches users of this one.
    void* node_ = nullptr;
};

}  // namespace engine
