#include "common/archive/xml_stream_events.h"

#include <QByteArray>

#include <stdexcept>
#include <utility>

#include "common/archive/core/xml_text_run_breaker.h"

namespace orvane::common::inline archive {
namespace {

constexpr std::size_t kSliceBytes = 1 << 16;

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

}  // namespace

XmlStreamEvents::XmlStreamEvents(std::unique_ptr<DocumentReader> document, XmlStreamRules rules, Fail fail)
    : document_(std::make_unique<XmlTextRunBreaker>(std::move(document))), rules_(rules), fail_(std::move(fail)) {
  reader_.setNamespaceProcessing(!rules_.prefixDroppedByHand);
}

XmlStreamEvents::~XmlStreamEvents() = default;

void XmlStreamEvents::stop(XmlStreamFault fault) const {
  fail_({.fault = fault,
         .parserMessage = reader_.errorString().toStdString(),
         .line = reader_.lineNumber(),
         .column = reader_.columnNumber()});
  throw std::logic_error("an XML stream's failure handler returned");
}

XmlEventSource::Event XmlStreamEvents::next() {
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
        if (depth_ >= rules_.maxDepth) stop(XmlStreamFault::tooDeep);
        ++depth_;
        sawRoot_ = true;
        const QXmlStreamAttributes attributes = reader_.attributes();
        attributes_.resize(static_cast<std::size_t>(attributes.size()));
        if (rules_.prefixDroppedByHand) {
          assignLocalName(name_, reader_.qualifiedName());
          for (qsizetype i = 0; i < attributes.size(); ++i) {
            assignLocalName(attributes_[static_cast<std::size_t>(i)].first, attributes[i].qualifiedName());
          }
        } else {
          assignUtf8(name_, reader_.name());
          for (qsizetype i = 0; i < attributes.size(); ++i) {
            assignUtf8(attributes_[static_cast<std::size_t>(i)].first, attributes[i].name());
          }
        }
        assignUtf8(qualifiedName_, reader_.qualifiedName());
        for (qsizetype i = 0; i < attributes.size(); ++i) {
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
  if (reader_.hasError()) {
    stop(reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !sawRoot_ ? XmlStreamFault::emptyEnd
                                                                                      : XmlStreamFault::malformed);
  }
  if (!sawRoot_) stop(XmlStreamFault::noRootElement);
  return Event::endOfDocument;
}

}  // namespace orvane::common::archive
