#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/archive/core/document_reader.h"

namespace orvane::common::inline archive {

// A streaming XML reader holds a text node whole before it reports it, so a
// document with one long text (a path of a million coordinates, or a bomb of
// blanks) would be held whole after all. This reader passes an XML document
// through and breaks each long run of character data with an empty comment
// ("<!---->"), which XML readers skip and the text readers join across:
// before a line break once the run is kRunBytes long, or before a blank once
// its line is that long too. Nothing is inserted inside markup (tags,
// comments, CDATA, processing instructions, declarations); an insertion never
// splits a character or a reference, and lines keep their numbers (columns
// move only after a blank break of a line longer than kRunBytes). Blanks
// before the document's first markup are broken too: a comment there is no
// more out of place before an XML declaration than they are.
class XmlTextRunBreaker final : public DocumentReader {
 public:
  static constexpr std::size_t kRunBytes = std::size_t{1} << 16;

  explicit XmlTextRunBreaker(std::unique_ptr<DocumentReader> document) : document_(std::move(document)) {}
  std::size_t read(char* buffer, std::size_t size) override;

 private:
  enum class State { text, markupStart, bang, comment, cdata, instruction, tag, declaration };

  // Appends `byte` to out_, with a break before it where one is due.
  void pass(char byte);
  void enterMarkup(char byte);

  std::unique_ptr<DocumentReader> document_;
  std::string out_{};      // passed bytes not yet read
  std::size_t outAt_ = 0;  // of out_, read so far
  State state_ = State::text;
  std::string opening_{};  // the bytes after "<!" while they may open a comment or CDATA
  char quote_ = 0;         // the quote a tag or declaration is inside, or 0
  int depth_ = 0;          // of a declaration's "[" subset
  std::size_t tail_ = 0;   // how much of a closing "-->", "]]>" or "?>" was seen
  std::size_t run_ = 0;    // bytes of character data since markup or the last break
  std::size_t line_ = 0;   // bytes of character data since a line break or markup
};

}  // namespace orvane::common::archive
