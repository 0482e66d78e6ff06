#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "astronomy/sky/sky_event_type.h"
#include "base/message_lookup.h"

namespace orvane::common::inline sky {

using astro::sky::EventType;

// What an event type without a label shows, in every language.
inline constexpr std::string_view kNoEventLabel = "--";

using base::MessageLookup;

// The cards message key of the short name of an event type, for event
// timelines and compact lists; empty for None and for a value outside the
// enum. Several types share a key (every blue-hour edge says "Blue Hour").
std::string_view eventTypeShortLabelKey(EventType type);

// The cards message key of the full name of an event type ("morning civil
// twilight"); empty for None and for a value outside the enum.
std::string_view eventTypeLabelKey(EventType type);

// The short name read through `message`; kNoEventLabel, without reading a
// message, for a type without a key.
std::string eventTypeShortLabel(EventType type, const MessageLookup& message);

// The full name read through `message`; kNoEventLabel for a type without a key.
std::string eventTypeLabel(EventType type, const MessageLookup& message);

// The colour of a day-list row of the type, 0xAARRGGBB: the Sun, Moon,
// twilight, blue-hour and golden-hour rows have their own, every other type
// the neutral light grey.
std::uint32_t eventTypeColour(EventType type);

// The Material icon of a day-list row of the type ("wb_sunny", "wb_twilight",
// "brightness_4", ...); "circle_outlined" for the types without one of their own.
std::string_view eventTypeIconName(EventType type);

}  // namespace orvane::common::sky
