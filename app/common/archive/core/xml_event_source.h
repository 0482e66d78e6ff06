#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvane::common::inline archive {

// Attributes by local name, in the order they were written.
using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// An XML document read front to back, one event at a time, names by local
// name (a namespace prefix such as "gx:" is dropped). Readers that walk it
// keep only what they need, so a large file is never held as a tree. An
// implementation throws for malformed XML, naming the file.
class XmlEventSource {
 public:
  enum class Event { startElement, endElement, characters, endOfDocument };

  virtual ~XmlEventSource() = default;

  // The next event; endOfDocument at the end of the text, which must hold one
  // root element.
  virtual Event next() = 0;
  // For startElement: the element's local name, and its attributes by local
  // name in the order they were written.
  virtual const std::string& name() const = 0;
  // For startElement: the name as written, prefix kept ("gx:Track").
  virtual const std::string& qualifiedName() const = 0;
  virtual const XmlAttributes& attributes() const = 0;
  // For characters: the text (CDATA included, entities resolved), and whether
  // it is only white space.
  virtual const std::string& text() const = 0;
  virtual bool isWhitespace() const = 0;
};

// Whether character data belongs to its element's own text: white space that
// comes before an element's first text is indentation and is kept out (large
// files are mostly that, and every reader trims it anyway).
inline bool keepsXmlCharacters(bool ownTextEmpty, bool isWhitespace) { return !(isWhitespace && ownTextEmpty); }

}  // namespace orvane::common::archive
