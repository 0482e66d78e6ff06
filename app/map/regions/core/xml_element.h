#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/xml_element.h"
#include "common/archive/core/xml_event_source.h"

namespace orvane::map {

// One element of a parsed XML document (see base/xml_element.h). The
// document itself is an element with an empty name whose children are the
// top-level elements (one root element in a well-formed file), so a search
// over the document also meets the root.
using base::XmlElement;

// The value of the attribute with this local name; none when missing.
const std::string* findXmlAttribute(const common::XmlAttributes& attributes, std::string_view attributeName);

// The whole document of `source` as a tree: the document element (see
// XmlElement) with every element and its own text.
XmlElement readXmlElementTree(common::XmlEventSource& source);

// The first direct child element with that local name, or none.
const XmlElement* firstKmlChild(const XmlElement* element, std::string_view childName);

// Every descendant element (the element itself excluded) with that local
// name, in document order.
std::vector<const XmlElement*> kmlDescendants(const XmlElement& element, std::string_view descendantName);


}  // namespace orvane::map
