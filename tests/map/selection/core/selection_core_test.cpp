/*
 * Pins the boundary values of two pure rules: which icon codes count as a scene or camera pin, and
 * whether a pointer press was meant for the crosshair. The press check receives the current time
 * as an argument, so the age limit is tested without a clock.
 */
#include <gtest/gtest.h>

#include "map/selection/core/crosshair_press.h"
#include "map/pins/core/marker_pin_kind.h"

namespace orvane::map {
namespace {

using common::HomeMapPinKind;

TEST(MarkerPinKindTest, IconBands) {
  // The bands are probed at their ends and just outside them: 216 and 220 are camera, while 215
  // and 221 give no kind.
  const std::pair<int, std::optional<HomeMapPinKind>> cases[] = {
      {99, std::nullopt},  {100, HomeMapPinKind::scene},  {199, HomeMapPinKind::scene}, {200, HomeMapPinKind::camera},
      {201, HomeMapPinKind::camera}, {202, std::nullopt}, {215, std::nullopt},          {216, HomeMapPinKind::camera},
      {220, HomeMapPinKind::camera}, {221, std::nullopt}, {300, HomeMapPinKind::scene}, {399, HomeMapPinKind::scene},
      {400, std::nullopt},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(markerPinKind(code), kind) << code;
}

TEST(CrosshairPressTest, ATapCountsForTheCrosshairWithin22PixelsAnd1Point5Seconds) {
  const CrosshairBox box{100, 100, 40, 40};  // centre (120, 120)
  struct Case {
    double x;
    std::int64_t ageMicros;
    bool aimed;
  };
  // From centre x 120, a press at 141 is 21 pixels off and counts, while 143 is 23 off and does
  // not. An age of exactly 1'500'000 microseconds still counts; one more is too old.
  for (const Case& c : {Case{141, 1'400'000, true}, Case{143, 1'400'000, false}, Case{141, 1'600'000, false},
                        Case{120, 1'500'000, true}, Case{120, 1'500'001, false}}) {
    const PointerPress press{c.x, 120, 10'000'000};
    EXPECT_EQ(pressAimedAtCrosshair(press, box, 10'000'000 + c.ageMicros), c.aimed) << c.x << " " << c.ageMicros;
  }
  EXPECT_FALSE(pressAimedAtCrosshair(std::nullopt, box, 0));
  EXPECT_FALSE(pressAimedAtCrosshair(PointerPress{120, 120, 0}, std::nullopt, 0));
}

}  // namespace
}  // namespace orvane::map
