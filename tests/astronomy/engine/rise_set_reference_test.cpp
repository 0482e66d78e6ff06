// The engine's rise, set and twilight searches against the direct search's
// answers on 2,000 seeded place-days from -89.5 to +89.5 degrees, 2000-2050:
// the same events (none where there was none), each within a second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "astronomy/engine/rise_set_reference.h"
#include "astronomy/engine/rise_set_search.h"

namespace orvane::astro {
namespace {

using testing::ReferenceColumn;
using testing::ReferenceDay;

using Search = std::function<std::optional<AstroTime>(const Observer&, const AstroTime&)>;

struct Column {
  ReferenceColumn column;
  const char* name;
  Search search;
};

Search riseSet(Body body, Direction direction) {
  return [=](const Observer& observer, const AstroTime& start) {
    return searchRiseSet(body, observer, direction, start, 1.0);
  };
}

Search sunAltitude(Direction direction, double target) {
  return [=](const Observer& observer, const AstroTime& start) {
    return searchSunAltitude(observer, direction, start, target);
  };
}

void expectReferenceAnswers(const std::vector<Column>& columns) {
  const std::vector<ReferenceDay> days = testing::readRiseSetReference(ORVANE_ASTRONOMY_TEST_DATA);
  ASSERT_EQ(days.size(), 2000u);
  for (const Column& c : columns) {
    double worstSeconds = 0.0;
    int events = 0;
    int staysAbove = 0;
    int staysBelow = 0;
    for (const ReferenceDay& day : days) {
      const AstroTime start(day.startUt);
      const testing::ReferenceEvent& expected = day.events[c.column];
      const std::optional<AstroTime> found = c.search(day.observer, start);
      ASSERT_EQ(found.has_value(), expected.seconds.has_value())
          << c.name << " at " << day.observer.latitude << ", " << day.observer.longitude << " on " << day.year
          << "-" << day.month << "-" << day.day;
      if (!found) {
        ++(expected.staysAbove ? staysAbove : staysBelow);
        continue;
      }
      ++events;
      const double seconds = (found->ut() - start.ut()) * 86400.0;
      worstSeconds = std::max(worstSeconds, std::fabs(seconds - *expected.seconds));
      EXPECT_NEAR(seconds, *expected.seconds, 1.0)
          << c.name << " at " << day.observer.latitude << ", " << day.observer.longitude << " on " << day.year
          << "-" << day.month << "-" << day.day;
    }
    ::testing::Test::RecordProperty(std::string(c.name) + "_worst_seconds", std::to_string(worstSeconds));
    // The table reaches polar days and polar nights for every column.
    EXPECT_GT(events, 1000) << c.name;
    EXPECT_GT(staysAbove, 0) << c.name;
    EXPECT_GT(staysBelow, 0) << c.name;
  }
}

TEST(RiseSetReference, SunRiseAndSetAndTwilightLimits) {
  expectReferenceAnswers({
      {testing::kSunrise, "sunrise", riseSet(Body::Sun, Direction::Rise)},
      {testing::kSunset, "sunset", riseSet(Body::Sun, Direction::Set)},
      {testing::kCivilDawn, "civil_dawn", sunAltitude(Direction::Rise, -6.0)},
      {testing::kCivilDusk, "civil_dusk", sunAltitude(Direction::Set, -6.0)},
      {testing::kNauticalDawn, "nautical_dawn", sunAltitude(Direction::Rise, -12.0)},
      {testing::kNauticalDusk, "nautical_dusk", sunAltitude(Direction::Set, -12.0)},
      {testing::kAstronomicalDawn, "astronomical_dawn", sunAltitude(Direction::Rise, -18.0)},
      {testing::kAstronomicalDusk, "astronomical_dusk", sunAltitude(Direction::Set, -18.0)},
  });
}

TEST(RiseSetReference, MoonRiseAndSet) {
  expectReferenceAnswers({
      {testing::kMoonrise, "moonrise", riseSet(Body::Moon, Direction::Rise)},
      {testing::kMoonset, "moonset", riseSet(Body::Moon, Direction::Set)},
  });
}

}  // namespace
}  // namespace orvane::astro
