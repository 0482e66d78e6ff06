/*
 * Decodes the stored bytes and encodes them again, so that the XML reader gets well-formed UTF-8,
 * then converts the parsed document to shapes.
 */
#include "map/overlays/eclipse/eclipse_kml_reader.h"

#include <QByteArray>
#include <QString>

#include "map/overlays/eclipse/core/eclipse_kml_document.h"
#include "map/regions/xml_document_reader.h"

namespace orvane::map {

EclipseOverlayShapes parseEclipseKml(std::string_view sourceName, std::string_view bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QByteArray utf8 = text.toUtf8();
  // The view borrows from utf8, which therefore has to stay alive during the read.
  const XmlElement document = readXmlDocument(sourceName, std::string_view(utf8.constData(), utf8.size()));
  return eclipseShapesFromKml(document);
}

}  // namespace orvane::map
