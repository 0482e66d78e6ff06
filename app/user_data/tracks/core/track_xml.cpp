/*
 * Looks up a child element and copies its trimmed text into a string the caller owns.
 */
#include "user_data/tracks/core/track_xml.h"

#include "base/text_trim.h"

namespace orvane::user_data {

std::string readXmlChildText(const XmlElement& element, std::string_view localName) {
  const XmlElement* found = element.child(localName);
  return found ? std::string(base::trimmedText(found->textContent())) : std::string();
}

}  // namespace orvane::user_data
