/*
 * Reads a predicted ascent from JSON under strict rules and later decides whether it still fits a
 * launch. parseProvisionalProfile gives up at the first rule that fails, and only a fully accepted
 * profile can reach the set of known digests, the one state kept between calls, and pass on its
 * licence text. provisionalProfileApplies relies on what parsing has ensured, such as a track with
 * rows and a date in fixed form, and leaves the comparison of manual values to
 * manualBaselineMatches.
 */
#include "aerospace/rockets/core/provisional_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <set>

#include "base/number_text.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

constexpr double kDeg = std::numbers::pi / 180.0;

bool isHexOfLength(const json& value, std::size_t length) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  // Upper-case digits are refused, so a digest has a single spelling and can be compared as plain
  // text.
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool isCalendarDate(const json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  // Checks the form YYYY-MM-DD, the same form in which provisionalProfileApplies builds the launch
  // date before comparing the texts.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// An address of scheme https with a host and no blanks.
bool isHttpsAddress(const json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  // Eight characters of scheme and at least one of host.
  if (text.size() < 9) return false;
  std::string scheme = text.substr(0, 8);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "https://") return false;
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
  const std::size_t hostEnd = text.find_first_of("/?#", 8);
  // A delimiter right after the scheme means an empty host. When there is none, find_first_of
  // gives npos and the whole rest is the host.
  return hostEnd != 8;
}

// Integers and fractions both pass; booleans and numbers written as strings don't.
std::optional<double> finite(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// A missing key and an explicit null look the same to the caller. The result refers into `object`,
// or to a static null, so `object` must outlive it.
const json& memberOrNull(const json& object, const char* key) {
  static const json null = nullptr;
  const auto found = object.find(key);
  return found == object.end() ? null : *found;
}

std::set<std::string>& registeredDigests() {
  static std::set<std::string> digests;
  return digests;
}

}  // namespace

std::string provisionalLicenceLabel(const std::string& sourceUrl) {
  const std::size_t pathStart = sourceUrl.find('/', 8);
  if (pathStart == std::string::npos) return sourceUrl;
  std::string path = sourceUrl.substr(pathStart + 1);
  // The query must go before slashes are counted, as it may contain some: the path
  // "owner/name/data?x=a/b" is cut to "owner/name/data" and then to "owner/name".
  const std::size_t end = path.find_first_of("?#");
  if (end != std::string::npos) path.resize(end);
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return path;
  const std::size_t second = path.find('/', first + 1);
  return second == std::string::npos ? path : path.substr(0, second);
}

std::optional<RocketProvisionalProfile> parseProvisionalProfile(const json& object,
                                                                const LicenceRegistration& registerLicence) {
  if (!object.is_object()) return std::nullopt;
  // Only the boolean true is accepted; 1 or "true" is refused.
  if (memberOrNull(object, "enabled") != json(true)) return std::nullopt;
  if (const auto version = finite(memberOrNull(object, "version")); !version || *version != 1) return std::nullopt;
  const json& launchId = memberOrNull(object, "launchId");
  if (!launchId.is_string() || launchId.get_ref<const std::string&>().empty()) return std::nullopt;
  const json& launchDate = memberOrNull(object, "launchDate");
  if (!isCalendarDate(launchDate)) return std::nullopt;
  const json& sourceUrl = memberOrNull(object, "sourceUrl");
  if (!isHttpsAddress(sourceUrl)) return std::nullopt;
  const json& commit = memberOrNull(object, "sourceCommit");
  if (!isHexOfLength(commit, 40)) return std::nullopt;
  const json& digest = memberOrNull(object, "sourceSha256");
  if (!isHexOfLength(digest, 64)) return std::nullopt;
  const auto inclination = finite(memberOrNull(object, "inclinationDeg"));
  if (!inclination || *inclination < 0 || *inclination > 180) return std::nullopt;
  const auto ascentEnd = finite(memberOrNull(object, "ascentEndS"));
  if (!ascentEnd || *ascentEnd <= 0) return std::nullopt;
  const json& track = memberOrNull(object, "track");
  if (!track.is_array() || track.size() < 2 || track.size() > 5000) return std::nullopt;
  const json& baseline = memberOrNull(object, "manualBaseline");
  if (!baseline.is_object()) return std::nullopt;

  RocketProvisionalProfile profile;
  profile.track.reserve(track.size());
  for (const json& row : track) {
    if (!row.is_array() || row.size() != 4) return std::nullopt;
    TrackRow values;
    for (const json& element : row) {
      const auto number = finite(element);
      if (!number) return std::nullopt;
      values.push_back(*number);
    }
    // Rows are latitude, longitude, altitude in km and seconds. Time needs no lower limit here,
    // because the first must be 0 and the others must increase.
    if (std::fabs(values[0]) > 90 || std::fabs(values[1]) > 180 || values[2] < 0 || values[2] > 100000 ||
        values[3] > 86400)
      return std::nullopt;
    // Times must grow strictly: 0, 10, 10 is refused at the third row.
    if (!profile.track.empty() && !(values[3] > profile.track.back()[3])) return std::nullopt;
    profile.track.push_back(std::move(values));
  }
  if (profile.track.front()[3] != 0) return std::nullopt;
  // As the times increase, the last row holds the greatest, so the end of the ascent lies within
  // the track.
  if (*ascentEnd > profile.track.back()[3]) return std::nullopt;
  // Text and numbers are kept, integers as doubles; a boolean, null or nested value refuses the
  // whole profile. An empty baseline is accepted.
  for (const auto& [key, value] : baseline.items()) {
    if (value.is_string()) {
      profile.manualBaseline[key] = value.get<std::string>();
    } else if (value.is_number()) {
      profile.manualBaseline[key] = value.get<double>();
    } else {
      return std::nullopt;
    }
  }
  profile.launchId = launchId.get<std::string>();
  profile.launchDate = launchDate.get<std::string>();
  profile.sourceUrl = sourceUrl.get<std::string>();
  profile.sourceCommit = commit.get<std::string>();
  profile.sourceSha256 = digest.get<std::string>();
  profile.inclinationDeg = *inclination;
  profile.ascentEndS = *ascentEnd;

  const json& licence = memberOrNull(object, "licenseText");
  const std::string licenceText = licence.is_string() ? licence.get<std::string>() : std::string();
  // The order of the tests matters: the digest is recorded only when there is licence text, so a
  // profile without text doesn't stop a later one with the same digest from registering it.
  if (!licenceText.empty() && registeredDigests().insert(profile.sourceSha256).second && registerLicence) {
    registerLicence(provisionalLicenceLabel(profile.sourceUrl), licenceText);
  }
  return profile;
}

