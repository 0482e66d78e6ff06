/*
 * Checks the text of a focal length and the list that gathers the distinct parts of a description.
 */
#include "common/format/focal_length_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::common::inline format {
namespace {

TEST(FocalLengthText, RoundsToWholeMillimetresUnlessAHalfTenthAway) {
  // 35.04 is within 0.05 of 35 and drops its decimal; 35.06 is not and keeps one. Zero, negative
  // and non-finite lengths give an empty text.
  const struct {
    double mm;
    const char* text;
  } cases[] = {{35, "35mm"},     {35.04, "35mm"}, {35.06, "35.1mm"}, {35.5, "35.5mm"}, {49.96, "50mm"},   {35.949, "35.9mm"},
               {0.5, "0.5mm"},   {0, ""},         {-24, ""},         {std::nan(""), ""},
               {std::numeric_limits<double>::infinity(), ""}};
  for (const auto& c : cases) EXPECT_EQ(focalLengthText(c.mm), c.text) << c.mm;
}

TEST(DescriptionParts, SkipsEmptyAndCaseInsensitiveRepeatsAndTrims) {
  std::vector<std::string> parts;
  for (const char* text : {"  Matterhorn ", "", "   ", "matterhorn", "Zürich", "ZÜRICH", "Zermatt"}) {
    addDescriptionPart(parts, text);
  }
  // The first spelling stays, and case is ignored beyond ASCII too: ZÜRICH matches Zürich.
  EXPECT_EQ(parts, (std::vector<std::string>{"Matterhorn", "Zürich", "Zermatt"}));
}

}  // namespace
}  // namespace orvane::common::format
