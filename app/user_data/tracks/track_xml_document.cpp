/*
 * Builds the element tree from the stream's events, keeping a stack of the elements still open;
 * the text overload wraps its text in a reader and hands over to the other.
 */
#include "user_data/tracks/track_xml_document.h"

#include <vector>

namespace orvane::user_data {

XmlElement readTrackXmlDocument(std::string_view text) {
  common::TextDocumentReader document(text);
  return readTrackXmlDocument(document);
}

XmlElement readTrackXmlDocument(common::DocumentReader& document) {
  TrackXmlStream stream(document);
  XmlElement root;
  // The pointers stay valid because children are added only to the innermost open element: if its
  // list moves when it grows, the siblings moved are closed and off this stack.
  std::vector<XmlElement*> open;
  for (;;) {
    switch (stream.next()) {
      case TrackXmlStream::Event::startElement: {
        XmlElement* element = &root;
        if (!open.empty()) element = &open.back()->children.emplace_back();
        element->name = stream.name();
        element->qualifiedName = stream.qualifiedName();
        element->attributes = stream.attributes();
        open.push_back(element);
        break;
      }
      case TrackXmlStream::Event::endElement:
        open.pop_back();
        break;
      case TrackXmlStream::Event::characters:
        if (!open.empty() && common::keepsXmlCharacters(open.back()->text.empty(), stream.isWhitespace())) {
          open.back()->text += stream.text();
        }
        break;
      case TrackXmlStream::Event::endOfDocument:
        return root;
    }
  }
}

}  // namespace orvane::user_data
