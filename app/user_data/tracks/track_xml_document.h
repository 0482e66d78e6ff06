#pragma once

#include <string_view>

#include "common/archive/core/document_reader.h"
#include "user_data/tracks/core/track_xml.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::user_data {

// The root element of a UTF-8 XML text, names by local name. Throws
// TrackXmlError for malformed XML, a text without a root element or one
// nested deeper than kMaxTrackXmlDepth.
XmlElement readTrackXmlDocument(std::string_view text);
// As above, for a document read a slice at a time as it comes, so that only
// the tree is held; a failing read passes its ImportedDocumentError through.
XmlElement readTrackXmlDocument(common::DocumentReader& document);

}  // namespace orvane::user_data
