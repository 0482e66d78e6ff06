#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// How the syntax reference shows one line of its text.
enum class ModelSyntaxLineKind {
  gap,      // an empty line: a small vertical gap
  title,    // "Orvane OBJ-EX v2"
  section,  // "## " heading
  entry,    // "### " heading
  code,     // a command form, highlighted and always left to right
  bullet,   // "• " rule
  plain,    // any other text
};

// A line's kind and the text shown for it (the heading without its "## " or
// "### ", the bullet's text after "• ", else the line).
struct ClassifiedSyntaxLine {
  ModelSyntaxLineKind kind = ModelSyntaxLineKind::plain;
  std::string text;
  friend bool operator==(const ClassifiedSyntaxLine&, const ClassifiedSyntaxLine&) = default;
};

// The first rule that fits: empty, the title, "## ", "### ", a code line, a
// bullet, plain text.
ClassifiedSyntaxLine classifyModelSyntaxLine(std::string_view line);

// Whether the line's first word (the text before its first blank, or the
// whole line) is a model script keyword.
bool isModelSyntaxCodeLine(std::string_view line);

enum class ModelSyntaxSpanStyle {
  plain,
  keyword,      // accent, heaviest weight
  placeholder,  // "<...>", "[...]" and numbers
  alternative,  // "OR" and "|"
  comment,      // dim and italic
};

struct ModelSyntaxSpan {
  std::string text;
  ModelSyntaxSpanStyle style = ModelSyntaxSpanStyle::plain;
  friend bool operator==(const ModelSyntaxSpan&, const ModelSyntaxSpan&) = default;
};

// The spans of a code line: a comment starts at a "#" that follows two
// blanks and precedes one; the code before it is scanned for placeholders,
// "[...]", "OR", "|", numbers and words, the text between them plain; the
// comment follows as two plain blanks and the comment span. Concatenated,
// the spans give the line back.
std::vector<ModelSyntaxSpan> highlightModelSyntaxLine(std::string_view line);

}  // namespace orvane::user_data
