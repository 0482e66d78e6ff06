/*
 * Maps each sky event to the way it is presented: a short and a long message key, a colour and an
 * icon name. The label functions first pick a key and then pass it through the caller's message
 * lookup, so no translated text lives here. The four switches are independent and group the events
 * differently, so a new event type has to be considered in each of them.
 */
#include "common/sky/core/event_type_labels.h"

namespace orvane::common::inline sky {

// The returned views point at string literals and stay valid for the whole run. The empty view
// returned for None has a null data pointer, so test it with empty() before handing it to anything
// that expects a C string.
std::string_view eventTypeShortLabelKey(EventType type) {
  // There is no default label here or in eventTypeLabelKey, which lets a compiler with switch
  // warnings on point out an event type that has no key yet.
  switch (type) {
    case EventType::None:
      return {};
    case EventType::Sunrise:
      return "text_sunrise";
    case EventType::Sunset:
      return "text_sunset";
    case EventType::Moonrise:
      return "text_moonrise";
    case EventType::Moonset:
      return "text_moonset";
    case EventType::Noon:
      return "event_noon";
    case EventType::Midnight:
      return "event_midnight";
    // The short form folds the civil twilights and the blue hour events, morning and evening
    // alike, into one text. Where the two ends must be told apart, use the long label.
    case EventType::CivilRise:
    case EventType::CivilSet:
    case EventType::BlueRise:
    case EventType::BlueSet:
    case EventType::MorningBlue:
    case EventType::EveningBlue:
      return "text_blue_hour";
    // The nautical and gray hour events, noon, midnight and the vertical Milky Way use the same
    // key in both key functions, so rewording one of those messages changes the short and the long
    // label together.
    case EventType::NauticalRise:
      return "event_nautical_morning";
    case EventType::NauticalSet:
      return "event_nautical_evening";
    case EventType::AstronomicalRise:
      return "label_astronomical_morning";
    case EventType::AstronomicalSet:
      return "label_astronomical_evening";
    case EventType::GrayRise:
      return "event_gray_hour_morning";
    case EventType::GraySet:
      return "event_gray_hour_evening";
    // Morning and evening share this key too; eventTypeLabelKey separates them.
    case EventType::GoldenRise:
    case EventType::GoldenSet:
    case EventType::MorningGolden:
    case EventType::EveningGolden:
      return "event_golden_hour";
    case EventType::MilkyWayCenterRise:
      return "text_milky_way_center_rise";
    case EventType::MilkyWayCenterSet:
      return "text_milky_way_center_set";
    case EventType::MilkyWayVertical:
      return "text_vertical_milky_way";
    // The arch keys start with "label_" here and with "event_" in the long form. Keys go to the
    // lookup exactly as written, so the prefixes cannot be made uniform without changing the
    // message catalogue as well.
    case EventType::MilkyWayArchAt10:
      return "label_milky_way_arch_at_10";
    case EventType::MilkyWayArchAt20:
      return "label_milky_way_arch_at_20";
    case EventType::MilkyWayArchAt30:
      return "label_milky_way_arch_at_30";
    case EventType::MilkyWayArchAt40:
      return "label_milky_way_arch_at_40";
    case EventType::MilkyWayArchAt50:
      return "label_milky_way_arch_at_50";
    // From 60 up the enumerators and keys no longer contain "arch", so a key cannot be built from
    // the angle by one pattern.
    case EventType::MilkyWayAt60:
      return "label_milky_way_at_60";
    case EventType::MilkyWayAt70:
      return "label_milky_way_at_70";
    case EventType::MilkyWayAt80:
      return "label_milky_way_at_80";
    case EventType::MilkyWayReverseArchAt10:
      return "label_milky_way_reverse_arch_at_10";
    case EventType::MilkyWayReverseArchAt20:
      return "label_milky_way_reverse_arch_at_20";
    case EventType::MilkyWayReverseArchAt30:
      return "label_milky_way_reverse_arch_at_30";
    case EventType::MilkyWayReverseArchAt40:
      return "label_milky_way_reverse_arch_at_40";
    case EventType::MilkyWayReverseArchAt50:
      return "label_milky_way_reverse_arch_at_50";
    case EventType::MilkyWayReverseAt60:
      return "label_milky_way_reverse_at_60";
    case EventType::MilkyWayReverseAt70:
      return "label_milky_way_reverse_at_70";
    case EventType::MilkyWayReverseAt80:
      return "label_milky_way_reverse_at_80";
  }
  // Reached only by a value that matches no enumerator, such as one cast from a stray integer; it
  // is then labelled like None.
  return {};
}

// The long form keeps morning and evening apart: CivilRise gives "event_civil_morning" here, where
// the short form gives "text_blue_hour".
std::string_view eventTypeLabelKey(EventType type) {
  switch (type) {
    case EventType::None:
      return {};
    case EventType::Sunrise:
      return "event_sunrise";
    case EventType::Sunset:
      return "event_sunset";
    case EventType::Moonrise:
      return "event_moonrise";
    case EventType::Moonset:
      return "event_moonset";
    case EventType::Noon:
      return "event_noon";
    case EventType::Midnight:
      return "event_midnight";
    case EventType::CivilRise:
      return "event_civil_morning";
    case EventType::CivilSet:
      return "event_civil_evening";
    case EventType::NauticalRise:
      return "event_nautical_morning";
    case EventType::NauticalSet:
      return "event_nautical_evening";
    case EventType::AstronomicalRise:
      return "event_astronomical_morning";
    case EventType::AstronomicalSet:
      return "event_astronomical_evening";
    // Two pairs of enumerators name the blue hour, and likewise the golden hour below. Each Rise
    // member shares its key with the Morning one and each Set member with the Evening one, so
    // their labels are identical.
    case EventType::BlueRise:
    case EventType::MorningBlue:
      return "event_blue_hour_morning";
    case EventType::BlueSet:
    case EventType::EveningBlue:
      return "event_blue_hour_evening";
    case EventType::GrayRise:
      return "event_gray_hour_morning";
    case EventType::GraySet:
      return "event_gray_hour_evening";
    case EventType::GoldenRise:
    case EventType::MorningGolden:
      return "event_golden_hour_morning";
    case EventType::GoldenSet:
    case EventType::EveningGolden:
      return "event_golden_hour_evening";
    case EventType::MilkyWayCenterRise:
      return "event_milky_way_center_rise";
    case EventType::MilkyWayCenterSet:
      return "event_milky_way_center_set";
    case EventType::MilkyWayVertical:
      return "text_vertical_milky_way";
    case EventType::MilkyWayArchAt10:
      return "event_milky_way_arch_at_10";
    case EventType::MilkyWayArchAt20:
      return "event_milky_way_arch_at_20";
    case EventType::MilkyWayArchAt30:
      return "event_milky_way_arch_at_30";
    case EventType::MilkyWayArchAt40:
      return "event_milky_way_arch_at_40";
    case EventType::MilkyWayArchAt50:
      return "event_milky_way_arch_at_50";
    case EventType::MilkyWayAt60:
      return "event_milky_way_at_60";
    case EventType::MilkyWayAt70:
      return "event_milky_way_at_70";
    case EventType::MilkyWayAt80:
      return "event_milky_way_at_80";
    case EventType::MilkyWayReverseArchAt10:
      return "event_milky_way_reverse_arch_at_10";
    case EventType::MilkyWayReverseArchAt20:
      return "event_milky_way_reverse_arch_at_20";
    case EventType::MilkyWayReverseArchAt30:
      return "event_milky_way_reverse_arch_at_30";
    case EventType::MilkyWayReverseArchAt40:
      return "event_milky_way_reverse_arch_at_40";
    case EventType::MilkyWayReverseArchAt50:
      return "event_milky_way_reverse_arch_at_50";
    case EventType::MilkyWayReverseAt60:
      return "event_milky_way_reverse_at_60";
    case EventType::MilkyWayReverseAt70:
      return "event_milky_way_reverse_at_70";
    case EventType::MilkyWayReverseAt80:
      return "event_milky_way_reverse_at_80";
  }
  return {};
}

namespace {

// Both label functions end here. An empty key never reaches the lookup; the fixed placeholder is
// returned instead, so the callback need not handle an empty key.
std::string labelOf(std::string_view key, const MessageLookup& message) {
  return key.empty() ? std::string(kNoEventLabel) : message(key);
}

}  // namespace

std::string eventTypeShortLabel(EventType type, const MessageLookup& message) {
  return labelOf(eventTypeShortLabelKey(type), message);
}

std::string eventTypeLabel(EventType type, const MessageLookup& message) {
  return labelOf(eventTypeLabelKey(type), message);
}

// Sun and Moon events have separate colours for rising and setting. The civil, nautical and
// astronomical twilights share one for both directions, so colour alone does not tell a morning
// twilight from an evening one.
std::uint32_t eventTypeColour(EventType type) {
  switch (type) {
    case EventType::Sunrise: return 0xFFFFB71D;
    case EventType::Sunset: return 0xFFE67903;
    case EventType::Moonrise: return 0xFF7EBCFC;
    case EventType::Moonset: return 0xFF0071FC;
    case EventType::CivilRise:
    case EventType::CivilSet:
    case EventType::NauticalRise:
    case EventType::NauticalSet:
    case EventType::AstronomicalRise:
    case EventType::AstronomicalSet: return 0xFF5C6BC0;
    // Only the Morning and Evening members are matched here, so BlueRise and BlueSet take the
    // default colour even though their labels match these.
    case EventType::MorningBlue:
    case EventType::EveningBlue: return 0xFF4A6DA7;
    case EventType::MorningGolden:
    case EventType::EveningGolden: return 0xFFE0A020;
    // Also covers None, noon, midnight, the gray hour, GoldenRise, GoldenSet and the Milky Way
    // events. Because of this default, a newly added event type gets the neutral colour without a
    // compiler warning.
    default: return 0xFFEEEEEE;
  }
}

// The names are plain strings for the caller to resolve. For the Sun and the Moon the filled icon
// marks the rise and the outlined one the set.
std::string_view eventTypeIconName(EventType type) {
  switch (type) {
    case EventType::Sunrise: return "wb_sunny";
    case EventType::Sunset: return "wb_sunny_outlined";
    case EventType::Moonrise: return "nightlight";
    case EventType::Moonset: return "nightlight_outlined";
    case EventType::CivilRise:
    case EventType::CivilSet:
    case EventType::NauticalRise:
    case EventType::NauticalSet:
    case EventType::AstronomicalRise:
    case EventType::AstronomicalSet: return "wb_twilight";
    case EventType::MorningBlue:
    case EventType::EveningBlue: return "brightness_4";
    case EventType::MorningGolden:
    case EventType::EveningGolden: return "brightness_5";
    // Noon and midnight have icons of their own, though eventTypeColour gives them its default.
    case EventType::Noon: return "light_mode";
    case EventType::Midnight: return "dark_mode";
    default: return "circle_outlined";
  }
}

}  // namespace orvane::common::sky
