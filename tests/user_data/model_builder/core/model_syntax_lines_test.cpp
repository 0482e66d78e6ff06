// The syntax reference's line rules and the highlighting of command lines.
#include "user_data/model_builder/core/model_syntax_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

using K = ModelSyntaxLineKind;
using S = ModelSyntaxSpanStyle;

// Compares the kind together with the text to show. Headings and bullets lose their marker, while
// the title, code and plain lines keep their text whole.
TEST(ModelSyntaxLines, TheFirstMatchingRuleChoosesTheKind) {
  struct Case {
    std::string line;
    ClassifiedSyntaxLine expected;
  };
  // The matches are exact: one trailing blank turns the title into a plain line, a heading needs
  // the blank after its marks, and "Kd" is a keyword where "kd" is not.
  const std::vector<Case> cases = {
      {"", {K::gap, ""}},
      {"Orvane OBJ-EX v2", {K::title, "Orvane OBJ-EX v2"}},
      {"Orvane OBJ-EX v2 ", {K::plain, "Orvane OBJ-EX v2 "}},
      {"## Core rules", {K::section, "Core rules"}},
      {"### Cuboid", {K::entry, "Cuboid"}},
      {"##No blank", {K::plain, "##No blank"}},
      {"cu <length>", {K::code, "cu <length>"}},
      {"newmtl", {K::code, "newmtl"}},
      {"Kd 0.72 0.68 0.60", {K::code, "Kd 0.72 0.68 0.60"}},
      {"kd 0.72 0.68 0.60", {K::plain, "kd 0.72 0.68 0.60"}},
      // A bullet whose first word is a keyword stays a bullet; a keyword after
      // a leading blank is plain (the first word is empty).
      {"\xE2\x80\xA2 cu is a cuboid", {K::bullet, "cu is a cuboid"}},
      {" cu 20", {K::plain, " cu 20"}},
      {"# file units = m", {K::plain, "# file units = m"}},
      {"# file units = <mm | cm | m | in | ft | yd>", {K::plain, "# file units = <mm | cm | m | in | ft | yd>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyModelSyntaxLine(c.line), c.expected) << c.line;
  // Only "unit" is a keyword here. "units" is not styled as code, although the script reader
  // accepts both spellings as a unit command.
  EXPECT_TRUE(isModelSyntaxCodeLine("unit ft"));
  EXPECT_FALSE(isModelSyntaxCodeLine("units ft"));
}

// Each expected list covers the whole line, blanks included, because a span holds both text and
// style. Numbers count as placeholders just like names in angle brackets.
TEST(ModelSyntaxLines, HighlightingStylesEachToken) {
  struct Case {
    std::string line;
    std::vector<ModelSyntaxSpan> expected;
  };
  // In the first case the command word after OR is a keyword again, so a line that offers two
  // forms is styled alike on both sides. Further down, a minus sign belongs to its number, while
  // commas and semicolons between numbers become plain spans of their own. In the last case the
  // lone "#" is neither word nor number and merges with the blanks around it.
  const std::vector<Case> cases = {
      {"cf <bottomRadius> <topRadius> <height> OR cf <bottomRadius> <topRadius> <height> <sides>",
       {{"cf", S::keyword}, {" ", S::plain}, {"<bottomRadius>", S::placeholder}, {" ", S::plain},
        {"<topRadius>", S::placeholder}, {" ", S::plain}, {"<height>", S::placeholder}, {" ", S::plain},
        {"OR", S::alternative}, {" ", S::plain}, {"cf", S::keyword}, {" ", S::plain},
        {"<bottomRadius>", S::placeholder}, {" ", S::plain}, {"<topRadius>", S::placeholder}, {" ", S::plain},
        {"<height>", S::placeholder}, {" ", S::plain}, {"<sides>", S::placeholder}}},
      {"Kd 0.72 0.68 0.60",
       {{"Kd", S::keyword}, {" ", S::plain}, {"0.72", S::placeholder}, {" ", S::plain}, {"0.68", S::placeholder},
        {" ", S::plain}, {"0.60", S::placeholder}}},
      // Word boundaries: CORE and ORDER are words; "or" is no alternative.
      {"m CORE ORDER or OR",
       {{"m", S::keyword}, {" ", S::plain}, {"CORE", S::plain}, {" ", S::plain}, {"ORDER", S::plain},
        {" ", S::plain}, {"or", S::plain}, {" ", S::plain}, {"OR", S::alternative}}},
      {"f <vertex1> <vertex2> <vertex3> [...]",
       {{"f", S::keyword}, {" ", S::plain}, {"<vertex1>", S::placeholder}, {" ", S::plain},
        {"<vertex2>", S::placeholder}, {" ", S::plain}, {"<vertex3>", S::placeholder}, {" ", S::plain},
        {"[...]", S::placeholder}}},
      {"mz -2.5 | x", {{"mz", S::keyword}, {" ", S::plain}, {"-2.5", S::placeholder}, {" ", S::plain},
                       {"|", S::alternative}, {" ", S::plain}, {"x", S::plain}}},
      {"kml_line 2 7.9,46.5,0;",
       {{"kml_line", S::keyword}, {" ", S::plain}, {"2", S::placeholder}, {" ", S::plain}, {"7.9", S::placeholder},
        {",", S::plain}, {"46.5", S::placeholder}, {",", S::plain}, {"0", S::placeholder}, {";", S::plain}}},
      // Two blanks before "# " start a comment; one blank does not.
      {"cu 20  # the tower",
       {{"cu", S::keyword}, {" ", S::plain}, {"20", S::placeholder}, {"  ", S::plain}, {"# the tower", S::comment}}},
      {"cu 20 # the tower",
       {{"cu", S::keyword}, {" ", S::plain}, {"20", S::placeholder}, {" # ", S::plain}, {"the", S::plain},
        {" ", S::plain}, {"tower", S::plain}}},
  };
  for (const auto& c : cases) {
    const auto spans = highlightModelSyntaxLine(c.line);
    // Comparing whole span lists also pins where the text is cut, not only how it is coloured.
    EXPECT_EQ(spans, c.expected) << c.line;
    std::string joined;
    for (const auto& span : spans) joined += span.text;
    // Joined together the spans must give back the line exactly, so styling can never drop, double
    // or reorder a character of the reference.
    EXPECT_EQ(joined, c.line);
  }
}

}  // namespace
}  // namespace orvane::user_data
