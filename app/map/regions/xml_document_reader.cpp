#include "map/regions/xml_document_reader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <vector>

namespace orvane::map {
namespace {

[[noreturn]] void fail(std::string_view sourceName, const QXmlStreamReader& reader, const std::string& what) {
  throw XmlDocumentError(std::string(sourceName) + ": line " + std::to_string(reader.lineNumber()) + ", column " +
                         std::to_string(reader.columnNumber()) + ": " + what);
}

}  // namespace

XmlElement readXmlDocument(std::string_view sourceName, std::string_view text) {
  QXmlStreamReader reader(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
  XmlElement document;
  // The open elements, outermost first; each is appended to its parent when it closes.
  std::vector<XmlElement> open;
  bool sawRoot = false;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (static_cast<int>(open.size()) >= kMaxXmlDepth) {
          fail(sourceName, reader, "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
        }
        XmlElement element;
        element.name = reader.name().toUtf8().toStdString();
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
          element.attributes.emplace_back(attribute.name().toUtf8().toStdString(),
                                          attribute.value().toUtf8().toStdString());
        }
        open.push_back(std::move(element));
        sawRoot = true;
        break;
      }
      case QXmlStreamReader::EndElement: {
        XmlElement closed = std::move(open.back());
        open.pop_back();
        (open.empty() ? document : open.back()).children.push_back(std::move(closed));
        break;
      }
      case QXmlStreamReader::Characters:
        // Indentation before an element's first text or child is kept out:
        // large files are mostly that, and every reader trims it anyway.
        if (!open.empty() && !(reader.isWhitespace() && open.back().text.empty())) {
          open.back().text += reader.text().toUtf8().toStdString();
        }
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !sawRoot) {
      throw XmlDocumentError(std::string(sourceName) + ": Empty XML document");
    }
    fail(sourceName, reader, reader.errorString().toStdString());
  }
  if (!sawRoot) throw XmlDocumentError(std::string(sourceName) + ": Empty XML document");
  return document;
}

}  // namespace orvane::map
