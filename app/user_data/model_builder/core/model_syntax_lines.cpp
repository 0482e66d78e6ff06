/*
 * Sorts the lines of the syntax reference into kinds and cuts code lines into styled spans. Both
 * steps ask isModelScriptKeyword: the classifier with a line's first word, the highlighter with
 * each token it finds. The classifier returns a heading or bullet without its marker, while the
 * highlighter keeps every character.
 */
#include "user_data/model_builder/core/model_syntax_lines.h"

#include <regex>

#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {
namespace {

constexpr std::string_view kTitleLine = "Orvane OBJ-EX v2";
constexpr std::string_view kBullet = "\xE2\x80\xA2 ";  // "• "

bool isDecimalNumber(const std::string& token) {
  // The whole token must match, so "20" and "-0.5" pass and "0..1" does not; static builds the
  // expression once.
  static const std::regex number(R"(-?\d+(?:\.\d+)?)");
  return std::regex_match(token, number);
}

// The keyword test comes first, so a command name gets its style before the other rules are tried;
// a word that fits none stays plain.
ModelSyntaxSpanStyle tokenStyle(const std::string& token) {
  if (isModelScriptKeyword(token)) return ModelSyntaxSpanStyle::keyword;
  if (token.starts_with("<") || token == "[...]") return ModelSyntaxSpanStyle::placeholder;
  if (token == "OR" || token == "|") return ModelSyntaxSpanStyle::alternative;
  if (isDecimalNumber(token)) return ModelSyntaxSpanStyle::placeholder;
  return ModelSyntaxSpanStyle::plain;
}

}  // namespace

bool isModelSyntaxCodeLine(std::string_view line) {
  // Just a space ends the first word; a tab would stay part of it.
  const std::size_t blank = line.find(' ');
  return isModelScriptKeyword(blank == std::string_view::npos ? line : line.substr(0, blank));
}

ClassifiedSyntaxLine classifyModelSyntaxLine(std::string_view line) {
  using K = ModelSyntaxLineKind;
  if (line.empty()) return {K::gap, {}};
  if (line == kTitleLine) return {K::title, std::string(line)};
  if (line.starts_with("## ")) return {K::section, std::string(line.substr(3))};
  if (line.starts_with("### ")) return {K::entry, std::string(line.substr(4))};
  if (isModelSyntaxCodeLine(line)) return {K::code, std::string(line)};
  if (line.starts_with(kBullet)) return {K::bullet, std::string(line.substr(kBullet.size()))};
  return {K::plain, std::string(line)};
}

std::vector<ModelSyntaxSpan> highlightModelSyntaxLine(std::string_view line) {
  std::string_view code = line;
  std::string_view comment;
  // In "cu 20 20 60  # tower" the code is "cu 20 20 60" and the comment "# tower"; the two blanks
  // belong to neither and are put back below.
  if (const std::size_t at = line.find("  # "); at != std::string_view::npos) {
    code = line.substr(0, at);
    comment = line.substr(at + 2);
  }
  // The bracketed form stands first, so "<opacity 0..1>" is taken as one token and its inner words
  // and numbers are not matched apart.
  static const std::regex tokens(R"((<[^>]+>|\[\.\.\.\]|\bOR\b|\||-?\d+(?:\.\d+)?|[A-Za-z_][A-Za-z0-9_-]*))");
  std::vector<ModelSyntaxSpan> spans;
  const std::string text(code);
  std::size_t done = 0;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), tokens); match != std::sregex_iterator();
       ++match) {
    const auto at = static_cast<std::size_t>(match->position());
    // The text between two matches, such as blanks, becomes a plain span, so nothing of the line
    // is lost.
    if (at > done) spans.push_back({text.substr(done, at - done), ModelSyntaxSpanStyle::plain});
    const std::string token = match->str();
    spans.push_back({token, tokenStyle(token)});
    done = at + token.size();
  }
  if (done < text.size()) spans.push_back({text.substr(done), ModelSyntaxSpanStyle::plain});
  if (!comment.empty()) {
    spans.push_back({"  ", ModelSyntaxSpanStyle::plain});
    spans.push_back({std::string(comment), ModelSyntaxSpanStyle::comment});
  }
  return spans;
}

}  // namespace orvane::user_data
