/*
 * Checks that start-up gives the desktop menu a working reader for pasted coordinates. One
 * function takes the text and an optional reference point and returns a position, or nothing for
 * text it cannot place.
 */
#include <gtest/gtest.h>

#include "home/desktop_menu/ports.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class CoordinateTextStartupTest : public orvane::testing::AppStartTest {};

TEST_F(CoordinateTextStartupTest, ThePasteReaderReadsEveryFormNearTheReference) {
  const auto& parse = home::desktopMenuEditPort.get().parseCoordinateText;
  ASSERT_TRUE(parse) << "start-up fills the desktop menu's paste reader";
  const auto pair = parse("(48.8584, 2.2945)", std::nullopt);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->latitude, 48.8584);
  // The reference supplies the code's missing leading digits. The result is the cell's centre:
  // latitudes 47.3655 to 47.365625 give 47.3655625.
  const auto shortCode = parse("9G8F+6X", common::GeoPoint{47.4, 8.6});
  ASSERT_TRUE(shortCode);
  EXPECT_NEAR(shortCode->latitude, 47.3655625, 1e-9);
  EXPECT_FALSE(parse("9G8F+6X", std::nullopt)) << "a short code needs the reference";
  EXPECT_TRUE(parse("JN47pi", std::nullopt));
  EXPECT_FALSE(parse("hello", std::nullopt));
}

}  // namespace
}  // namespace orvane::root
