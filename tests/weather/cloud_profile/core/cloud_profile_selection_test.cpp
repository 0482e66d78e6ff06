/*
 * Follows the choices that lead from a list of horizon events to the data of one chart. An event
 * is picked for the subject, then the forecast hour and the profile hour nearest to it, each with
 * its own rule for ties and for how far away an hour may be. The chart data joins these with
 * distances, terrain and sky positions, and is absent when a needed part is missing. The fixed
 * sample distances and the computed altitudes of the galactic centre and the Sun are checked last.
 */
#include "weather/cloud_profile/core/cloud_profile_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// Half past the hour, so the whole hours on either side are equally far away and the rule for ties
// matters.
const DateTime kEvent = DateTime::local(2027, 6, 10, 21, 30);

// The nearest hour is the event's time cut to the hour, 21:00 for the default, and not a rounded
// one. Tests that depend on the gap overwrite it.
HorizonEvent event(RiseSet direction, DateTime time = kEvent, double azimuth = 302) {
  HorizonEvent e;
  e.direction = direction;
  e.localTime = time;
  e.azimuth = azimuth;
  e.nearestHour.localTime = wholeHourOf(time);
  return e;
}

TEST(CloudProfileSelectionTest, PickedEventIsTheFirstRiseForSunriseAndTheFirstSetOtherwise) {
  const HorizonEvent set1 = event(RiseSet::set, kEvent);
  const HorizonEvent rise1 = event(RiseSet::rise, kEvent + Duration::hours(8));
  const HorizonEvent set2 = event(RiseSet::set, kEvent + Duration::hours(24));
  struct Case {
    CloudProfileSubject subject;
    std::vector<HorizonEvent> events;
    std::optional<DateTime> expected;
  };
  // The order of the list decides, not the clock: the moon case lists the rise first although it
  // is eight hours later, and still gets the set. If the wanted direction is absent, the first
  // event of the list is taken, as for the centre with a lone rise or sunrise with two sets.
  const std::vector<Case> cases{
      {CloudProfileSubject::sunrise, {set1, rise1, set2}, rise1.localTime},
      {CloudProfileSubject::sunset, {rise1, set2}, set2.localTime},
      {CloudProfileSubject::sun, {rise1, set2}, set2.localTime},
      {CloudProfileSubject::moon, {rise1, set1}, set1.localTime},
      {CloudProfileSubject::milkyWayCenter, {rise1}, rise1.localTime},
      {CloudProfileSubject::sunrise, {set1, set2}, set1.localTime},
      {CloudProfileSubject::sunset, {}, std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::optional<HorizonEvent> picked = pickProfileEvent(cases[i].subject, cases[i].events);
    // Stops the test on a mismatch, so the expected value is never read when it is empty.
    ASSERT_EQ(picked.has_value(), cases[i].expected.has_value()) << i;
    if (picked) EXPECT_EQ(picked->localTime, *cases[i].expected) << i;
  }
}

TEST(CloudProfileSelectionTest, TimesAreCutToTheHourAndTheDay) {
  const DateTime t = DateTime::local(2027, 6, 10, 21, 59, 59, 999);
  EXPECT_EQ(wholeHourOf(t), DateTime::local(2027, 6, 10, 21));
  EXPECT_EQ(midnightOf(t), DateTime::local(2027, 6, 10));
  EXPECT_EQ(wholeHourOf(DateTime::utc(2027, 6, 10, 5, 30)), DateTime::utc(2027, 6, 10, 5));
  EXPECT_TRUE(isSameDay(t, DateTime::local(2027, 6, 10)));
  EXPECT_FALSE(isSameDay(t, DateTime::local(2027, 6, 11)));
  // Month and day agree here, so the year has to be compared as well.
  EXPECT_FALSE(isSameDay(t, DateTime::local(2026, 6, 10)));
}

TEST(CloudProfileSelectionTest, NearestForecastHourTakesTheEarlierOnATie) {
  std::vector<ForecastHour> hours(3);
  for (int i = 0; i < 3; ++i) hours[static_cast<std::size_t>(i)].localTime = DateTime::local(2027, 6, 10, 20 + i);
  // The hours are 20, 21 and 22. At 21:30 the second and third are both 30 minutes away and the
  // earlier wins; one minute later the third is nearer. There is no limit on the gap, so a time
  // two days on still gets the last hour.
  EXPECT_EQ(nearestForecastHour(hours, DateTime::local(2027, 6, 10, 21, 30)), 1u);
  EXPECT_EQ(nearestForecastHour(hours, DateTime::local(2027, 6, 10, 21, 31)), 2u);
  EXPECT_EQ(nearestForecastHour(hours, DateTime::local(2027, 6, 12)), 2u);
  EXPECT_FALSE(nearestForecastHour({}, kEvent));
}

TEST(CloudProfileSelectionTest, EventForecastHourOnlyForTheLoadedSunriseOrSunsetWithinAnHour) {
  HorizonEvent sunset = event(RiseSet::set);
  // Moves the nearest hour of the shared event by the gap before asking, so each call sets its own
  // distance and leaves nothing over from the call before.
  const auto hourFor = [&](Duration gap, CloudProfileSubject subject, std::optional<CloudProfileSubject> loaded) {
    sunset.nearestHour.localTime = kEvent + gap;
    return eventForecastHour(subject, loaded, sunset).has_value();
  };
  const auto sunsetSubject = CloudProfileSubject::sunset;
  // The limit is inclusive on both sides: 60 minutes passes and 61 does not.
  EXPECT_TRUE(hourFor(Duration::minutes(60), sunsetSubject, sunsetSubject));
  EXPECT_TRUE(hourFor(Duration::minutes(-60), sunsetSubject, sunsetSubject));
  EXPECT_FALSE(hourFor(Duration::minutes(61), sunsetSubject, sunsetSubject));
  EXPECT_FALSE(hourFor(Duration::minutes(-61), sunsetSubject, sunsetSubject));
  EXPECT_FALSE(hourFor(Duration::minutes(0), CloudProfileSubject::sunrise, sunsetSubject)) << "another subject loaded";
  EXPECT_FALSE(hourFor(Duration::minutes(0), CloudProfileSubject::sun, CloudProfileSubject::sun)) << "a time subject";
  EXPECT_FALSE(eventForecastHour(sunsetSubject, sunsetSubject, std::nullopt));
}

// Builds one column per point and one entry per time in each. The first cover value is 10 × point
// + hour, so a value names its origin: 21 is point 2 at hour 1.
PressureProfileSet profileAt(std::vector<DateTime> times, std::size_t points = 3) {
  PressureProfileSet set;
  set.times = std::move(times);
  set.elevation = 420;
  for (std::size_t p = 0; p < points; ++p) {
    std::vector<std::optional<CloudProfile>> columns;
    for (std::size_t h = 0; h < set.times.size(); ++h)
      columns.push_back(CloudProfile{{1000, 5000}, {static_cast<double>(10 * p + h), 0}});
    set.columns.push_back(std::move(columns));
  }
  return set;
}

TEST(CloudProfileSelectionTest, ProfileHourWithinTwoHoursOfTheEventOnBothSides) {
  struct Case {
    std::string name;
    std::vector<DateTime> times;
    std::optional<std::size_t> expected;
  };
  // Both ends of the two-hour window count as inside, and one minute more is outside. At equal
  // distance the earlier hour is returned, as with the forecast hours.
  const std::vector<Case> cases{
      {"nearest", {kEvent - Duration::hours(1), kEvent + Duration::minutes(20)}, 1},
      {"tie takes the earlier", {kEvent - Duration::minutes(30), kEvent + Duration::minutes(30)}, 0},
      {"two hours after", {kEvent + Duration::hours(2)}, 0},
      {"two hours before", {kEvent - Duration::hours(2)}, 0},
      {"just beyond after", {kEvent + Duration::hours(2) + Duration::minutes(1)}, std::nullopt},
      {"just beyond before", {kEvent - Duration::hours(2) - Duration::minutes(1)}, std::nullopt},
      {"no hours", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(profileHourIndex(profileAt(c.times), kEvent), c.expected) << c.name;

  PressureProfileSet shortObserver = profileAt({kEvent - Duration::hours(1), kEvent});
  // Hour 1 stands exactly at the event but is now missing from the first column, which is the
  // observer's. The result is empty although hour 0 is only an hour away, so there is no fallback
  // to the next nearest hour.
  shortObserver.columns.front().pop_back();
  EXPECT_FALSE(profileHourIndex(shortObserver, kEvent)) << "the hour is missing over the observer";
  // The profile's only hour is three days after the event. With no profile at all the answer is
  // false, which keeps "nothing loaded" apart from "loaded, but not for this time".
  EXPECT_TRUE(profileBeyondForecast(profileAt({kEvent + Duration::days(3)}), event(RiseSet::set)));
  EXPECT_FALSE(profileBeyondForecast(profileAt({kEvent}), event(RiseSet::set)));
  EXPECT_FALSE(profileBeyondForecast(std::nullopt, event(RiseSet::set)));
}

// A complete set from which chart data can be built; tests change one part at a time. The
// distances are deliberately out of order, there is one terrain height too few, and the second
// profile hour, 30 minutes after the event, is nearer than the first.
ProfileChartInputs sunsetInputs() {
  ProfileChartInputs in;
  in.subject = CloudProfileSubject::sunset;
  in.loadedSubject = CloudProfileSubject::sunset;
  in.loadedEvent = event(RiseSet::set);
  in.profile = profileAt({kEvent - Duration::hours(1), kEvent + Duration::minutes(30)});
  in.distancesKm = {0, 10, -150};
  in.terrainHeights = {420, 380};
  in.drawingTime = kEvent;
  in.eventTime = kEvent;
  // Ignores the time and gives fixed altitude and azimuth pairs, with different ones for the Sun
  // and the other subjects, so a result shows which of them was asked for.
  in.altAzAt = [](CloudProfileSubject subject, const DateTime&) {
    return subject == CloudProfileSubject::sun ? std::pair{-0.8, 300.0} : std::pair{33.0, 140.0};
  };
  return in;
}

TEST(CloudProfileSelectionTest, ChartDataOrdersThePointsByDistanceAtTheEventsProfileHour) {
  const std::optional<CloudProfileChartData> data = buildProfileChartData(sunsetInputs());
  ASSERT_TRUE(data);
  // Sorting puts the points in the order 2, 0, 1. Profiles and terrain have to move along with
  // their distances, or clouds and ground would be drawn at the wrong place.
  EXPECT_EQ(data->distancesKm, (std::vector<double>{-150, 0, 10}));
  ASSERT_EQ(data->columnProfiles.size(), 3u);
  // Hour 1 (30 minutes after) of points 2, 0 and 1: covers 21, 1 and 11.
  EXPECT_EQ(data->columnProfiles[0]->cover.front(), 21);
  EXPECT_EQ(data->columnProfiles[1]->cover.front(), 1);
  EXPECT_EQ(data->columnProfiles[2]->cover.front(), 11);
  EXPECT_EQ(data->terrainHeights, (std::vector<std::optional<double>>{std::nullopt, 420, 380}))
      << "the terrain list is shorter than the points";
  EXPECT_EQ(data->observerElevation, 420);
  // The bearing is the event's azimuth of 302, not the 300 that the position function gives for
  // the Sun.
  EXPECT_EQ(data->bearing, 302);
  EXPECT_FALSE(data->subject) << "sunset draws the sunbeam, no subject";
  EXPECT_DOUBLE_EQ(data->sunAltitude, -0.8);
}

TEST(CloudProfileSelectionTest, ChartDataNeedsAProfileAnEventPointsAndTheLoadedTimeSubject) {
  ProfileChartInputs in = sunsetInputs();
  // The loaded subject is still sunset. The two horizon events can stand in for each other, while
  // a time subject such as the moon needs a profile loaded for itself.
  in.subject = CloudProfileSubject::sunrise;
  EXPECT_TRUE(buildProfileChartData(in)) << "sunrise and sunset share their profile until the next load";

  in = sunsetInputs();
  in.subject = CloudProfileSubject::moon;
  EXPECT_FALSE(buildProfileChartData(in)) << "the loaded profile is the sunset's";
  // With the loaded subject now matching, the same inputs give a chart, and the altitude and
  // azimuth come from the position function.
  in.loadedSubject = CloudProfileSubject::moon;
  const std::optional<CloudProfileChartData> moon = buildProfileChartData(in);
  ASSERT_TRUE(moon);
  EXPECT_EQ(moon->subject, CloudProfileSubject::moon);
  EXPECT_EQ(moon->subjectAltitude, 33.0);
  EXPECT_EQ(moon->subjectAzimuth, 140.0);

  in = sunsetInputs();
  // From here each case starts from fresh inputs and takes away one part, so an empty result can
  // only come from that part.
  in.profile.reset();
  EXPECT_FALSE(buildProfileChartData(in));
  in = sunsetInputs();
  in.loadedEvent.reset();
  EXPECT_FALSE(buildProfileChartData(in));
  in = sunsetInputs();
  in.distancesKm.clear();
  EXPECT_FALSE(buildProfileChartData(in));
  in = sunsetInputs();
  // The event now lies days after both profile hours, far outside the two-hour window, although
  // the drawing time hasn't moved.
  in.loadedEvent->localTime = kEvent + Duration::days(4);
  EXPECT_FALSE(buildProfileChartData(in)) << "no profile hour near the event";
}

TEST(CloudProfileSelectionTest, SampleDistancesAreFinerNearTheObserverForTimeSubjects) {
  // Time subjects gain points at 1, 2, 5 and 15 km; from 25 km on, both lists are the same.
  EXPECT_EQ(profileForwardDistancesKm(CloudProfileSubject::sun),
            (std::vector<double>{1, 2, 5, 10, 15, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500}));
  EXPECT_EQ(profileForwardDistancesKm(CloudProfileSubject::milkyWayCenter),
            profileForwardDistancesKm(CloudProfileSubject::moon));
  for (const CloudProfileSubject s : {CloudProfileSubject::sunrise, CloudProfileSubject::sunset})
    EXPECT_EQ(profileForwardDistancesKm(s),
              (std::vector<double>{10, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500}));
  // These are positive lengths, while the chart inputs above mark the point behind the observer
  // with a minus sign.
  EXPECT_EQ(kProfileBehindDistancesKm, (std::vector<double>{150, 300, 500}));
}

TEST(CloudProfileSelectionTest, GalacticCentreCulminatesAtNinetyMinusItsDeclinationDistance) {
  // At the equator the centre (declination about -29.0) culminates near 61.0 degrees.
  double highest = -90;
  // A whole day in steps of two minutes catches the culmination wherever it falls. The nearest
  // sample is at most one minute off, about a quarter of a degree of rotation, and near the top of
  // the arc that changes the altitude far less than the tolerance.
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const DateTime t = DateTime::utc(2027, 6, 10) + Duration::minutes(minute);
    highest = std::max(highest, subjectAltAz(CloudProfileSubject::milkyWayCenter, t, 0, 10).first);
  }
  EXPECT_NEAR(highest, 61.0, 0.2);
  // The Sun at the June solstice (declination 23.44) culminates at 66.56 over the equator.
  double sunHighest = -90;
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const DateTime t = DateTime::utc(2027, 6, 21) + Duration::minutes(minute);
    sunHighest = std::max(sunHighest, subjectAltAz(CloudProfileSubject::sun, t, 0, 0).first);
  }
  // 90 - 23.44 = 66.56. The same scan as above, so the Sun and the centre are held to the same
  // kind of check.
  EXPECT_NEAR(sunHighest, 66.56, 0.1);
}

}  // namespace
}  // namespace orvane::weather
