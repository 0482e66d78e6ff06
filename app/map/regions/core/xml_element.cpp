/*
 * Builds an element tree from a stream of XML events and searches it by element name. Both the
 * building and the descendant search keep their own stack instead of recursing, so deep nesting in
 * a file costs heap memory and not call stack. The searches return pointers into the tree, which
 * stay valid as long as the tree is neither changed nor destroyed.
 */
#include "map/regions/core/xml_element.h"

#include <algorithm>


namespace orvane::map {

const std::string* findXmlAttribute(const common::XmlAttributes& attributes, std::string_view attributeName) {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return &value;
  }
  return nullptr;
}

XmlElement readXmlElementTree(common::XmlEventSource& source) {
  XmlElement document;
  // The open elements, outermost first; each is appended to its parent when it closes.
  std::vector<XmlElement> open;
  for (;;) {
    switch (source.next()) {
      case common::XmlEventSource::Event::startElement:
        open.push_back({.name = source.name(), .attributes = source.attributes()});
        break;
      case common::XmlEventSource::Event::endElement: {
        // The element is moved out and popped before its parent is looked up, since the parent is
        // then the new top of the stack. This relies on the source sending a start event before
        // each end event.
        XmlElement closed = std::move(open.back());
        open.pop_back();
        (open.empty() ? document : open.back()).children.push_back(std::move(closed));
        break;
      }
      case common::XmlEventSource::Event::characters:
        // Text outside the open elements has no owner and is dropped. Text that arrives in several
        // events is joined.
        if (!open.empty() && common::keepsXmlCharacters(open.back().text.empty(), source.isWhitespace())) {
          open.back().text += source.text();
        }
        break;
      case common::XmlEventSource::Event::endOfDocument:
        return document;
    }
  }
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
  // Children are pushed last to first, so the first child is popped first and the results follow
  // document order.
  for (auto child = element.children.rbegin(); child != element.children.rend(); ++child) pending.push_back(&*child);
  while (!pending.empty()) {
    const XmlElement* next = pending.back();
    pending.pop_back();
    if (next->name == descendantName) found.push_back(next);
    // A match is searched too, so an element nested in another of the same name is also found,
    // after the outer one.
    for (auto child = next->children.rbegin(); child != next->children.rend(); ++child) pending.push_back(&*child);
  }
  return found;
}

}  // namespace orvane::map
