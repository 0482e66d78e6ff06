#pragma once

#include <stdexcept>
#include <string_view>

#include "common/archive/core/document_reader.h"
#include "user_data/tracks/core/track_xml.h"

namespace orvane::user_data {

// Text that is not well-formed XML; the message is the parser's, with the
// line and column ("line 3, column 7: Opening and ending tag mismatch.").
class TrackXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest nesting a track document may have; deeper files are refused
// rather than risking the stack of whatever copies or frees the tree.
inline constexpr int kMaxTrackXmlDepth = 256;

// The root element of a UTF-8 XML text, names by local name. Throws
// TrackXmlError for malformed XML, a text without a root element or one
// nested deeper than kMaxTrackXmlDepth.
XmlElement readTrackXmlDocument(std::string_view text);
// As above, for a document read a slice at a time as it comes, so that only
// the tree is held; a failing read passes its ImportedDocumentError through.
XmlElement readTrackXmlDocument(common::DocumentReader& document);

}  // namespace orvane::user_data
