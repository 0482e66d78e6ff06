#pragma once

#include <string_view>

namespace orvane::astro::sky {

// The kinds of sky events of a day and a night. Stored records (event
// reminders, anchors) hold a kind by its position: append new kinds at the
// end, never reorder.
enum class EventType {
  None,
  Sunrise,
  Sunset,
  Moonrise,
  Moonset,
  CivilRise,
  CivilSet,
  NauticalRise,
  NauticalSet,
  AstronomicalRise,
  AstronomicalSet,
  MorningBlue,
  EveningBlue,
  MorningGolden,
  EveningGolden,
  BlueRise,
  BlueSet,
  GrayRise,
  GraySet,
  GoldenRise,
  GoldenSet,
  Noon,
  Midnight,
  MilkyWayCenterRise,
  MilkyWayCenterSet,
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
  MilkyWayVertical,
};

inline constexpr int kEventTypeCount = 42;

// The member's name as written above ("MilkyWayArchAt10").
std::string_view eventTypeName(EventType type);
// True for the Milky-Way members (their names contain "MilkyWay").
bool isMilkyWayEvent(EventType type);

}  // namespace orvane::astro::sky
