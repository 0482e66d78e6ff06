/*
 * Turns event kinds into their names and uses those names to tell the Milky-Way kinds from the
 * others. isMilkyWayEvent searches the text that eventTypeName returns, so the spelling of a name
 * decides how its kind is classed. Both throw for a value that is no member of the enum.
 */
#include "astronomy/sky/sky_event_type.h"

#include <stdexcept>

namespace orvane::astro::sky {

std::string_view eventTypeName(EventType type) {
  // There is no default case, so a compiler that warns about unhandled enum members can point out
  // a kind added without a name. Such a kind would run into the throw below. The returned views
  // refer to string literals and stay valid for the whole run.
  switch (type) {
    case EventType::None: return "None";
    case EventType::Sunrise: return "Sunrise";
    case EventType::Sunset: return "Sunset";
    case EventType::Moonrise: return "Moonrise";
    case EventType::Moonset: return "Moonset";
    case EventType::CivilRise: return "CivilRise";
    case EventType::CivilSet: return "CivilSet";
    case EventType::NauticalRise: return "NauticalRise";
    case EventType::NauticalSet: return "NauticalSet";
    case EventType::AstronomicalRise: return "AstronomicalRise";
    case EventType::AstronomicalSet: return "AstronomicalSet";
    case EventType::MorningBlue: return "MorningBlue";
    case EventType::EveningBlue: return "EveningBlue";
    case EventType::MorningGolden: return "MorningGolden";
    case EventType::EveningGolden: return "EveningGolden";
    case EventType::BlueRise: return "BlueRise";
    case EventType::BlueSet: return "BlueSet";
    case EventType::GrayRise: return "GrayRise";
    case EventType::GraySet: return "GraySet";
    case EventType::GoldenRise: return "GoldenRise";
    case EventType::GoldenSet: return "GoldenSet";
    case EventType::Noon: return "Noon";
    case EventType::Midnight: return "Midnight";
    case EventType::MilkyWayCenterRise: return "MilkyWayCenterRise";
    case EventType::MilkyWayCenterSet: return "MilkyWayCenterSet";
    case EventType::MilkyWayArchAt10: return "MilkyWayArchAt10";
    case EventType::MilkyWayArchAt20: return "MilkyWayArchAt20";
    case EventType::MilkyWayArchAt30: return "MilkyWayArchAt30";
    case EventType::MilkyWayArchAt40: return "MilkyWayArchAt40";
    case EventType::MilkyWayArchAt50: return "MilkyWayArchAt50";
    // From 60 degrees on the names have no "Arch", so a text search for that word would miss the
    // steep positions.
    case EventType::MilkyWayAt60: return "MilkyWayAt60";
    case EventType::MilkyWayAt70: return "MilkyWayAt70";
    case EventType::MilkyWayAt80: return "MilkyWayAt80";
    case EventType::MilkyWayReverseArchAt10: return "MilkyWayReverseArchAt10";
    case EventType::MilkyWayReverseArchAt20: return "MilkyWayReverseArchAt20";
    case EventType::MilkyWayReverseArchAt30: return "MilkyWayReverseArchAt30";
    case EventType::MilkyWayReverseArchAt40: return "MilkyWayReverseArchAt40";
    case EventType::MilkyWayReverseArchAt50: return "MilkyWayReverseArchAt50";
    case EventType::MilkyWayReverseAt60: return "MilkyWayReverseAt60";
    case EventType::MilkyWayReverseAt70: return "MilkyWayReverseAt70";
    case EventType::MilkyWayReverseAt80: return "MilkyWayReverseAt80";
    case EventType::MilkyWayVertical: return "MilkyWayVertical";
  }
  // Reached when a number outside the enum was cast to EventType, for example a stored position of
  // 42, as the last member stands at 41.
  throw std::invalid_argument("eventTypeName: unknown event type");
}

// The match is case-sensitive: MilkyWayReverseAt60 is found at position 0, Moonrise not at all. A
// new kind with "MilkyWay" in its name is counted without a change here.
bool isMilkyWayEvent(EventType type) { return eventTypeName(type).find("MilkyWay") != std::string_view::npos; }

}  // namespace orvane::astro::sky
