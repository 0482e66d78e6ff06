/*
 * Turns the stored bytes of a path file into overlay shapes by way of normalised UTF-8 text and an
 * XML tree.
 */
#include "planning/eclipse_overlay/eclipse_kml_reader.h"

#include <QByteArray>
#include <QString>

#include "planning/eclipse_overlay/core/eclipse_kml_document.h"
#include "map/regions/xml_document_reader.h"

namespace orvane::planning {

EclipseOverlayShapes parseEclipseKml(std::string_view sourceName, std::string_view bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QByteArray utf8 = text.toUtf8();
  // The view points into utf8, which therefore has to stay alive until the document is read.
  const map::XmlElement document = map::readXmlDocument(sourceName, std::string_view(utf8.constData(), utf8.size()));
  return eclipseShapesFromKml(document);
}

}  // namespace orvane::planning
