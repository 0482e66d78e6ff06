#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::home {

// A planned shot as the calendars see it: instants in milliseconds since the
// epoch, the place already in the datum shown to the user (GCJ-02 in
// mainland China) and its "lat, lon" text with 6 decimals.
struct ShotCalendarPlace {
  double latitude = 0;
  double longitude = 0;
};

// Every event lasts this long.
inline constexpr std::int64_t kShotEventMilliseconds = 30 * 60 * 1000;

// 20250614T031500Z and 2025-06-14T03:15:00Z of an instant.
std::string utcBasicStamp(std::int64_t millisecondsSinceEpoch);
std::string utcExtendedStamp(std::int64_t millisecondsSinceEpoch);

// "lat, lon" with 6 decimals each.
std::string shotLocationText(const ShotCalendarPlace& place);

// iCalendar text escaping: backslash, ";", ",", and line breaks as "\n".
std::string escapeIcsText(const std::string& text);
// "PT1H", "PT1H30M", "PT45M", "PT0M" of a lead in whole minutes (sign dropped).
std::string icsLeadDuration(std::int64_t leadMinutes);

// The fields of one exported event.
struct ShotIcsEvent {
  std::string title{};
  std::int64_t startMs = 0;
  std::int64_t nowMs = 0;
  std::int64_t leadMinutes = 60;
  std::optional<ShotCalendarPlace> place{};
  std::string webDomain{};  // after "@" in the UID
};
// The VCALENDAR with one VEVENT and its display alarm, CRLF line ends, not folded.
std::string buildShotIcs(const ShotIcsEvent& event);

// A file name stem from the title: characters that file systems refuse
// become "_", trimmed, at most 60 characters; "Shot" when nothing is left.
std::string cleanShotFileName(const std::string& title);

// Percent-encoding of a query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(const std::string& text);

// The Google Calendar template link on the host.
std::string googleCalendarTemplateLink(const std::string& host, std::int64_t endMs,
                                       const std::optional<std::string>& locationText, std::int64_t startMs,
                                       const std::string& title);
// The Outlook application's new-event link, and the Outlook web compose link on the host.
std::string outlookAppEventLink(std::int64_t endMs, const std::optional<std::string>& locationText,
                                std::int64_t startMs, const std::string& title);
std::string outlookWebEventLink(const std::string& host, std::int64_t endMs,
                                const std::optional<std::string>& locationText, std::int64_t startMs,
                                const std::string& title);

}  // namespace orvane::home
