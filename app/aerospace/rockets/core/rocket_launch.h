#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::aerospace {

// One event of a launch's flight timeline.
struct LaunchTimelineEvent {
  int typeId = -1;           // the event type's numeric id, -1 when absent
  std::string abbrev{};      // trimmed, never empty
  double relativeTimeS = 0;  // seconds relative to liftoff, negative before
  bool operator==(const LaunchTimelineEvent&) const = default;
};

// A launch as the launch-library service lists it. Times are UTC instants;
// texts are trimmed and an empty text counts as absent.
struct RocketLaunch {
  std::string id{};
  std::string name = "—";
  std::optional<base::DateTime> net{};
  std::optional<std::string> netPrecision{};
  std::string statusName{};
  std::string statusAbbrev{};
  std::optional<std::string> padName{};
  std::optional<std::string> padLocationName{};
  std::optional<double> padLatitude{};   // degrees
  std::optional<double> padLongitude{};  // degrees
  std::string vehicleName = "—";
  std::string providerName{};
  std::optional<std::string> missionDescription{};
  std::optional<std::string> orbitName{};
  std::optional<std::string> imageUrl{};
  std::optional<std::string> videoUrl{};
  std::optional<base::DateTime> windowStart{};
  std::optional<base::DateTime> windowEnd{};
  std::optional<int> probabilityPercent{};  // 0..100
  std::optional<std::string> weatherConcerns{};
  std::optional<std::string> flightClubUrl{};
  std::optional<std::string> padTimeZoneName{};
  std::optional<double> vehicleLengthM{};
  std::vector<LaunchTimelineEvent> timeline{};  // by relativeTimeS, smallest first
  std::optional<double> stageSeparationOverrideS{};  // set only by the server override
  bool operator==(const RocketLaunch&) const = default;
};

// A launch list body of the wrong shape; the message names the list and what
// was wrong ("launch list: \"results\" is not a list").
class LaunchListFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The launches of one upcoming-launches body, in the order of its "results".
// Throws LaunchListFormatError for a body that is no JSON object, a "results"
// that is not a list, or a nested value of the wrong kind.
std::vector<RocketLaunch> parseUpcomingLaunches(std::string_view body);
// One launch object (throws LaunchListFormatError as above).
RocketLaunch parseLaunch(const nlohmann::json& launch);
// The events of a "timeline" value, sorted by time; not a list gives none.
std::vector<LaunchTimelineEvent> parseLaunchTimeline(const nlohmann::json& timeline);
// An ISO-8601 duration of days, hours, minutes and seconds ("-PT10S",
// "P1DT0.5S") in seconds; none for anything else.
std::optional<double> parseIsoDurationSeconds(const std::optional<std::string>& text);

// The value readers of a launch object.
// The text form of a value, trimmed; none for null or an empty text.
std::optional<std::string> trimmedTextOrNull(const nlohmann::json& value);
// A number, or a text holding a decimal number.
std::optional<double> readLooseNumber(const nlohmann::json& value);
// A loose number within 0..100, rounded half away from zero.
std::optional<int> readProbabilityPercent(const nlohmann::json& value);
// The "name" of an object, or the value itself, as trimmed text.
std::optional<std::string> readNetPrecision(const nlohmann::json& value);
// A text, or the first usable of "image_url", "url", "thumbnail_url".
std::optional<std::string> readLaunchImageUrl(const nlohmann::json& value);
// The first usable element of a list: a text or an object's "url".
std::optional<std::string> readLaunchVideoUrl(const nlohmann::json& value);
// An ISO-8601 date-time as a UTC instant (no zone: device-local time).
std::optional<base::DateTime> parseLaunchTime(const nlohmann::json& value);

}  // namespace orvane::aerospace
