#include "map/regions/core/xml_element.h"

#include <algorithm>

#include "base/text_trim.h"

namespace orvane::map {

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

const XmlElement* firstKmlChild(const XmlElement* element, std::string_view childName) {
  if (element == nullptr) return nullptr;
  const auto found = std::find_if(element->children.begin(), element->children.end(),
                                  [&](const XmlElement& child) { return child.name == childName; });
  return found == element->children.end() ? nullptr : &*found;
}

std::vector<const XmlElement*> kmlDescendants(const XmlElement& element, std::string_view descendantName) {
  std::vector<const XmlElement*> found;
  std::vector<const XmlElement*> pending;
  for (auto child = element.children.rbegin(); child != element.children.rend(); ++child) pending.push_back(&*child);
  while (!pending.empty()) {
    const XmlElement* next = pending.back();
    pending.pop_back();
    if (next->name == descendantName) found.push_back(next);
    for (auto child = next->children.rbegin(); child != next->children.rend(); ++child) pending.push_back(&*child);
  }
  return found;
}

bool hasKmlDescendant(const XmlElement& element, std::initializer_list<std::string_view> names) {
  std::vector<const XmlElement*> pending;
  for (const auto& child : element.children) pending.push_back(&child);
  while (!pending.empty()) {
    const XmlElement* next = pending.back();
    pending.pop_back();
    if (std::find(names.begin(), names.end(), next->name) != names.end()) return true;
    for (const auto& child : next->children) pending.push_back(&child);
  }
  return false;
}

std::optional<std::string> readXmlChildText(const XmlElement& element, std::string_view childName) {
  const XmlElement* child = firstKmlChild(&element, childName);
  if (child == nullptr) return std::nullopt;
  const std::string content = child->textContent();
  const std::string_view trimmed = base::trimmedText(content);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace orvane::map
