/*
 * Checks that open sheets are found by marker id, and that a sheet destroyed without being removed
 * drops out of both the lookup and the count, so no dangling pointer is returned.
 */
#include "map/selection/open_marker_sheets.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvane::map {
namespace {

TEST(OpenMarkerSheets, FindsTheShownSheetOfAMarker) {
  OpenMarkerSheets sheets;
  auto first = std::make_unique<QObject>();
  auto second = std::make_unique<QObject>();
  sheets.add(first.get(), "m1");
  sheets.add(second.get(), "m2");
  EXPECT_EQ(sheets.sheetOf("m1"), first.get());
  EXPECT_EQ(sheets.sheetOf("m3"), nullptr);
  sheets.remove(first.get());
  EXPECT_EQ(sheets.sheetOf("m1"), nullptr);
  second.reset();  // gone without removing itself
  EXPECT_EQ(sheets.sheetOf("m2"), nullptr);
  EXPECT_EQ(sheets.size(), 0u);
}

}  // namespace
}  // namespace orvane::map
