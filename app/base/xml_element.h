#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::base {

// One element of a parsed XML document, by local name: a namespace prefix
// ("gx:", "kml:") is dropped when the document is read, so KML and GPX files
// from any writer match by the plain element names.
struct XmlElement {
  std::string name{};
  // Attributes by local name, in the order they were written.
  std::vector<std::pair<std::string, std::string>> attributes{};
  // The element's own character data (CDATA included), concatenated.
  std::string text{};
  std::vector<XmlElement> children{};
  // The name as written, prefix kept ("kml:Placemark"), where the reader
  // keeps it; empty otherwise.
  std::string qualifiedName{};

  // The value of the attribute with this local name; none when missing.
  const std::string* attribute(std::string_view attributeName) const;
  // The element's own text followed by the text of its descendants in
  // document order: the text a reader sees when it ignores the mark-up.
  std::string textContent() const;
  // The first direct child with that local name, or none.
  const XmlElement* child(std::string_view childName) const;
  // Every descendant (the element itself excluded) with that local name, in
  // document order.
  std::vector<const XmlElement*> descendants(std::string_view descendantName) const;
};

}  // namespace orvane::base
