
/*
 * Checks the legend's plain calculations, which need no window: removal of repeated keys, widths,
 * colour ramps, text and the status of the aircraft feed. Each function gets its input as
 * arguments, so the tests share no state and can run in any order. Most are tables of cases that
 * sit on or next to a limit.
 */
#include <gtest/gtest.h>

#include "map/legend/core/legend_rules.h"

namespace orvane::map {
namespace {

TEST(LegendRulesTest, TheFirstRowOfEachKeyIsKept) {
  // The result holds positions in the input, not the keys: the repeats at 2 and 4 are left out.
  EXPECT_EQ(firstOfEachKey({"sun-transit-zone", "a", "sun-transit-zone", "b", "a"}),
            (std::vector<std::size_t>{0, 1, 3}));
  EXPECT_TRUE(firstOfEachKey({}).empty());
}

TEST(LegendRulesTest, ThePanelStaysAtLeast120Wide) {
  struct Case {
    double available, window, insets, width;
  };
  // The width is the smaller of the available width and the window less its insets and 70, but at
  // least 120. For {400, 300, 40} that is 300 - 40 - 70 = 190, while a window of 100 would leave
  // 30 and so gets 120.
  const Case cases[] = {{400, 1200, 0, 400}, {400, 300, 0, 230}, {400, 300, 40, 190}, {400, 100, 0, 120}, {50, 800, 0, 120}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(legendPanelMaxWidth(c.available, c.window, c.insets), c.width) << c.available << " " << c.window;
  }
}

TEST(LegendRulesTest, GradientLabelsShareTheRowsSpace) {
  // A row of 170 leaves 100 for both labels.
  struct Case {
    const char* name;
    double label, end;
    std::pair<double, double> widths;
  };
  // The shorter label keeps its width up to half the space and the other gets at most the rest.
  // For 30 and 90 the second is cut to 100 - 30 = 70.
  const Case cases[] = {
      {"both fit", 30, 40, {30, 40}},
      {"exactly fit", 50, 50, {50, 50}},
      {"the shorter start keeps its width", 30, 90, {30, 70}},
      {"the shorter end keeps its width", 90, 20, {80, 20}},
      {"the shorter gets at most half", 60, 70, {50, 50}},
      {"equal ones split the space", 80, 80, {50, 50}},
  };
  for (const Case& c : cases) EXPECT_EQ(gradientLabelWidths(170, c.label, c.end), c.widths) << c.name;
  // A row of 40 is narrower than the 70 set aside, and the negative rest must become 0 rather than
  // a negative width.
  EXPECT_EQ(gradientLabelWidths(40, 10, 10), (std::pair<double, double>{0, 0})) << "no space left";
}

TEST(LegendRulesTest, TripodHeightsOutside0To2MetresAreUnusual) {
  struct Case {
    double camera, surface;
    bool unusual;
  };
  // The height above the surface counts, not the camera height itself: 12 - 10.5 = 1.5 is usual, 1
  // - 3 = -2 is not.
  const Case cases[] = {{2, 0, false}, {0, 0, false}, {2.01, 0, true}, {-0.01, 0, true}, {12, 10.5, false}, {1, 3, true}};
  for (const Case& c : cases) EXPECT_EQ(isCameraHeightUnusual(c.camera, c.surface), c.unusual) << c.camera;
}

TEST(LegendRulesTest, TheClearanceRampRunsFromRedToGreen) {
  EXPECT_EQ(clearanceRampColour(0), 0xFFFF0000u);
  EXPECT_EQ(clearanceRampColour(-1), 0xFFFF0000u);
  // A straight blend of the two end colours would be much darker here, so the ramp needs a stop
  // between them.
  EXPECT_EQ(clearanceRampColour(0.5), 0xFF8CFF00u);
  EXPECT_EQ(clearanceRampColour(1), 0xFF00FF66u);
  EXPECT_EQ(clearanceRampColour(3), 0xFF00FF66u);
}

TEST(LegendRulesTest, SkyBrightnessKeysRoundThousandths) {
  EXPECT_EQ(skyBrightnessPlaceKey(35.6896, 139.6917), "35690:139692");
  // -33867.5 goes to the neighbour further from zero, -33868.
  EXPECT_EQ(skyBrightnessPlaceKey(-33.8675, -70.0004), "-33868:-70000");
}

TEST(LegendRulesTest, FeedStatusReadsTheNewestRequest) {
  struct Case {
    const char* name;
    std::vector<FeedRequestEntry> log;
    bool loading;
    FeedStatus status;
  };
  const FeedStatus loading{.kind = FeedStatusKind::loading, .latencyMs = std::nullopt};
  const FeedStatus blocked{.kind = FeedStatusKind::blocked, .latencyMs = std::nullopt};
  const FeedStatus error{.kind = FeedStatusKind::error, .latencyMs = std::nullopt};
  // The last entry is the newest, so a success after a failure reads as ok. A loading snapshot
  // outranks even a successful entry, and a latency that rounds to 0 is left out.
  const Case cases[] = {
      {"empty log", {}, false, loading},
      {"loading snapshot", {{.ok = true, .latencyMs = 20, .error = ""}}, true, loading},
      {"ok with latency", {{.ok = false, .latencyMs = 0, .error = "x"}, {.ok = true, .latencyMs = 123.4, .error = ""}},
       false, {.kind = FeedStatusKind::ok, .latencyMs = 123}},
      {"ok under a millisecond", {{.ok = true, .latencyMs = 0.4, .error = ""}}, false,
       {.kind = FeedStatusKind::ok, .latencyMs = std::nullopt}},
      {"HTTP 429", {{.ok = false, .latencyMs = 0, .error = "HTTP 429 Too Many Requests"}}, false, blocked},
      {"rate inside a word", {{.ok = false, .latencyMs = 0, .error = "Generated garbage"}}, false, blocked},
      {"Cloudflare", {{.ok = false, .latencyMs = 0, .error = "CloudFlare challenge"}}, false, blocked},
      {"non-JSON", {{.ok = false, .latencyMs = 0, .error = "Non-JSON body"}}, false, blocked},
      {"other failure", {{.ok = false, .latencyMs = 0, .error = "timed out"}}, false, error},
  };
  for (const Case& c : cases) EXPECT_EQ(aircraftFeedStatus(c.log, c.loading), c.status) << c.name;
}

TEST(LegendRulesTest, CloudHeightsInMetresOrFeet) {
  EXPECT_EQ(cloudBaseHeightText(1460, false), "1460 m");
  // 1460 / 0.3048 is 4790.03, shown without decimals.
  EXPECT_EQ(cloudBaseHeightText(1460, true), "4790 ft");
  EXPECT_EQ(cloudBaseHeightText(1459.6, false), "1460 m");
}

}  // namespace
}  // namespace orvane::map
