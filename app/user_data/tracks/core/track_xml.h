#pragma once

#include "base/xml_element.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::user_data {

using base::XmlElement;

// The trimmed text (all text below it) of the first child with that local
// name; empty when it is absent or blank.
std::string readXmlChildText(const XmlElement& element, std::string_view localName);

}  // namespace orvane::user_data
