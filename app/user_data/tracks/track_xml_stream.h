#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>

#include "common/archive/core/document_reader.h"
#include "common/archive/xml_stream_events.h"

namespace orvane::user_data {

// Text that is not well-formed XML; the message is the parser's, with the
// line and column ("line 3, column 7: Opening and ending tag mismatch.").
class TrackXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest nesting a track document may have; deeper files are refused
// rather than risking the stack of whatever walks them.
inline constexpr int kMaxTrackXmlDepth = 256;

// The events of a UTF-8 track document (GPX or KML) read with Qt's
// streaming reader, fed a slice at a time as the document gives it, so that
// memory holds a slice and never the document: long texts reach the reader
// broken up (see XmlTextRunBreaker), and blanks before the first tag are
// skipped. Names are local names: a prefix is dropped by hand rather than by
// namespace processing, so a file that uses a prefix it never declares (as
// many KML writers do with "gx:") still reads. Throws TrackXmlError for
// malformed XML, a text without a root element ("Empty XML document") or one
// nested deeper than kMaxTrackXmlDepth; a failing read passes its
// ImportedDocumentError through. The document must outlive the stream.
class TrackXmlStream final : public common::XmlStreamEvents {
 public:
  explicit TrackXmlStream(common::DocumentReader& document);

 private:
  // `skippedLines` counts the blank lines before the first tag, which the
  // reader that skips them and the error's line number share.
  TrackXmlStream(common::DocumentReader& document, const std::shared_ptr<std::ptrdiff_t>& skippedLines);
};

}  // namespace orvane::user_data
