#pragma once

#include <QXmlStreamReader>

#include <string>
#include <string_view>

#include "map/regions/core/xml_event_source.h"

namespace orvane::map {

// The events of a UTF-8 XML text read with Qt's streaming reader, fed a
// slice at a time: given the whole text at once, the reader would first hold
// all of it decoded, twice its size again. Throws XmlDocumentError naming `sourceName` for malformed
// XML, a document without a root element ("Empty XML document") or one
// nested deeper than kMaxXmlDepth.
class XmlStreamSource final : public XmlEventSource {
 public:
  // `text` must outlive the source.
  XmlStreamSource(std::string_view sourceName, std::string_view text);

  Event next() override;
  const std::string& name() const override { return name_; }
  const XmlAttributes& attributes() const override { return attributes_; }
  const std::string& text() const override { return characters_; }
  bool isWhitespace() const override { return reader_.isWhitespace(); }

 private:
  [[noreturn]] void fail(const std::string& what) const;

  std::string sourceName_;
  std::string_view text_;
  std::size_t fed_ = 0;  // bytes of text_ given to the reader so far
  QXmlStreamReader reader_{};
  int depth_ = 0;
  bool sawRoot_ = false;
  std::string name_{};
  XmlAttributes attributes_{};
  std::string characters_{};
};

}  // namespace orvane::map
