#pragma once

#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::common::inline context {

// The kinds of sky events of a day and a night.
enum class EventType {
  None,
  Sunrise,
  Sunset,
  Moonrise,
  Moonset,
  Noon,
  Midnight,
  CivilRise,
  CivilSet,
  NauticalRise,
  NauticalSet,
  AstronomicalRise,
  AstronomicalSet,
  GrayRise,
  GraySet,
  BlueRise,
  BlueSet,
  GoldenRise,
  GoldenSet,
  MorningGolden,
  EveningGolden,
  MilkyWayCenterRise,
  MilkyWayCenterSet,
  MilkyWayVertical,
  MilkyWayArchAt10,
  MilkyWayArchAt20,
  MilkyWayArchAt30,
  MilkyWayArchAt40,
  MilkyWayArchAt50,
  MilkyWayAt60,
  MilkyWayAt70,
  MilkyWayAt80,
  MilkyWayReverseArchAt10,
  MilkyWayReverseArchAt20,
  MilkyWayReverseArchAt30,
  MilkyWayReverseArchAt40,
  MilkyWayReverseArchAt50,
  MilkyWayReverseAt60,
  MilkyWayReverseAt70,
  MilkyWayReverseAt80,
};

// The member's name as written above ("MilkyWayArchAt10").
std::string_view eventTypeName(EventType type);
// True for the Milky-Way members (their names contain "MilkyWay").
bool isMilkyWayEvent(EventType type);

// One event of the day. An empty slot has type None.
struct DayEvent {
  EventType type = EventType::None;
  base::DateTime time;  // device-local: the display zone's wall clock
  double altitude = 0;      // degrees
  double azimuth = 0;       // degrees

  bool isEmpty() const { return type == EventType::None; }
};

// A point of the Milky-Way arc: galactic latitude 0 at the galactic longitude,
// with its altitude and azimuth for the place (degrees, no refraction).
struct SkyArcPoint {
  double galacticLongitude = 0;
  double altitude = 0;
  double azimuth = 0;
};

// A Milky-Way event with the arc at its time; altitude and azimuth are the
// galactic centre's.
struct MilkyWayDayEvent : DayEvent {
  std::vector<SkyArcPoint> arcPoints;
};

// The galactic longitudes of the arc points, in order (degrees).
inline constexpr double kMilkyWayArcLongitudes[] = {30, 27, 22, 16, 9, 0, -9, -16, -22, -27};

}  // namespace orvane::common::context
