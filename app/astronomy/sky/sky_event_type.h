#pragma once

#include <string_view>

namespace orvane::astro::sky {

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

}  // namespace orvane::astro::sky
