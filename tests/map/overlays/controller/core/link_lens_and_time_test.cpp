/*
 * Checks how a link's lens and time fields are read before they are applied. Focal lengths are
 * converted through the sensor side that lies across the frame, so that the angle of view survives
 * a change of body. Time text becomes either an instant in milliseconds or a wall-clock reading
 * whose zone is still to be settled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/overlays/controller/core/link_lens.h"
#include "map/overlays/controller/core/link_time_text.h"

namespace orvane::map {
namespace {

constexpr DeepLink::Sensor kFullFrame{36, 24};
constexpr DeepLink::Sensor kApsC{23.5, 15.6};

// The focal length scales with the ratio of the sides: 50 mm on full frame becomes 50 * 23.5 / 36
// = 32.6 mm on the crop body. Input that would give a zero or meaningless length yields no value.
TEST(LinkLens, FocalLengthsKeepTheAngleOfViewOnTheBodyInUse) {
  struct Case {
    const char* what;
    double focal;
    std::optional<DeepLink::Sensor> linkSensor;
    DeepLink::Sensor current;
    bool portrait;
    std::optional<double> expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"same body", 50, kFullFrame, kFullFrame, false, 50},
      {"no sensor in the link counts as full frame", 50, std::nullopt, kApsC, false, 50 * 23.5 / 36},
      {"portrait compares the short sides", 50, kFullFrame, kApsC, true, 50 * 15.6 / 24},
      {"from a crop body to full frame", 35, kApsC, kFullFrame, false, 35 * 36 / 23.5},
      {"zero focal", 0, kFullFrame, kFullFrame, false, std::nullopt},
      {"not a number", nan, kFullFrame, kFullFrame, false, std::nullopt},
      {"a link sensor without size", 50, DeepLink::Sensor{0, 0}, kFullFrame, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = linkFocalForSensor(c.focal, c.linkSensor, c.current, c.portrait);
    // Compared first, because the expected value is read below only when there is a result.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (got) {
      EXPECT_NEAR(*got, *c.expected, 1e-9) << c.what;
    }
  }
}

TEST(LinkLens, AnAngleOfViewBecomesTheFocalThatGivesIt) {
  // 2 * atan(18 / 50) = 39.6 degrees across a full-frame width.
  const double angle = 2 * std::atan(18.0 / 50) * 180 / M_PI;
  EXPECT_NEAR(*linkFocalForAngleOfView(angle, kFullFrame, false), 50, 1e-9);
  // In portrait the 24 mm side lies across the frame, so the same angle needs 33.3 mm.
  EXPECT_NEAR(*linkFocalForAngleOfView(angle, kFullFrame, true), 50 * 24.0 / 36, 1e-9);
  // An angle has to lie strictly between 0 and 180 degrees; at 180 the tangent of the half angle
  // has no finite value to divide by.
  for (const double bad : {0.0, -10.0, 180.0, 200.0, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(linkFocalForAngleOfView(bad, kFullFrame, false)) << bad;
  }
}

TEST(LinkTimeText, InstantsAndWallClockReadings) {
  // Gives nothing for a wall-clock reading as well as for unreadable text, so the checks below
  // also prove which alternative was chosen.
  const auto instant = [](std::string_view text) -> std::optional<std::int64_t> {
    const auto read = readLinkTimeText(text);
    if (!read || !std::holds_alternative<std::int64_t>(*read)) return std::nullopt;
    return std::get<std::int64_t>(*read);
  };
  // A long run of digits is taken as epoch milliseconds. The two texts after it name the same
  // instant, one padded with blanks and one with an offset.
  EXPECT_EQ(instant("1718366400000"), 1718366400000);
  EXPECT_EQ(instant(" 2024-06-14T12:00:00Z "), 1718366400000);
  EXPECT_EQ(instant("2024-06-14T14:00:00+02:00"), 1718366400000);

  const auto zoneless = readLinkTimeText("2024-06-14T05:30");
  ASSERT_TRUE(zoneless);
  ASSERT_TRUE(std::holds_alternative<base::WallClock>(*zoneless));
  const base::WallClock& reading = std::get<base::WallClock>(*zoneless);
  EXPECT_EQ(reading.year, 2024);
  EXPECT_EQ(reading.month, 6);
  EXPECT_EQ(reading.day, 14);
  EXPECT_EQ(reading.hour, 5);
  EXPECT_EQ(reading.minute, 30);
  // Eight digits are read as a date and not as milliseconds.
  EXPECT_TRUE(std::holds_alternative<base::WallClock>(*readLinkTimeText("20240614"))) << "a compact date";

  // The last text has more digits than a 64-bit integer can hold and must be refused, not wrapped.
  for (const char* bad : {"", "   ", "tomorrow", "2024-13-45Tzz", "99999999999999999999999"}) {
    EXPECT_FALSE(readLinkTimeText(bad)) << bad;
  }
}

}  // namespace
}  // namespace orvane::map
