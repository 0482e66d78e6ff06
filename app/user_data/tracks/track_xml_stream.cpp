#include "user_data/tracks/track_xml_stream.h"

#include <QByteArray>

#include <algorithm>

#include "common/archive/core/xml_text_run_breaker.h"

namespace orvane::user_data {
namespace {

void assignUtf8(std::string& out, QStringView text) {
  const QByteArray utf8 = text.toUtf8();
  out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The name without its prefix: everything up to the first ":" goes, unless
// that ":" opens the name.
void assignLocalName(std::string& out, QStringView written) {
  const qsizetype colon = written.indexOf(u':');
  assignUtf8(out, colon > 0 ? written.mid(colon + 1) : written);
}

constexpr std::size_t kSliceBytes = 1 << 16;

// The caller's document without the blanks it starts with: before the XML
// declaration they would make it an error, and files written by hand or by
// scripts often start with a line break. Counts the lines they held.
class LeadingBlanksSkipped final : public common::DocumentReader {
 public:
  LeadingBlanksSkipped(common::DocumentReader& document, std::ptrdiff_t& skippedLines)
      : document_(document), skippedLines_(skippedLines) {}

  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const std::size_t read = document_.read(buffer, size);
      if (read == 0 || started_) return read;
      const std::string_view bytes(buffer, read);
      const std::size_t start = std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size());
      skippedLines_ += std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start), '\n');
      if (start == read) continue;
      started_ = true;
      std::copy(buffer + start, buffer + read, buffer);
      return read - start;
    }
  }

 private:
  common::DocumentReader& document_;
  std::ptrdiff_t& skippedLines_;
  bool started_ = false;
};

}  // namespace

TrackXmlStream::TrackXmlStream(common::DocumentReader& document)
    // Long texts reach the reader broken up, so that it never holds one whole.
    : document_(std::make_unique<common::XmlTextRunBreaker>(
          std::make_unique<LeadingBlanksSkipped>(document, skippedLines_))) {
  reader_.setNamespaceProcessing(false);
}

TrackXmlStream::~TrackXmlStream() = default;

void TrackXmlStream::fail(const QString& why) const {
  throw TrackXmlError(QStringLiteral("line %1, column %2: %3")
                          .arg(reader_.lineNumber() + skippedLines_)
                          .arg(reader_.columnNumber())
                          .arg(why)
                          .toStdString());
}

common::XmlEventSource::Event TrackXmlStream::next() {
  for (;;) {
    if (reader_.atEnd()) {
      // All that was given is read: the next slice, unless there is none.
      if (documentEnded_ || reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError) break;
      QByteArray slice(static_cast<qsizetype>(kSliceBytes), Qt::Uninitialized);
      const std::size_t size = document_->read(slice.data(), kSliceBytes);
      if (size == 0) {
        documentEnded_ = true;
        continue;
      }
      slice.truncate(static_cast<qsizetype>(size));
      reader_.addData(slice);
      continue;
    }
    switch (reader_.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (depth_ >= kMaxTrackXmlDepth) fail(QStringLiteral("Elements nested too deeply."));
        ++depth_;
        sawRoot_ = true;
        assignLocalName(name_, reader_.qualifiedName());
        assignUtf8(qualifiedName_, reader_.qualifiedName());
        const QXmlStreamAttributes attributes = reader_.attributes();
        attributes_.resize(static_cast<std::size_t>(attributes.size()));
        for (qsizetype i = 0; i < attributes.size(); ++i) {
          assignLocalName(attributes_[static_cast<std::size_t>(i)].first, attributes[i].qualifiedName());
          assignUtf8(attributes_[static_cast<std::size_t>(i)].second, attributes[i].value());
        }
        return Event::startElement;
      }
      case QXmlStreamReader::EndElement:
        --depth_;
        return Event::endElement;
      case QXmlStreamReader::Characters:
        assignUtf8(text_, reader_.text());
        return Event::characters;
      default:
        break;
    }
  }
  if (reader_.hasError()) fail(reader_.errorString());
  if (!sawRoot_) throw TrackXmlError("Empty XML document");
  return Event::endOfDocument;
}

}  // namespace orvane::user_data
