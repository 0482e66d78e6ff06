#include "user_data/tracks/track_xml_document.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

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

}  // namespace

XmlElement readTrackXmlDocument(std::string_view text) {
  // Blanks before the XML declaration would make it an error; files written
  // by hand or by scripts often start with a line break.
  const auto start = std::min(text.find_first_not_of(" \t\r\n"), text.size());
  const auto skippedLines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n');
  text.remove_prefix(start);
  QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  reader.setNamespaceProcessing(false);
  const auto fail = [&reader, skippedLines](const QString& why) {
    throw TrackXmlError(QStringLiteral("line %1, column %2: %3")
                            .arg(reader.lineNumber() + skippedLines)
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
