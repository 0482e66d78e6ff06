/*
 * Builds text keys for a month's data: eventsKey joins the inputs of the events, and pageKey puts
 * a kind and today's date before it, so that isPageKeyOfKind can tell the kind from the start of
 * the key.
 */
#include "planning/sky_events/calendar/core/calendar_load_keys.h"

#include <cstdio>

namespace orvane::planning {

namespace {

std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  // "-0.00" and "0.00" are the same place.
  if (std::string_view(text) == "-0.00") return "0.00";
  return text;
}

}  // namespace

std::string eventsKey(const EventsKeyParts& parts) {
  std::string key = std::to_string(parts.ephemerisRevision);
  key += '|';
  key += std::to_string(parts.rangeStartUtcMicroseconds);
  key += '|';
  key += twoDecimals(parts.latitude);
  key += '|';
  key += twoDecimals(parts.longitude);
  key += '|';
  key += parts.zone;
  key += '|';
  key += parts.fixedOffsetMinutes ? std::to_string(*parts.fixedOffsetMinutes) : std::string("null");
  return key;
}

std::string pageKey(CalendarKind kind, const base::CalendarDate& today, std::string_view eventsKey) {
  std::string key(calendarKindName(kind));
  key += '|';
  key += today.isoText();
  key += '|';
  key += eventsKey;
  return key;
}

bool isPageKeyOfKind(std::string_view pageKey, CalendarKind kind) {
  // The "|" is part of the prefix, so a kind's name has to match in full and not just as the start
  // of a longer one.
  const std::string prefix = std::string(calendarKindName(kind)) + "|";
  return pageKey.substr(0, prefix.size()) == prefix;
}

}  // namespace orvane::planning
