/*
 * Checks the functions that turn a list of sensor bodies and a set of filters into the rows and
 * chips of the camera picker, without any widgets. One predicate decides whether a body passes;
 * the maker chips follow size class and remote control alone, while the rows also follow maker and
 * search. Rows start with the common sizes where the filters allow them, then give the bodies
 * sorted and grouped under maker headers. The remote rule and the name formatter are passed in, so
 * the tests supply simple ones with predictable answers.
 */
#include "planning/photo_calculators/camera/camera_picker_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

using common::SensorSpec;
using common::SensorType;

// The megapixels default to 24 for cases where they play no part in the outcome.
SensorSpec body(const char* maker, const char* model, double width, double height, std::optional<double> mp = 24) {
  return {.name = model, .maker = std::string(maker), .widthMm = width, .heightMm = height, .megapixels = mp};
}

// A small database: mixed cases, one compact body, bodies the remote rule
// below accepts (Sony A7 IV and a7c, Canon EOS R5) and ones it does not.
std::vector<SensorSpec> fixtureSpecs() {
  return {
      body("Sony", "A7 IV", 35.9, 23.9, 33),     body("Sony", "FX30", 23.3, 15.5, 26),
      body("Canon", "EOS R5", 36, 24, 45),       body("Canon", "EOS 90D", 22.3, 14.8, 32.5),
      body("Leica", "Q3", 36, 24, 60.3),         body("Ricoh", "GR III", 23.5, 15.6, 24.2),
      body("Sony", "RX10 IV", 13.2, 8.8, 20.1),  body("Tiny", "Pocket", 6.2, 4.6, 12),
      body("leica", "m11", 36, 24, 60.3),        body("Sony", "a7c", 35.6, 23.8, 24.2),
  };
}

// Compares the exact text, upper and lower case included.
bool remoteRule(const std::string& maker, const std::string& model) {
  return (maker == "Sony" && (model == "A7 IV" || model == "a7c")) || (maker == "Canon" && model == "EOS R5");
}

// The prefix shows that a row's name went through the formatter and which key it was given.
std::string formatName(const std::string& key) { return "name:" + key; }

// Flattens rows to text for comparison: "# " marks a maker header, "## " any other header, and a
// camera reads maker/name with "-" where there is no maker.
std::vector<std::string> describe(const std::vector<CameraPickerRow>& rows) {
  std::vector<std::string> out;
  for (const CameraPickerRow& row : rows) {
    if (row.header) {
      out.push_back((row.makerHeader ? "# " : "## ") + row.title);
    } else {
      out.push_back(row.camera.maker.value_or("-") + "/" + row.camera.name);
    }
  }
  return out;
}

TEST(CameraPickerRows, SizeClassChipsAreTheSevenOfTheTableInOrder) {
  const auto& chips = sizeClassFilters();
  // The first chip has no type, which means no limit on the size class.
  const std::vector<std::pair<std::string, std::optional<SensorType>>> expected{
      {"all", std::nullopt},
      {"ff", SensorType::fullFrame},
      {"apsc", SensorType::apsC},
      {"m43", SensorType::microFourThirds},
      {"mf", SensorType::mediumFormat},
      {"one_inch", SensorType::oneInch},
      {"apsh", SensorType::apsH}};
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(chips.size(), expected.size());
  for (std::size_t i = 0; i < chips.size(); ++i) {
    EXPECT_EQ(chips[i].key, expected[i].first) << i;
    EXPECT_EQ(chips[i].type, expected[i].second) << i;
  }
}

TEST(CameraPickerRows, TheSearchTextIsTrimmedAndLowerCasedKeepingInnerSpaces) {
  EXPECT_EQ(normalisePickerQuery("  Sony A7  "), "sony a7");
  // Tabs and line breaks count as blanks at the ends, just as spaces do.
  EXPECT_EQ(normalisePickerQuery("\tEOS R\n"), "eos r");
  EXPECT_EQ(normalisePickerQuery("   "), "");
  EXPECT_EQ(normalisePickerQuery(""), "");
}

