/*
 * Reads a JSON list of upcoming launches into RocketLaunch values. parseUpcomingLaunches parses
 * the text and passes the objects in "results" to parseLaunch, which uses the small readers for
 * single fields. Two kinds of trouble are kept apart: a missing or unreadable field becomes an
 * empty or default value, while a container of the wrong kind throws LaunchListFormatError. That
 * exception isn't caught here, so one such launch rejects the whole list.
 */
#include "aerospace/rockets/core/rocket_launch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw LaunchListFormatError("launch list: " + what); }

// One lasting null, so that member() can return a reference even when there is nothing to refer
// to.
const json& nullJson() {
  static const json value = nullptr;
  return value;
}

// The member of an object, or null when the object or the member is absent.
const json& member(const json* object, const char* key) {
  // Accepting a null parent lets lookups be chained: without a pad, its location and the
  // location's name come out as null with no checks in between.
  if (object == nullptr) return nullJson();
  const auto found = object->find(key);
  return found == object->end() ? nullJson() : *found;
}

// A nested object: absent when missing or null, a failure when of another kind.
const json* nestedObject(const json* parent, const char* key, const std::string& path) {
  // `path` serves only the error message; the lookup uses `key`.
  const json& value = member(parent, key);
  if (value.is_null()) return nullptr;
  if (!value.is_object()) fail("\"" + path + "\" is not an object");
  return &value;
}

// Strings come back without quotes and other values as JSON text, so the number 42 gives "42".
std::string textForm(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Parses a whole decimal number; none for any trailing or missing digits.
std::optional<double> parseDecimal(std::string_view text) {
  // strtod needs a terminated string, which a view doesn't promise.
  const std::string copy(base::trimmedText(text));
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The end pointer must reach the end of the text, so "12.5km" is refused rather than read as
  // 12.5. Infinities, including those from overflow such as "1e999", are refused too.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A type id as an integer; one beyond the range of int (no real id) counts as
// absent rather than overflowing the conversion.
int wholeTypeId(double id) {
  // The bound sits just under the largest 32-bit int, 2147483647. The -1 is the same value that
  // parseLaunchTimeline gives an event without an id.
  if (!std::isfinite(id) || std::fabs(id) > 2e9) return -1;
  return static_cast<int>(id);
}

// Longer texts are no duration of this list, and matching them with the
// backtracking regex engine could exhaust the stack.
constexpr std::size_t kMaxDurationText = 64;

}  // namespace

std::optional<std::string> trimmedTextOrNull(const json& value) {
  if (value.is_null()) return std::nullopt;
  const std::string text = textForm(value);
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// Takes numbers as they are and numbers written as strings, so 28.5 and "28.5" read alike. Other
// values, such as true, fail to parse and give none.
std::optional<double> readLooseNumber(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_number()) return value.get<double>();
  return parseDecimal(textForm(value));
}

std::optional<int> readProbabilityPercent(const json& value) {
  const auto number = readLooseNumber(value);
  // The range is checked before rounding: 100.4 is refused, not rounded to 100, while 62.5 becomes
  // 63.
  if (!number || !std::isfinite(*number) || *number < 0 || *number > 100) return std::nullopt;
  return static_cast<int>(std::round(*number));
}

// Accepts either an object with a "name" or the bare value.
std::optional<std::string> readNetPrecision(const json& value) {
  if (value.is_object()) return trimmedTextOrNull(member(&value, "name"));
  return trimmedTextOrNull(value);
}

std::optional<std::string> readLaunchImageUrl(const json& value) {
  if (value.is_string()) return trimmedTextOrNull(value);
  if (!value.is_object()) return std::nullopt;
  // Tried in this order; a key whose text is missing or blank passes the turn to the next.
  for (const char* key : {"image_url", "url", "thumbnail_url"}) {
    if (auto url = trimmedTextOrNull(member(&value, key))) return url;
  }
  return std::nullopt;
}

std::optional<std::string> readLaunchVideoUrl(const json& value) {
  if (!value.is_array()) return std::nullopt;
  for (const json& element : value) {
    if (element.is_string()) {
      if (auto url = trimmedTextOrNull(element)) return url;
    } else if (element.is_object()) {
      if (auto url = trimmedTextOrNull(member(&element, "url"))) return url;
    }
  }
  return std::nullopt;
}

std::optional<base::DateTime> parseLaunchTime(const json& value) {
  const auto text = trimmedTextOrNull(value);
  if (!text) return std::nullopt;
  const auto parsed = base::DateTime::tryParse(*text);
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

// Supports days, hours, minutes and seconds with an optional leading minus: "PT2M35S" gives 155
// and "-PT10M" gives -600, a time before liftoff. Years, months and weeks don't match and give
// none.
std::optional<double> parseIsoDurationSeconds(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  static const std::regex pattern(
      R"(^(-)?P(?:(\d+(?:\.\d+)?)D)?(?:T(?:(\d+(?:\.\d+)?)H)?(?:(\d+(?:\.\d+)?)M)?(?:(\d+(?:\.\d+)?)S)?)?$)");
  const std::string trimmed(base::trimmedText(*text));
  // Must come before the match, since it is what bounds the depth of the regex recursion.
  if (trimmed.size() > kMaxDurationText) return std::nullopt;
  std::smatch match;
  if (!std::regex_match(trimmed, match, pattern)) return std::nullopt;
  // A part left out counts as zero, so a bare "P" or "PT" reads as 0 seconds.
  const auto part = [&](int index) { return match[index].matched ? std::strtod(match[index].str().c_str(), nullptr) : 0.0; };
  const double seconds = part(2) * 86400 + part(3) * 3600 + part(4) * 60 + part(5);
  return match[1].matched ? -seconds : seconds;
}

std::vector<LaunchTimelineEvent> parseLaunchTimeline(const json& timeline) {
  std::vector<LaunchTimelineEvent> events;
  if (!timeline.is_array()) return events;
  for (const json& item : timeline) {
    if (!item.is_object()) continue;
    const json* type = nestedObject(&item, "type", "timeline.type");
    const auto relative = parseIsoDurationSeconds(trimmedTextOrNull(member(&item, "relative_time")));
    const json& abbrevValue = member(type, "abbrev");
    const auto abbrev = abbrevValue.is_null() ? std::nullopt : trimmedTextOrNull(abbrevValue);
    const json& idValue = member(type, "id");
    // Checked before incomplete events are dropped, so a malformed type or id fails the list even
    // on an event that would have been skipped.
    if (!idValue.is_null() && !idValue.is_number()) fail("\"timeline.type.id\" is not a number");
    if (!relative || !abbrev) continue;
    LaunchTimelineEvent event;
    event.typeId = idValue.is_number() ? wholeTypeId(idValue.get<double>()) : -1;
    event.abbrev = *abbrev;
    event.relativeTimeS = *relative;
    events.push_back(std::move(event));
  }
  // stageSeparationTime returns the first match, so this order makes it the earliest one. Events
  // at the same time keep their order in the list.
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.relativeTimeS < b.relativeTimeS; });
  return events;
}

