#include "common/context/plan_tide_fields.h"

#include <cmath>

#include "common/format/small_values.h"

namespace orvane::common::inline context {
namespace {

constexpr double kPlanReachKm = 400;      // farther tides say nothing about the plan's place
constexpr double kSiteAtStationKm = 15;   // the site still reads that station

double kmBetween(const GeoPoint& a, const GeoPoint& b) {
  return haversineKm(a.latitude, a.longitude, b.latitude, b.longitude);
}

double fiveDecimals(double degrees) { return std::round(degrees * 1e5) / 1e5; }

}  // namespace

std::optional<std::string> tideSiteNameNear(const GeoPoint& planPoint, const PlanTideState& tides) {
  if (!tides.site || kmBetween(planPoint, tides.site->point) > kPlanReachKm) return std::nullopt;
  if (tides.station) {
    const auto& station = tides.station->point;
    if (!station || kmBetween(tides.site->point, *station) > kSiteAtStationKm) return std::nullopt;
  }
  return tides.site->name;
}

std::optional<nlohmann::json> tideStationJsonNear(const GeoPoint& planPoint, const PlanTideState& tides) {
  if (!tides.station) return std::nullopt;
  const PlanTideStation& station = *tides.station;
  if (station.point && kmBetween(planPoint, *station.point) > kPlanReachKm) return std::nullopt;
  nlohmann::json json{{"provider", station.provider}, {"id", station.id}};
  if (station.point) {
    json["lat"] = fiveDecimals(station.point->latitude);
    json["lng"] = fiveDecimals(station.point->longitude);
  }
  if (!station.name.empty()) json["name"] = station.name;
  return json;
}

}  // namespace orvane::common::context
