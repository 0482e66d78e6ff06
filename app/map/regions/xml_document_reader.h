#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "map/regions/core/xml_element.h"

namespace orvane::map {

// A file that is not well-formed XML. The message names the file, the line
// and column, and what was wrong ("trip.gpx: line 3, column 7: Opening and
// ending tag mismatch.").
class XmlDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest element nesting a document may have; deeper files are refused
// rather than risking the stack of whatever walks them.
inline constexpr int kMaxXmlDepth = 256;

// Reads `text` (UTF-8 XML) with a streaming reader into its element tree,
// names by local name. Throws XmlDocumentError naming `sourceName` for
// malformed XML, a document without a root element ("Empty XML document") or
// one nested deeper than kMaxXmlDepth.
XmlElement readXmlDocument(std::string_view sourceName, std::string_view text);

}  // namespace orvane::map
