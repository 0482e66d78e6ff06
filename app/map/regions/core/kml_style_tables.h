#pragma once

#include <map>
#include <string>

#include "map/regions/core/xml_element.h"

namespace orvane::map {

// The shared styles of one KML document: Style elements by id, and the
// "normal" style URL of each StyleMap by the StyleMap's id. The pointers
// refer into the document, which must outlive the tables.
struct KmlStyleTables {
  std::map<std::string, const XmlElement*, std::less<>> styles{};
  std::map<std::string, std::string, std::less<>> styleMaps{};
};

// The style tables of a parsed document (a later entry with the same id
// replaces an earlier one).
KmlStyleTables buildKmlStyleTables(const XmlElement& document);

// The style of a Placemark: its own Style child, else the shared style its
// styleUrl names (through a StyleMap's normal pair when one has that id),
// else none.
const XmlElement* resolveKmlStyle(const XmlElement& placemark, const KmlStyleTables& tables);

}  // namespace orvane::map