TEST(CameraPickerRows, TheFilterChecksClassRemoteMakerAndSearch) {
  struct Case {
    const char* what;
    SensorSpec spec;
    CameraPickerFilters filters;
    bool accepted;
  };
  // Queries are written in lower case, as normalisePickerQuery() leaves them, and the body's own
  // text is lowered for the comparison. Maker and model are searched as one text joined by a
  // space, which is why "y a" matches across the two. The maker filter, in contrast, compares case
  // exactly.
  const Case cases[] = {
      {"no filter", body("Sony", "FX30", 23.3, 15.5), {}, true},
      {"compact never", body("Tiny", "Pocket", 6.2, 4.6), {}, false},
      {"compact even when searched", body("Tiny", "Pocket", 6.2, 4.6), {.query = "pocket"}, false},
      {"narrowest one inch", body("Sony", "RX10", 13.2, 8.8), {.typeFilter = SensorType::oneInch}, true},
      {"type matches", body("Sony", "A7 IV", 35.9, 23.9), {.typeFilter = SensorType::fullFrame}, true},
      {"type differs", body("Sony", "FX30", 23.3, 15.5), {.typeFilter = SensorType::fullFrame}, false},
      {"remote accepted", body("Canon", "EOS R5", 36, 24), {.remoteOnly = true}, true},
      {"remote refused", body("Canon", "EOS 90D", 22.3, 14.8), {.remoteOnly = true}, false},
      {"maker exact", body("Leica", "Q3", 36, 24), {.makerFilter = "Leica"}, true},
      {"maker case differs", body("leica", "m11", 36, 24), {.makerFilter = "Leica"}, false},
      {"search over maker and model", body("Sony", "A7 IV", 35.9, 23.9), {.query = "sony a7"}, true},
      {"search lower-cases the body", body("Sony", "A7 IV", 35.9, 23.9), {.query = "a7 iv"}, true},
      {"search misses", body("Sony", "FX30", 23.3, 15.5), {.query = "sony a7"}, false},
      {"search across the space", body("Sony", "A7 IV", 35.9, 23.9), {.query = "y a"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(pickerAcceptsSpec(c.spec, c.filters, remoteRule), c.accepted) << c.what;
}

TEST(CameraPickerRows, MakerChipsFollowClassAndRemoteButNotMakerOrSearch) {
  const std::vector<SensorSpec> specs = fixtureSpecs();
  using Chips = std::vector<std::optional<std::string>>;
  // Plain, case-sensitive order: capitals first; "Tiny" has only a compact body.
  EXPECT_EQ(makerChipValues(specs, {}, remoteRule), (Chips{std::nullopt, "Canon", "Leica", "Ricoh", "Sony", "leica"}));
  // A search without matches and a chosen maker change nothing here. If they did, choosing one
  // maker would remove the chips needed to switch to another.
  EXPECT_EQ(makerChipValues(specs, {.query = "zzz", .makerFilter = "Sony"}, remoteRule),
            (Chips{std::nullopt, "Canon", "Leica", "Ricoh", "Sony", "leica"}));
  // Three bodies are of this class, one from each maker listed.
  EXPECT_EQ(makerChipValues(specs, {.typeFilter = SensorType::apsC}, remoteRule),
            (Chips{std::nullopt, "Canon", "Ricoh", "Sony"}));
  EXPECT_EQ(makerChipValues(specs, {.remoteOnly = true}, remoteRule), (Chips{std::nullopt, "Canon", "Sony"}));
  // The bodies the remote rule accepts are all full frame, so the two filters together leave just
  // the chip for no maker.
  EXPECT_EQ(makerChipValues(specs, {.typeFilter = SensorType::apsC, .remoteOnly = true}, remoteRule),
            (Chips{std::nullopt}));
}

TEST(CameraPickerRows, CommonSizesComeFirstOnlyWithoutSearchRemoteOrMaker) {
  const std::vector<SensorSpec> specs = fixtureSpecs();
  // The compact body of 6.2×4.6 mm is missing although no filter is set. Within a maker a space
  // sorts before a letter, so of two models that share their first two characters, the one
  // continuing with a space comes first.
  const std::vector<std::string> expected{
      "## Common", "-/name:full_frame", "-/name:aps_c_canon", "-/name:aps_c", "-/name:aps_h", "-/name:m43",
      "-/name:one_inch", "-/name:mf_44_33", "-/name:mf_54_40",
      // Bodies by lower-cased maker, then lower-cased model: "Leica" and
      // "leica" sort as one maker (m11 before q3), and a header comes
      // whenever the maker text changes.
      "# Canon", "Canon/EOS 90D", "Canon/EOS R5", "# leica", "leica/m11", "# Leica", "Leica/Q3", "# Ricoh",
      "Ricoh/GR III", "# Sony", "Sony/A7 IV", "Sony/a7c", "Sony/FX30", "Sony/RX10 IV"};
  EXPECT_EQ(describe(buildPickerRows(specs, {}, remoteRule, "Common", formatName)), expected);

  // Each of these three filters hides the common sizes on its own. The size class is not among
  // them; it narrows the sizes instead, as the next test shows.
  for (const CameraPickerFilters& hides : {CameraPickerFilters{.query = "sony"}, CameraPickerFilters{.remoteOnly = true},
                                           CameraPickerFilters{.makerFilter = "Sony"}}) {
    const auto filtered = describe(buildPickerRows(specs, hides, remoteRule, "Common", formatName));
    // The call to front() below needs at least one row.
    ASSERT_FALSE(filtered.empty());
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), "## Common"), 0);
    // The two characters tell a maker header from "##", which marks the header of the common
    // sizes.
    EXPECT_EQ(filtered.front().substr(0, 2), "# ");
  }
}

