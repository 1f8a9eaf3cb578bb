#pragma once
// A parsed XML document: UTF-8 text with or without a byte-order mark, CDATA sections, a root
// element of any name. A document that is not well-formed (mismatched or unclosed tags, bad
// syntax, no root element or more than one, text outside the root, an attribute given twice)
// leaves no tree at all: the document is empty and error() says what is wrong and at which byte
// offset. Entities other than the five predefined ones and character references are kept as
// written, and a document type declaration is skipped, so no document can make the parser expand
// entities or fetch anything.
//
// The parser behind it (pugixml) stays inside the engine: this header and XmlElement.h are all
// that the app sees.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/files/XmlElement.h"

namespace engine {

class XmlDocument {
  public:
    /// An empty document (no root, no error).
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    /// Parses `text`. Check ok() on the result.
    static XmlDocument parse(std::string_view text);

    /// True when the last parse succeeded.
    bool ok() const { return ok_; }
    /// "" after success; otherwise e.g. "XML parse error at offset 42: Start-end tags mismatch".
    const std::string& error() const { return error_; }
    /// Byte offset in the text where the error was found.
    std::size_t errorOffset() const { return errorOffset_; }

    /// The root element; a null element when the document is empty or failed to parse.
    XmlElement root() const;

  private:
    struct Impl;
    void fail(std::size_t offset, const std::string& what);

    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    std::string error_;
    std::size_t errorOffset_ = 0;
};

}  // namespace engine
