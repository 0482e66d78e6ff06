// The builder's script text: steps written and read back, and how any model
// text is read into steps.
#include "user_data/model_builder/core/builder_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user_data/model_builder/core/model_file_units.h"

namespace orvane::user_data {
namespace {

// Reads with a counter that starts at 0, as a new page's does.
std::vector<BuilderStep> read(std::string_view text, ModelBuilderUnit unit = ModelBuilderUnit::metre) {
  // The lambda refers to this local counter, so ids are handed out only while the parse runs, and
  // each call to read starts again at 0.
  int next = 0;
  return parseBuilderSteps(text, [&] { return next++; }, unit);
}

// Values are stored as given, without filling in defaults or checking their number against the
// form. The id and source line keep their initial values, and an unknown command would leave kind
// without a block.
BuilderStep step(std::string_view command, int form, std::vector<double> values,
                 ModelBuilderUnit unit = ModelBuilderUnit::metre) {
  BuilderStep s;
  s.kind = findBlockKind(command);
  s.formIndex = form;
  s.values = std::move(values);
  s.unit = unit;
  return s;
}

// Text and reader use the same unit here, so this covers writing, form choice and numbers;
// conversion between units is tested further down.
TEST(BuilderScript, WrittenStepsReadBackTheSame) {
  for (const auto unit : {ModelBuilderUnit::metre, ModelBuilderUnit::foot}) {
    const std::vector<BuilderStep> steps = {step("cu", 2, {20, 20, 40}, unit), step("m", 0, {0, 0, 40}, unit),
                                            step("py", 2, {20, 20, 12}, unit), step("r", 0, {-22.5}, unit),
                                            step("cy", 2, {0.25, 1.0 / 3, 3, 24}, unit),
                                            step("pgd", 2, {5, 24, 8, 60, 0, 16}, unit)};
    const std::string text = builderTextFromSteps(steps, unit);
    const auto back = read(text, unit);
    // The loop below indexes both lists by the size of the first, so a different count has to end
    // the test here.
    ASSERT_EQ(back.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(formatStepLine(steps[i]));
      EXPECT_EQ(back[i].kind, steps[i].kind);
      EXPECT_EQ(back[i].formIndex, steps[i].formIndex);
      EXPECT_EQ(back[i].id, static_cast<int>(i));
      EXPECT_EQ(back[i].unit, unit);
      EXPECT_EQ(back[i].sourceLine, static_cast<int>(i) + 1);  // line 0 is the units header
      ASSERT_EQ(back[i].values.size(), steps[i].values.size());
      for (std::size_t v = 0; v < steps[i].values.size(); ++v) {
        // A third is written as 0.333333 and comes back about 3.3e-7 too small, which is why the
        // values are not compared exactly.
        EXPECT_NEAR(back[i].values[v], steps[i].values[v], 1e-6);  // the text keeps 6 decimals below 1
      }
    }
    EXPECT_TRUE(isBlockConvertible(text));
    // Rounding happens once only: 0.333333 is written as 0.333333 again, so opening and saving a
    // text repeatedly does not make it drift.
    EXPECT_EQ(builderTextFromSteps(back, unit), text);
  }
  const std::vector<BuilderStep> three = {step("cu", 2, {20, 20, 40}), step("m", 0, {0, 0, 40}),
                                         step("py", 2, {20, 20, 12})};
  EXPECT_EQ(builderTextFromSteps(three, ModelBuilderUnit::metre),
            "# file units = m\ncu 20 20 40\nm 0 0 40\npy 20 20 12");
  const std::vector<BuilderStep> one = {step("mz", 0, {65}, ModelBuilderUnit::foot)};
  EXPECT_EQ(builderTextFromSteps(one, ModelBuilderUnit::foot),
            "# file units = ft\nmz 65");
  // Without steps there is no units header either, so an empty model stays an empty text.
  EXPECT_EQ(builderTextFromSteps(std::vector<BuilderStep>{}, ModelBuilderUnit::metre), "");
}

TEST(BuilderScript, NumbersAsWritten) {
  struct Case {
    double value;
    std::string text;
  };
  // From 1 upwards three decimals are kept, so 12.3456 gives 12.346; below 1 there are six, so
  // 0.0328 survives whole. Trailing zeros go after rounding, which turns 0.9999999 into 1. A
  // result of zero carries no minus sign, and large values are written out without an exponent,
  // which keeps 1e20 as plain digits.
  const std::vector<Case> cases = {{20, "20"},         {-5, "-5"},           {0, "0"},          {-0.0, "0"},
                                   {2.5, "2.5"},       {0.0328, "0.0328"},   {1.0 / 3, "0.333333"},
                                   {-1.0 / 3, "-0.333333"}, {12.3456, "12.346"}, {1.0006, "1.001"},
                                   {0.9999999, "1"},   {0.0000001, "0"},     {-0.0000001, "0"}, {1e20, "100000000000000000000"},
                                   {100.1, "100.1"}};
  for (const auto& c : cases) EXPECT_EQ(formatModelNumber(c.value), c.text) << c.value;
  EXPECT_EQ(formatStepLine(step("cu", 2, {20, 20, 40})), "cu 20 20 40");
  // A step without values gives the bare command, with no trailing space.
  EXPECT_EQ(formatStepLine(step("r", 0, {})), "r");
}

TEST(BuilderScript, ReadingLines) {
  struct Case {
    std::string text;
    std::string command;  // empty: no step
    int form = 0;
    std::vector<double> values{};
  };
  // The count of finite numbers picks the form: an exact match first, else the largest form below
  // it, else the first form with its defaults. "cu 10 abc 20" has two numbers and takes form 1;
  // "cu nan inf 5" has one and takes form 0. Seven numbers for "cu" exceed its largest form here,
  // so the first five stay. Commands are matched by case, hence no step for "CU 10".
  const std::vector<Case> cases = {
      {"cu 10", "cu", 0, {10}},
      {"CU 10", ""},
      {"Cu 10", ""},
      {"  cu   10  ", "cu", 0, {10}},
      {"cy 5", "cy", 0, {5, 40}},                   // fewer numbers than any form: the first form, defaults after
      {"cu 10 abc 20", "cu", 1, {10, 20}},          // a word is dropped
      {"pf 30 30 16 30", "pf", 2, {30, 30, 16}},    // no 4-number form: the largest below, extra dropped
      {"cy 10 40 24.7", "cy", 1, {10, 40, 24.7}},   // a side count as read
      {"r -30.5", "r", 0, {-30.5}},
      {"cu +5 1e1", "cu", 1, {5, 10}},
      {"cu nan inf 5", "cu", 0, {5}},
      {"pgd 2.5", "pgd", 0, {2.5, 24, 60}},         // a level count as written
      {"cu 1 2 3 4 5 6 7", "cu", 3, {1, 2, 3, 4, 5}},
      {"mx", "mx", 0, {20}},
      {"# cu 10", ""},
      {"newmtl walls", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto steps = read(c.text);
    SCOPED_TRACE(c.text);
    if (c.command.empty()) {
      EXPECT_TRUE(steps.empty());
      continue;
    }
    // Exactly one step must exist before steps[0] is read below.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind->command, c.command);
    EXPECT_EQ(steps[0].formIndex, c.form);
    EXPECT_EQ(steps[0].values, c.values);
    EXPECT_EQ(steps[0].sourceLine, 0);
  }
}

TEST(BuilderScript, UnitsLinesAndSourceLines) {
  // A cm header read into a metre page: 200 cm is 2 m.
  EXPECT_EQ(read("# file units = cm\ncu 200")[0].values, std::vector<double>{2});
  // In feet, a metre text converts; counts and angles do not.
  const auto feet = read("cy 3.048 3.048 24\nr 90", ModelBuilderUnit::foot);
  ASSERT_EQ(feet.size(), 2u);
  // 3.048 m is 3048 mm, and at 304.8 mm to the foot that makes 10.
  EXPECT_NEAR(feet[0].values[0], 10, 1e-9);
  EXPECT_EQ(feet[0].values[2], 24);
  EXPECT_EQ(feet[1].values[0], 90);
  // A units line in the middle changes only the lines after it; source
  // lines count empty and comment lines.
  const auto mixed = read("cu 1\n\n# a comment\nunits ft\ncu 1\nunit mm\ncu 1000\nunits furlong\ncu 1");
  // Nine lines give four steps: blank lines, comments and units lines produce none, but they still
  // count towards the source line.
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(mixed[0].values[0], 1);
  // One foot is 304.8 mm, or 0.3048 on a metre page; the "unit mm" line then takes over, so 1000
  // reads as 1.
  EXPECT_NEAR(mixed[1].values[0], 0.3048, 1e-12);
  EXPECT_EQ(mixed[2].values[0], 1);
  EXPECT_EQ(mixed[3].values[0], 1);  // an unknown unit word reads as metres
  std::vector<int> lines;
  for (const auto& s : mixed) lines.push_back(*s.sourceLine);
  EXPECT_EQ(lines, (std::vector<int>{0, 4, 6, 8}));
  // Ids come from the source in line order.
  int next = 7;
  // Two steps take 7 and 8 and leave the counter at 9, so the parser asks for one id per step and
  // wastes none.
  const auto counted = parseBuilderSteps("cu 1\nmx 2", [&] { return next++; }, ModelBuilderUnit::metre);
  EXPECT_EQ(counted[0].id, 7);
  EXPECT_EQ(counted[1].id, 8);
  EXPECT_EQ(next, 9);
}

TEST(BuilderScript, ConvertibleTexts) {
  struct Case {
    std::string text;
    bool convertible;
  };
  // A text converts only if each line that is not blank is a units line or starts with a known
  // command. One other line is enough to refuse it, even a comment, since steps have no place to
  // keep it.
  const std::vector<Case> cases = {
      {"", true},
      {"\n  \n", true},
      {"# file units = ft\ncu 20\n\nm 0 0 20", true},
      {"units cm\ncu 200 x y", true},  // counts and words are not checked
      {"**# File Units = m**\ncu 1", true},
      {"# a comment\ncu 20", false},
      {"cu 20\nnewmtl walls", false},
      {"cu 20\nCU 20", false},
      {"v 0 0 0", false},
      {"unit", false},  // "unit" without a word is no units line
  };
  for (const auto& c : cases) EXPECT_EQ(isBlockConvertible(c.text), c.convertible) << c.text;
  // Not convertible, yet its command lines still read.
  EXPECT_EQ(read("# a comment\ncu 20\nnewmtl roof\npy 24").size(), 2u);
}

TEST(ModelFileUnits, WordsAndHeaders) {
  struct Case {
    std::string word;
    double millimetres;
  };
  // Words match in any letter case. An unknown word such as "furlong" falls back to 1000, the
  // metre, instead of reporting a failure.
  const std::vector<Case> words = {
      {"mm", 1},       {"millimeter", 1},     {"Millimeters", 1}, {"\xE6\xAF\xAB\xE7\xB1\xB3", 1},
      {"cm", 10},      {"centimeter", 10},    {"centimeters", 10}, {"\xE5\x8E\x98\xE7\xB1\xB3", 10},
      {"m", 1000},     {"meter", 1000},       {"METERS", 1000},   {"\xE7\xB1\xB3", 1000},
      {"in", 25.4},    {"inch", 25.4},        {"inches", 25.4},   {"\xE8\x8B\xB1\xE5\xAF\xB8", 25.4},
      {"ft", 304.8},   {"foot", 304.8},       {"feet", 304.8},    {"\xE8\x8B\xB1\xE5\xB0\xBA", 304.8},
      {"yd", 914.4},   {"yard", 914.4},       {"yards", 914.4},   {"\xE7\xA0\x81", 914.4},
      {"furlong", 1000}, {"", 1000},
  };
  for (const auto& c : words) EXPECT_EQ(modelUnitToMillimetres(c.word), c.millimetres) << c.word;
  EXPECT_EQ(parseModelFileUnitsHeader("# file units = cm"), 10);
  EXPECT_EQ(parseModelFileUnitsHeader("**# FILE UNITS = ft**"), 304.8);
  EXPECT_EQ(parseModelFileUnitsHeader("# file \xE5\x8D\x95\xE4\xBD\x8D = mm"), 1);
  EXPECT_EQ(parseModelFileUnitsHeader("#file units=in"), 25.4);
  // Unlike an unknown word, a header with no word gives no value at all, so a caller can tell "no
  // header" from "metres".
  EXPECT_EQ(parseModelFileUnitsHeader("# file units ="), std::nullopt);
  EXPECT_EQ(parseModelFileUnitsHeader("# units = cm"), std::nullopt);
  EXPECT_EQ(parseModelFileUnitsHeader("units cm"), std::nullopt);
  const std::vector<std::string_view> tokens = {"units", "cm"};
  EXPECT_EQ(readModelUnitLine("units cm", tokens), 10);
  const std::vector<std::string_view> other = {"unitsx", "cm"};
  // The first token must match as a whole: "unitsx" merely begins with "units" and is not a units
  // line.
  EXPECT_EQ(readModelUnitLine("unitsx cm", other), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

TEST(BuilderScript, MapGeometryIsALineStartingWithKml) {
  EXPECT_TRUE(hasMapGeometryLine("cu 20\n  kml_line 2 7.9,46.5,0 7.91,46.5,0"));
  EXPECT_TRUE(hasMapGeometryLine("kml_polygon 1"));
  // The word has to open its line, apart from leading spaces; after a comment sign or inside a
  // longer word it does not count.
  EXPECT_FALSE(hasMapGeometryLine("cu 20\n# kml_line in a comment\nxkml_line"));
  EXPECT_FALSE(hasMapGeometryLine(""));
}

}  // namespace
}  // namespace orvane::user_data
