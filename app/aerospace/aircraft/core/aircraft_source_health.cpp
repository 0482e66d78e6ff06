#include "aerospace/aircraft/core/aircraft_source_health.h"

#include <array>
#include <vector>

#include "base/number_text.h"

namespace orvane::aerospace {
namespace {

constexpr std::array<std::string_view, 7> kStatusNames{"unknown", "working", "slow",   "challenge",
                                                       "blocked", "failed",  "invalid"};

constexpr std::array<const char*, 5> kCountKeys{"latencyMs", "payloadBytes", "aircraftCount", "geomAltitudeCount",
                                                "baroAltitudeCount"};

std::optional<std::int64_t> countOf(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) {
    throw AircraftSourceHealthError(std::string("source check record: \"") + key + "\" is not a number: " +
                                    found->dump());
  }
  if (found->is_number_integer()) return found->get<std::int64_t>();
  // A stored real is cut to its whole part, as counts and milliseconds are whole.
  const double real = found->get<double>();
  constexpr double kLimit = 9.2e18;
  if (!(real > -kLimit && real < kLimit)) {
    throw AircraftSourceHealthError(std::string("source check record: \"") + key + "\" is out of range");
  }
  return static_cast<std::int64_t>(real);
}

std::string withOneDecimal(double value) { return base::fixedTextTiesAway(value, 1); }

}  // namespace

std::string_view sourceStatusName(SourceStatus status) { return kStatusNames[static_cast<std::size_t>(status)]; }

AircraftSourceHealth aircraftSourceHealthFromJson(const nlohmann::json& value) {
  if (!value.is_object()) throw AircraftSourceHealthError("source check record: not an object");
  AircraftSourceHealth health;
  if (const auto status = value.find("status"); status != value.end() && status->is_string()) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
      if (kStatusNames[i] == status->get_ref<const std::string&>()) health.status = static_cast<SourceStatus>(i);
    }
  }
  if (const auto message = value.find("message"); message != value.end() && message->is_string()) {
    health.message = message->get<std::string>();
  }
  if (const auto at = value.find("checkedAt"); at != value.end() && at->is_string()) {
    if (const auto parsed = base::DateTime::tryParse(at->get_ref<const std::string&>())) health.checkedAt = *parsed;
  }
  std::array<std::optional<std::int64_t>*, 5> counts{&health.latencyMs, &health.payloadBytes, &health.aircraftCount,
                                                      &health.geomAltitudeCount, &health.baroAltitudeCount};
  for (std::size_t i = 0; i < counts.size(); ++i) *counts[i] = countOf(value, kCountKeys[i]);
  return health;
}

nlohmann::ordered_json aircraftSourceHealthToJson(const AircraftSourceHealth& health) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  object["status"] = sourceStatusName(health.status);
  const std::array<const std::optional<std::int64_t>*, 5> counts{&health.latencyMs, &health.payloadBytes,
                                                                 &health.aircraftCount, &health.geomAltitudeCount,
                                                                 &health.baroAltitudeCount};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    object[kCountKeys[i]] = *counts[i] ? nlohmann::ordered_json(**counts[i]) : nlohmann::ordered_json();
  }
  object["message"] = health.message;
  object["checkedAt"] = health.checkedAt.toUtc().toIso8601String();
  return object;
}

std::string formatPayloadSize(std::int64_t bytes) {
  if (bytes > 999'999) return withOneDecimal(static_cast<double>(bytes) / 1'000'000) + " MB";
  if (bytes < 1'000) return std::to_string(bytes) + " B";
  return withOneDecimal(static_cast<double>(bytes) / 1'000) + " KB";
}

std::string aircraftSourceHealthSummary(const AircraftSourceHealth& health, const AircraftSourceHealthTexts& texts) {
  std::vector<std::string> parts;
  parts.push_back(texts.statusLabel(health.status));
  if (health.aircraftCount) parts.push_back(texts.aircraftCount(*health.aircraftCount));
  if (health.latencyMs) parts.push_back(std::to_string(*health.latencyMs) + " ms");
  if (health.payloadBytes) parts.push_back(formatPayloadSize(*health.payloadBytes));
  if (health.geomAltitudeCount || health.baroAltitudeCount) {
    parts.push_back(texts.altitudeQuality(health.geomAltitudeCount.value_or(0), health.baroAltitudeCount.value_or(0)));
  }
  if (!health.message.empty()) parts.push_back(health.message);
  std::string summary;
  for (const std::string& part : parts) {
    if (!summary.empty()) summary += " · ";
    summary += part;
  }
  return summary;
}

}  // namespace orvane::aerospace
