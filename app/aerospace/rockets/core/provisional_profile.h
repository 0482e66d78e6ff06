#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "aerospace/rockets/core/rocket_track_rows.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A predicted ascent of one launch from an outside trajectory data set, with
// its provenance and the launch's manual parameters when it was made.
struct RocketProvisionalProfile {
  std::string launchId{};
  std::string launchDate{};    // UTC calendar date, YYYY-MM-DD
  std::string sourceUrl{};     // https
  std::string sourceCommit{};  // 40 lower-case hex digits
  std::string sourceSha256{};  // 64 lower-case hex digits
  double inclinationDeg = 0;
  double ascentEndS = 0;
  TrackRows track{};  // [latitude, longitude, altitude km, time s], times from 0, increasing
  std::map<std::string, std::variant<double, std::string>> manualBaseline{};
  bool operator==(const RocketProvisionalProfile&) const = default;
};

// Receives a data set's licence text with the label that names the data set.
using LicenceRegistration = std::function<void(const std::string& label, const std::string& text)>;

// A profile from a backend object, or none when any rule fails. A non-empty
// licence text whose digest was not met before in this process is handed to
// `registerLicence` once.
std::optional<RocketProvisionalProfile> parseProvisionalProfile(const nlohmann::json& json,
                                                                const LicenceRegistration& registerLicence = {});

// The label a data set's licence is registered under: the owner and name of
// its repository as the source address gives them ("owner/name").
std::string provisionalLicenceLabel(const std::string& sourceUrl);

// The profile belongs to the launch: same UTC date, first row within 5 km of
// the pad, manual baseline unchanged.
bool provisionalProfileApplies(const RocketProvisionalProfile& profile, const base::DateTime& launchTime,
                               const nlohmann::ordered_json& manualJson, bool ignoreRevision, double padLat,
                               double padLng);

// The current manual values equal the baseline (numbers within 1e-9).
bool manualBaselineMatches(const nlohmann::ordered_json& current,
                           const std::map<std::string, std::variant<double, std::string>>& baseline,
                           bool ignoreRevision);

}  // namespace orvane::aerospace
