#pragma once

#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <string_view>

#include "common/archive/core/xml_event_source.h"
#include "common/archive/imported_document.h"

namespace orvane::map {

// The events of a UTF-8 XML document read with Qt's streaming reader, fed a
// slice at a time as the document's reader gives it (a file, a KMZ entry as
// it unpacks, or a text): memory holds a slice, never the whole document,
// since long texts reach the reader broken up (see XmlTextRunBreaker).
// Throws XmlDocumentError naming `sourceName` for malformed XML, a document
// without a root element ("Empty XML document") or one nested deeper than
// kMaxXmlDepth; a failing read passes its ImportedDocumentError through.
class XmlStreamSource final : public common::XmlEventSource {
 public:
  XmlStreamSource(std::string_view sourceName, std::unique_ptr<common::DocumentReader> document);
  // `text` must outlive the source.
  XmlStreamSource(std::string_view sourceName, std::string_view text);

  Event next() override;
  const std::string& name() const override { return name_; }
  const std::string& qualifiedName() const override { return qualifiedName_; }
  const common::XmlAttributes& attributes() const override { return attributes_; }
  const std::string& text() const override { return characters_; }
  bool isWhitespace() const override { return reader_.isWhitespace(); }

 private:
  [[noreturn]] void fail(const std::string& what) const;

  std::string sourceName_;
  std::unique_ptr<common::DocumentReader> document_;
  bool documentEnded_ = false;  // all of the document was given to the reader
  QXmlStreamReader reader_{};
  int depth_ = 0;
  bool sawRoot_ = false;
  std::string name_{};
  std::string qualifiedName_{};
  common::XmlAttributes attributes_{};
  std::string characters_{};
};

}  // namespace orvane::map