// The nested pointers may be null, which member() accepts; they point into `launch` and are used
// only during this call.
RocketLaunch parseLaunch(const json& launch) {
  if (!launch.is_object()) fail("a launch is not an object");
  const json* object = &launch;
  const json* pad = nestedObject(object, "pad", "pad");
  const json* location = nestedObject(pad, "location", "pad.location");
  const json* rocket = nestedObject(object, "rocket", "rocket");
  const json* configuration = nestedObject(rocket, "configuration", "rocket.configuration");
  const json* status = nestedObject(object, "status", "status");
  const json* provider = nestedObject(object, "launch_service_provider", "launch_service_provider");
  const json* mission = nestedObject(object, "mission", "mission");
  const json* orbit = nestedObject(mission, "orbit", "mission.orbit");

  RocketLaunch result;
  const json& id = member(object, "id");
  // Kept untrimmed and turned into text when it is a number. This id later keys the trajectory
  // tables, so altering its form would break those lookups.
  result.id = id.is_null() ? std::string() : textForm(id);
  result.name = trimmedTextOrNull(member(object, "name")).value_or("—");
  result.net = parseLaunchTime(member(object, "net"));
  result.netPrecision = readNetPrecision(member(object, "net_precision"));
  result.statusName = trimmedTextOrNull(member(status, "name")).value_or("");
  result.statusAbbrev = trimmedTextOrNull(member(status, "abbrev")).value_or("");
  result.padName = trimmedTextOrNull(member(pad, "name"));
  result.padLocationName = trimmedTextOrNull(member(location, "name"));
  result.padLatitude = readLooseNumber(member(pad, "latitude"));
  result.padLongitude = readLooseNumber(member(pad, "longitude"));
  auto vehicle = trimmedTextOrNull(member(configuration, "full_name"));
  // The short name is used only when the full one is missing or blank.
  if (!vehicle) vehicle = trimmedTextOrNull(member(configuration, "name"));
  result.vehicleName = vehicle.value_or("—");
  result.providerName = trimmedTextOrNull(member(provider, "name")).value_or("");
  result.missionDescription = trimmedTextOrNull(member(mission, "description"));
  result.orbitName = trimmedTextOrNull(member(orbit, "name"));
  result.imageUrl = readLaunchImageUrl(member(object, "image"));
  const json& videos = member(object, "vid_urls");
  // The second key is read only when the first is missing or null; an empty first list doesn't
  // bring it in.
  result.videoUrl = readLaunchVideoUrl(videos.is_null() ? member(object, "vidURLs") : videos);
  result.windowStart = parseLaunchTime(member(object, "window_start"));
  result.windowEnd = parseLaunchTime(member(object, "window_end"));
  result.probabilityPercent = readProbabilityPercent(member(object, "probability"));
  result.weatherConcerns = trimmedTextOrNull(member(object, "weather_concerns"));
  result.flightClubUrl = trimmedTextOrNull(member(object, "flightclub_url"));
  result.padTimeZoneName = trimmedTextOrNull(member(location, "timezone_name"));
  result.vehicleLengthM = readLooseNumber(member(configuration, "length"));
  result.timeline = parseLaunchTimeline(member(object, "timeline"));
  return result;
}

std::vector<RocketLaunch> parseUpcomingLaunches(std::string_view body) {
  json document;
  try {
    document = base::parseJson(body);
  } catch (const json::exception& error) {
    // Rethrown as the list's own exception type, so callers meet broken JSON and wrong structure
    // in the same form.
    fail(std::string("not JSON (") + error.what() + ")");
  }
  if (!document.is_object()) fail("not an object");
  const json& results = member(&document, "results");
  std::vector<RocketLaunch> launches;
  // A missing or null "results" means no launches, whereas one of another kind is an error.
  if (results.is_null()) return launches;
  if (!results.is_array()) fail("\"results\" is not a list");
  for (const json& element : results) {
    // Entries that aren't objects are passed over, so the result can be shorter than the list.
    if (element.is_object()) launches.push_back(parseLaunch(element));
  }
  return launches;
}

}  // namespace orvane::aerospace
