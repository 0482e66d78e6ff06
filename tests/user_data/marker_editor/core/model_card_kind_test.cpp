/*
 * Checks how a model's text and import flag select its card, and how file sizes are written.
 */
#include "user_data/marker_editor/core/model_card_kind.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(ModelCardKindTest, KindsFirstMatchWins) {
  using enum ModelCardKind;
  // The area line is found behind a comment and leading spaces.
  const std::string area = "# area\n  kml_polygon 1 2 3";
  EXPECT_EQ(modelCardKind(area, true), kmlArea) << "a KML area whether imported or not";
  EXPECT_EQ(modelCardKind(area, false), kmlArea);
  EXPECT_EQ(modelCardKind(std::string("cu 2"), false), blockModel);
  EXPECT_EQ(modelCardKind(std::string("v 0 0 0"), true), imported);
  EXPECT_EQ(modelCardKind(std::nullopt, false), none);
}

// The unit is chosen before rounding, so 1048575 bytes stay in KB and show as "1024.0 KB".
TEST(ModelCardKindTest, ByteSizes) {
  const std::pair<std::size_t, const char*> cases[] = {
      {0, "0 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {2048, "2.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.0 MB"},
      {1572864, "1.5 MB"}};
  for (const auto& [size, text] : cases) EXPECT_EQ(formatByteSize(size), text) << size;
}

}  // namespace
}  // namespace orvane::user_data
