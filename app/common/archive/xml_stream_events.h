#pragma once

#include <QXmlStreamReader>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/archive/core/document_reader.h"
#include "common/archive/core/xml_event_source.h"

namespace orvane::common::inline archive {

// Why a document cannot be read, for its reader to word in its own terms.
enum class XmlStreamFault {
  malformed,     // the parser's error (`parserMessage`)
  emptyEnd,      // the text ended before any element
  tooDeep,       // an element nested deeper than the limit
  noRootElement  // the document ended well-formed but without an element
};

// How a document's events are read.
struct XmlStreamRules {
  int maxDepth = 0;
  // Namespace processing off, names taken as written with everything up to
  // the first ":" dropped by hand: a file that uses a prefix it never
  // declares (as many KML writers do with "gx:") still reads.
  bool prefixDroppedByHand = false;
};

// The events of a UTF-8 XML document read with Qt's streaming reader, fed a
// slice at a time as the document's reader gives it (a file, a KMZ entry as
// it unpacks, or a text): memory holds a slice, never the whole document,
// since long texts reach the reader broken up (see XmlTextRunBreaker). A
// document that cannot be read goes to `fail`, which must throw; a failing
// read passes its own error through.
class XmlStreamEvents : public XmlEventSource {
 public:
  struct Failure {
    XmlStreamFault fault;
    std::string parserMessage;
    std::int64_t line = 0;
    std::int64_t column = 0;
  };
  using Fail = std::function<void(const Failure&)>;

  XmlStreamEvents(std::unique_ptr<DocumentReader> document, XmlStreamRules rules, Fail fail);
  ~XmlStreamEvents() override;

  Event next() override;
  const std::string& name() const override { return name_; }
  const std::string& qualifiedName() const override { return qualifiedName_; }
  const XmlAttributes& attributes() const override { return attributes_; }
  const std::string& text() const override { return text_; }
  bool isWhitespace() const override { return reader_.isWhitespace(); }

 private:
  [[noreturn]] void stop(XmlStreamFault fault) const;

  std::unique_ptr<DocumentReader> document_;
  XmlStreamRules rules_;
  Fail fail_;
  bool documentEnded_ = false;  // all of the document was given to the reader
  QXmlStreamReader reader_{};
  int depth_ = 0;
  bool sawRoot_ = false;
  std::string name_{};
  std::string qualifiedName_{};
  XmlAttributes attributes_{};
  std::string text_{};
};

}  // namespace orvane::common::archive