bool manualBaselineMatches(const nlohmann::ordered_json& current,
                           const std::map<std::string, std::variant<double, std::string>>& baseline,
                           bool ignoreRevision) {
  // Equal counts, together with finding each baseline key below, prove that the current values
  // hold no extra key. A value that isn't an object counts as empty and so matches only an empty
  // baseline.
  std::size_t currentCount = current.is_object() ? current.size() : 0;
  if (ignoreRevision && current.is_object() && current.contains("revision")) --currentCount;
  std::size_t baselineCount = baseline.size();
  // Each side is reduced on its own, so a revision present on just one side makes no difference
  // when it is ignored.
  if (ignoreRevision && baseline.contains("revision")) --baselineCount;
  if (currentCount != baselineCount) return false;
  for (const auto& [key, expected] : baseline) {
    if (ignoreRevision && key == "revision") continue;
    if (!current.is_object()) return false;
    const auto found = current.find(key);
    if (found == current.end()) return false;
    // The kinds must agree as well: the text "200" doesn't match the number 200.
    if (const double* number = std::get_if<double>(&expected)) {
      if (!found->is_number()) return false;
      const double value = found->get<double>();
      // The tolerance is absolute: 51.6 matches 51.6000000001 but not 51.60001. Values that aren't
      // finite never match.
      if (!std::isfinite(value) || !std::isfinite(*number) || std::fabs(value - *number) > 1e-9) return false;
    } else if (!found->is_string() || found->get<std::string>() != std::get<std::string>(expected)) {
      return false;
    }
  }
  return true;
}

bool provisionalProfileApplies(const RocketProvisionalProfile& profile, const base::DateTime& launchTime,
                               const nlohmann::ordered_json& manualJson, bool ignoreRevision, double padLat,
                               double padLng) {
  // The local date can differ: 01:30 at UTC+3 still belongs to the previous UTC day.
  const base::DateTime utc = launchTime.toUtc();
  const std::string date = base::zeroPadded(utc.year(), 4) + "-" + base::zeroPadded(utc.month(), 2) + "-" +
                           base::zeroPadded(utc.day(), 2);
  if (date != profile.launchDate) return false;
  // Needs a track with at least one row; parsing ensures two.
  const TrackRow& first = profile.track.front();
  const double north = (padLat - first[0]) * 111.2;
  // A degree of longitude shrinks with the cosine of the latitude. At 60 degrees north, 0.05
  // degrees east is about 2.8 km and passes, while 0.05 degrees north is about 5.6 km and fails.
  // Treating the ground as flat is precise enough over a few kilometres.
  const double east = (padLng - first[1]) * 111.2 * std::cos(padLat * kDeg);
  if (std::sqrt(north * north + east * east) > 5) return false;
  return manualBaselineMatches(manualJson, profile.manualBaseline, ignoreRevision);
}

}  // namespace orvane::aerospace
