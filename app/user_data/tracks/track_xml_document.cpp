#include "user_data/tracks/track_xml_document.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/archive/core/xml_text_run_breaker.h"

namespace orvane::user_data {
namespace {

// The name without its prefix: everything up to the first ":" goes, unless
// that ":" opens the name. Prefixes are dropped by hand rather than by
// namespace processing, so a file that uses a prefix it never declares (as
// many KML writers do with "gx:") still reads.
std::string localNameOf(QStringView written) {
  const qsizetype colon = written.indexOf(u':');
  return (colon > 0 ? written.mid(colon + 1) : written).toString().toStdString();
}

constexpr qsizetype kSliceBytes = 1 << 16;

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

XmlElement readTrackXmlDocument(std::string_view text) {
  common::TextDocumentReader document(text);
  return readTrackXmlDocument(document);
}

XmlElement readTrackXmlDocument(common::DocumentReader& source) {
  std::ptrdiff_t skippedLines = 0;
  // Long texts reach the reader broken up, so that it never holds one whole.
  common::XmlTextRunBreaker document(std::make_unique<LeadingBlanksSkipped>(source, skippedLines));
  QXmlStreamReader reader;
  reader.setNamespaceProcessing(false);
  bool ended = false;
  // The next slice of the document into the reader; false at its end.
  const auto feed = [&] {
    QByteArray slice(kSliceBytes, Qt::Uninitialized);
    const std::size_t size = document.read(slice.data(), kSliceBytes);
    if (size == 0) return false;
    slice.truncate(static_cast<qsizetype>(size));
    reader.addData(slice);
    return true;
  };
  const auto fail = [&reader, &skippedLines](const QString& why) {
    throw TrackXmlError(QStringLiteral("line %1, column %2: %3")
                            .arg(reader.lineNumber() + skippedLines)
                            .arg(reader.columnNumber())
                            .arg(why)
                            .toStdString());
  };
  XmlElement root;
  bool haveRoot = false;
  std::vector<XmlElement*> open;
  for (;;) {
    if (reader.atEnd()) {
      // All that was given is read: the next slice, unless there is none.
      if (ended || reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) break;
      if (!feed()) ended = true;
      continue;
    }
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (static_cast<int>(open.size()) >= kMaxTrackXmlDepth) fail(QStringLiteral("Elements nested too deeply."));
        XmlElement* element = nullptr;
        if (open.empty()) {
          element = &root;
          haveRoot = true;
        } else {
          open.back()->children.emplace_back();
          element = &open.back()->children.back();
        }
        element->name = localNameOf(reader.qualifiedName());
        element->qualifiedName = reader.qualifiedName().toString().toStdString();
        for (const auto& attribute : reader.attributes()) {
          element->attributes.emplace_back(localNameOf(attribute.qualifiedName()),
                                           attribute.value().toString().toStdString());
        }
        open.push_back(element);
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        // Indentation before an element's first text is left out: large
        // files are mostly that, and every reader trims it anyway.
        if (!open.empty() && !(reader.isWhitespace() && open.back()->text.empty())) {
          open.back()->text += reader.text().toUtf8().toStdString();
        }
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) fail(reader.errorString());
  if (!haveRoot) throw TrackXmlError("Empty XML document");
  return root;
}

}  // namespace orvane::user_data
