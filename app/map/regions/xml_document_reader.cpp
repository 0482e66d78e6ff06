/*
 * Pulls the text through an XmlStreamSource and returns the element tree built from its events.
 */
#include "map/regions/xml_document_reader.h"

#include "map/regions/xml_stream_source.h"

namespace orvane::map {

XmlElement readXmlDocument(std::string_view sourceName, std::string_view text) {
  XmlStreamSource source(sourceName, text);
  return readXmlElementTree(source);
}

}  // namespace orvane::map
