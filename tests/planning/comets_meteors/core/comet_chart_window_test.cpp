/*
 * Checks the time span chosen for a comet's chart. The span is built around an anchor, which is
 * the peak, the perihelion or now, and is widened when it comes out too short.
 */
#include "planning/comets_meteors/core/comet_chart_window.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

TEST(CometChartWindow, AnchorsOnPeakPerihelionOrNow) {
  const DateTime now = DateTime::utc(2025, 1, 10, 21);
  const auto days = [&](int n) { return now + Duration::days(n); };
  struct Case {
    std::string name;
    std::optional<DateTime> peak;
    std::optional<DateTime> perihelion;
    DateTime start;
    DateTime end;
  };
  // The span runs from 45 days before the earlier of now and the anchor to 60 days after the later
  // one. If that is under 150 days, it becomes 90 days to each side of the anchor. A perihelion 44
  // days ahead gives -45 to 104, 149 days, so it turns into -46 to 134; at 45 days the span is
  // exactly 150 and stays.
  const Case cases[] = {
      {"peak 200 days ahead", days(200), std::nullopt, days(-45), days(260)},
      {"peak 550 days ahead", days(550), std::nullopt, days(-45), days(610)},
      {"peak 600 days ahead, perihelion 100 days ago", days(600), days(-100), days(-145), days(60)},
      {"peak yesterday, perihelion 220 days ago", days(-1), days(-220), days(-265), days(60)},
      {"perihelion 221 days ahead: now", std::nullopt, days(221), days(-90), days(90)},
      {"neither date: now, widened", std::nullopt, std::nullopt, days(-90), days(90)},
      {"peak in 30 days: widened around the peak", days(30), std::nullopt, days(-60), days(120)},
      {"perihelion 44 days ahead: 149 days, widened", std::nullopt, days(44), days(-46), days(134)},
      {"perihelion 45 days ahead: 150 days, kept", std::nullopt, days(45), days(-45), days(105)},
  };
  for (const Case& c : cases) {
    CometEntry comet;
    comet.peakDate = c.peak;
    comet.perihelionDate = c.perihelion;
    const CometChartWindow window = cometChartWindow(comet, now);
    EXPECT_EQ(window.start, c.start) << c.name << ": " << window.start.toIso8601String();
    EXPECT_EQ(window.end, c.end) << c.name << ": " << window.end.toIso8601String();
  }
}

}  // namespace
}  // namespace orvane::planning
