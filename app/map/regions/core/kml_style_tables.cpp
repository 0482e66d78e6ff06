/*
 * Indexes the styles of a parsed KML tree by id, then answers from those tables which Style
 * element a Placemark is drawn with. The tables hold ids as written in the attributes and
 * references as written in the URLs, so number signs are removed at lookup, when "#road" becomes
 * "road".
 */
#include "map/regions/core/kml_style_tables.h"

#include <algorithm>

namespace orvane::map {
namespace {

std::string withoutNumberSigns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
  return text;
}

}  // namespace

KmlStyleTables buildKmlStyleTables(const XmlElement& document) {
  KmlStyleTables tables;
  for (const XmlElement* style : kmlDescendants(document, "Style")) {
    if (const std::string* id = style->attribute("id")) tables.styles[*id] = style;
  }
  for (const XmlElement* styleMap : kmlDescendants(document, "StyleMap")) {
    const std::string* id = styleMap->attribute("id");
    for (const XmlElement& pair : styleMap->children) {
      if (pair.name != "Pair") continue;
      if (readXmlChildText(pair, "key").value_or("") != "normal") continue;
      tables.styleMaps[id ? *id : std::string()] = readXmlChildText(pair, "styleUrl").value_or("");
    }
  }
  return tables;
}

const XmlElement* resolveKmlStyle(const XmlElement& placemark, const KmlStyleTables& tables) {
  std::string reference = withoutNumberSigns(readXmlChildText(placemark, "styleUrl").value_or(""));
  // A StyleMap is followed for one step: its URL is looked up among the styles, not among the
  // StyleMaps again.
  if (const auto mapped = tables.styleMaps.find(reference); mapped != tables.styleMaps.end()) {
    reference = withoutNumberSigns(mapped->second);
  }
  // The Placemark's own Style wins even when its styleUrl names a shared one.
  if (const XmlElement* own = firstKmlChild(&placemark, "Style")) return own;
  const auto shared = tables.styles.find(reference);
  return shared == tables.styles.end() ? nullptr : shared->second;
}

}  // namespace orvane::map
