#include "base/xml_element.h"

namespace orvane::base {

const std::string* XmlElement::attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return &value;
  }
  return nullptr;
}

std::string XmlElement::textContent() const {
  std::string result = text;
  // Depth-first without recursion: documents may nest deeply.
  std::vector<const XmlElement*> pending;
  for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&*child);
  while (!pending.empty()) {
    const XmlElement* next = pending.back();
    pending.pop_back();
    result += next->text;
    for (auto child = next->children.rbegin(); child != next->children.rend(); ++child) pending.push_back(&*child);
  }
  return result;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
  for (const auto& element : children) {
    if (element.name == childName) return &element;
  }
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::descendants(std::string_view descendantName) const {
  std::vector<const XmlElement*> found;
  std::vector<const XmlElement*> pending;
  for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&*it);
  while (!pending.empty()) {
    const XmlElement* element = pending.back();
    pending.pop_back();
    if (element->name == descendantName) found.push_back(element);
    for (auto it = element->children.rbegin(); it != element->children.rend(); ++it) pending.push_back(&*it);
  }
  return found;
}

}  // namespace orvane::base
