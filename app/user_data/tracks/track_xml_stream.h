#pragma once

#include <QXmlStreamReader>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/archive/core/document_reader.h"
#include "common/archive/core/xml_event_source.h"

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
class TrackXmlStream final : public common::XmlEventSource {
 public:
  explicit TrackXmlStream(common::DocumentReader& document);
  ~TrackXmlStream() override;

  Event next() override;
  const std::string& name() const override { return name_; }
  const common::XmlAttributes& attributes() const override { return attributes_; }
  const std::string& text() const override { return text_; }
  bool isWhitespace() const override { return reader_.isWhitespace(); }
  const std::string& qualifiedName() const override { return qualifiedName_; }

 private:
  [[noreturn]] void fail(const QString& why) const;

  std::ptrdiff_t skippedLines_ = 0;  // the blank lines before the first tag
  std::unique_ptr<common::DocumentReader> document_;
  bool documentEnded_ = false;  // all of the document was given to the reader
  QXmlStreamReader reader_{};
  int depth_ = 0;
  bool sawRoot_ = false;
  std::string name_{};
  std::string qualifiedName_{};
  common::XmlAttributes attributes_{};
  std::string text_{};
};

}  // namespace orvane::user_data
