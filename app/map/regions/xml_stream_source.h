#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/archive/core/document_reader.h"
#include "common/archive/xml_stream_events.h"

namespace orvane::map {

// The events of a UTF-8 XML document (see XmlStreamEvents), names by local
// name under namespace processing. Throws XmlDocumentError naming
// `sourceName` for malformed XML, a document without a root element ("Empty
// XML document") or one nested deeper than kMaxXmlDepth; a failing read
// passes its ImportedDocumentError through.
class XmlStreamSource final : public common::XmlStreamEvents {
 public:
  XmlStreamSource(std::string_view sourceName, std::unique_ptr<common::DocumentReader> document);
  // `text` must outlive the source.
  XmlStreamSource(std::string_view sourceName, std::string_view text);
};

}  // namespace orvane::map
