/*
 * Puts a blank-skipping reader between the caller's document and the base event stream, and turns
 * the base's failures into TrackXmlError. Reader and failure handler share one line counter: the
 * reader adds the line breaks it drops, and the handler adds them to the parser's line.
 */
#include "user_data/tracks/track_xml_stream.h"

#include <algorithm>
#include <string>
#include <utility>

namespace orvane::user_data {
namespace {

// The caller's document without the blanks it starts with: before the XML
// declaration they would make it an error, and files written by hand or by
// scripts often start with a line break. Counts the lines they held.
class LeadingBlanksSkipped final : public common::DocumentReader {
 public:
  LeadingBlanksSkipped(common::DocumentReader& document, std::shared_ptr<std::ptrdiff_t> skippedLines)
      : document_(document), skippedLines_(std::move(skippedLines)) {}

  // A slice of blanks alone is followed by another read, since answering 0 would mean the end of
  // the document. For "\n\n <gpx>" the counter grows by 2, the five bytes of the tag move to the
  // buffer's front and 5 is returned. Later slices pass unchanged.
  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const std::size_t read = document_.read(buffer, size);
      if (read == 0 || started_) return read;
      const std::string_view bytes(buffer, read);
      const std::size_t start = std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size());
      *skippedLines_ += std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start), '\n');
      if (start == read) continue;
      started_ = true;
      std::copy(buffer + start, buffer + read, buffer);
      return read - start;
    }
  }

 private:
  common::DocumentReader& document_;
  std::shared_ptr<std::ptrdiff_t> skippedLines_;
  bool started_ = false;
};

}  // namespace

// The counter is made here, before the base is constructed, because both arguments given to the
// base need it.
TrackXmlStream::TrackXmlStream(common::DocumentReader& document)
    : TrackXmlStream(document, std::make_shared<std::ptrdiff_t>(0)) {}

TrackXmlStream::TrackXmlStream(common::DocumentReader& document, const std::shared_ptr<std::ptrdiff_t>& skippedLines)
    : XmlStreamEvents(std::make_unique<LeadingBlanksSkipped>(document, skippedLines),
                      {.maxDepth = kMaxTrackXmlDepth, .prefixDroppedByHand = true},
                      [skippedLines](const Failure& failure) {
                        if (failure.fault == common::XmlStreamFault::noRootElement) {
                          throw TrackXmlError("Empty XML document");
                        }
                        const std::string why = failure.fault == common::XmlStreamFault::tooDeep
                                                    ? std::string("Elements nested too deeply.")
                                                    : failure.parserMessage;
                        throw TrackXmlError("line " + std::to_string(failure.line + *skippedLines) + ", column " +
                                            std::to_string(failure.column) + ": " + why);
                      }) {}

}  // namespace orvane::user_data