TEST(CameraPickerRows, TheFullFrameChipShowsTheFullFrameSizeAndBodies) {
  const auto rows =
      describe(buildPickerRows(fixtureSpecs(), {.typeFilter = SensorType::fullFrame}, remoteRule, "Common", formatName));
  // The class covers sizes near 36×24 mm too: bodies of 35.9×23.9 and 35.6×23.8 mm are both kept.
  EXPECT_EQ(rows, (std::vector<std::string>{"## Common", "-/name:full_frame", "# Canon", "Canon/EOS R5", "# leica",
                                            "leica/m11", "# Leica", "Leica/Q3", "# Sony", "Sony/A7 IV", "Sony/a7c"}));
}

TEST(CameraPickerRows, ACommonSizeRowCarriesItsSizeAndNoMaker) {
  // No bodies are passed, so the two rows can come from the common sizes alone: their header and
  // the one size of the chosen class.
  const auto rows = buildPickerRows({}, {.typeFilter = SensorType::microFourThirds}, remoteRule, "Common", formatName);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].header);
  EXPECT_FALSE(rows[0].makerHeader);
  EXPECT_EQ(rows[0].title, "Common");
  EXPECT_EQ(rows[1].camera.name, "name:m43");
  EXPECT_FALSE(rows[1].camera.maker);
  EXPECT_DOUBLE_EQ(rows[1].camera.widthMm, 17.3);
  EXPECT_DOUBLE_EQ(rows[1].camera.heightMm, 13.0);
  EXPECT_EQ(rows[1].camera.megapixels, 20.0);
}

TEST(CameraPickerRows, NothingMatchingGivesNoRows) {
  // With no match the result is empty altogether, with no header standing over nothing.
  EXPECT_TRUE(buildPickerRows(fixtureSpecs(), {.query = "nothing like it"}, remoteRule, "Common", formatName).empty());
  // Without a rule the remote filter lets nothing through.
  EXPECT_TRUE(buildPickerRows(fixtureSpecs(), {.remoteOnly = true}, {}, "Common", formatName).empty());
}

}  // namespace
}  // namespace orvane::planning
