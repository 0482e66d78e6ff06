#include "user_data/tracks/track_xml_document.h"

#include <QXmlStreamReader>

#include <vector>

namespace orvane::user_data {

XmlElement readTrackXmlDocument(std::string_view text) {
  QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  const auto fail = [&reader](const QString& why) {
    throw TrackXmlError(QStringLiteral("line %1, column %2: %3")
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber())
                            .arg(why)
                            .toStdString());
  };
  XmlElement root;
  bool haveRoot = false;
  std::vector<XmlElement*> open;
  while (!reader.atEnd()) {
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
        element->name = reader.name().toString().toStdString();
        for (const auto& attribute : reader.attributes()) {
          element->attributes.emplace_back(attribute.name().toString().toStdString(),
                                           attribute.value().toString().toStdString());
        }
        open.push_back(element);
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!open.empty()) open.back()->text += reader.text().toString().toStdString();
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
