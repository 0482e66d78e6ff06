#include "map/regions/xml_stream_source.h"

#include <QByteArray>

#include "common/archive/core/xml_text_run_breaker.h"
#include "map/regions/xml_document_reader.h"

namespace orvane::map {
namespace {

void assignUtf8(std::string& out, QStringView text) {
  const QByteArray utf8 = text.toUtf8();
  out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

constexpr std::size_t kSliceBytes = 1 << 16;

}  // namespace

XmlStreamSource::XmlStreamSource(std::string_view sourceName, std::unique_ptr<common::DocumentReader> document)
    : sourceName_(sourceName), document_(std::make_unique<common::XmlTextRunBreaker>(std::move(document))) {}

XmlStreamSource::XmlStreamSource(std::string_view sourceName, std::string_view text)
    : XmlStreamSource(sourceName, std::make_unique<common::TextDocumentReader>(text)) {}

void XmlStreamSource::fail(const std::string& what) const {
  throw XmlDocumentError(sourceName_ + ": line " + std::to_string(reader_.lineNumber()) + ", column " +
                         std::to_string(reader_.columnNumber()) + ": " + what);
}

common::XmlEventSource::Event XmlStreamSource::next() {
  for (;;) {
    if (reader_.atEnd()) {
      // The reader has read all it was given: the next slice, unless that was all.
      if (reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError || documentEnded_) break;
      QByteArray slice(static_cast<qsizetype>(kSliceBytes), Qt::Uninitialized);
      const std::size_t size = document_->read(slice.data(), kSliceBytes);
      if (size == 0) {
        documentEnded_ = true;
        break;
      }
      slice.truncate(static_cast<qsizetype>(size));
      reader_.addData(slice);
      continue;
    }
    switch (reader_.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (depth_ >= kMaxXmlDepth) fail("elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
        ++depth_;
        sawRoot_ = true;
        assignUtf8(name_, reader_.name());
        assignUtf8(qualifiedName_, reader_.qualifiedName());
        const QXmlStreamAttributes attributes = reader_.attributes();
        attributes_.resize(static_cast<std::size_t>(attributes.size()));
        for (qsizetype i = 0; i < attributes.size(); ++i) {
          assignUtf8(attributes_[static_cast<std::size_t>(i)].first, attributes[i].name());
          assignUtf8(attributes_[static_cast<std::size_t>(i)].second, attributes[i].value());
        }
        return Event::startElement;
      }
      case QXmlStreamReader::EndElement:
        --depth_;
        return Event::endElement;
      case QXmlStreamReader::Characters:
        assignUtf8(characters_, reader_.text());
        return Event::characters;
      default:
        break;
    }
  }
  if (reader_.hasError()) {
    if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !sawRoot_) {
      throw XmlDocumentError(sourceName_ + ": Empty XML document");
    }
    fail(reader_.errorString().toStdString());
  }
  if (!sawRoot_) throw XmlDocumentError(sourceName_ + ": Empty XML document");
  return Event::endOfDocument;
}

}  // namespace orvane::map
