/*
 * Writes points as query text for the online elevation services and turns their JSON bodies into
 * lists of optional heights. The text builders share one joiner, so the n-th latitude and the n-th
 * longitude belong to the same point. Both readers go through one parse step that accepts only a
 * JSON object, then check the list they expect. A body that fails as a whole throws
 * ElevationReplyError, while a single unusable element only becomes an empty entry. Nothing is
 * kept between calls.
 */
#include "map/overlays/services/core/elevation_replies.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {
namespace {

// IGN marks points without data with -99999.
constexpr double kIgnNoData = -10000;

nlohmann::json parseObject(std::string_view body, std::string_view service) {
  nlohmann::json reply = base::parseJsonOrDiscarded(body);
  // A failed parse arrives as a discarded value, which is not an object either, so this test comes
  // first to keep the two kinds apart: a cut-off body gives notJson, "[1]" gives badShape.
  if (reply.is_discarded()) {
    throw ElevationReplyError(ElevationReplyErrorKind::notJson, std::string(service) + " answer is not JSON");
  }
  if (!reply.is_object()) {
    throw ElevationReplyError(ElevationReplyErrorKind::badShape, std::string(service) + " answer is not an object");
  }
  return reply;
}

template <typename Pick>
std::string joined(const std::vector<common::GeoPoint>& points, Pick pick) {
  std::string text;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) text += '|';
    text += pick(points[i]);
  }
  return text;
}

}  // namespace

std::string elevationCoordinateText(double degrees) {
  // to_chars, not printf: Qt sets the process locale from the user's, and
  // a decimal comma would break the query.
  char buffer[64];
  // Latitude 48.8566 becomes "48.8566000". A number too long for the 64 characters, such as 1e60,
  // makes to_chars report an error, and the text is then empty.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 7);
  return std::string(buffer, written.ec == std::errc() ? written.ptr : buffer);
}

std::string elevationLocationsText(const std::vector<common::GeoPoint>& points) {
  return joined(points, [](const common::GeoPoint& p) {
    return elevationCoordinateText(p.latitude) + "," + elevationCoordinateText(p.longitude);
  });
}

std::string elevationLatitudesText(const std::vector<common::GeoPoint>& points) {
  return joined(points, [](const common::GeoPoint& p) { return elevationCoordinateText(p.latitude); });
}

std::string elevationLongitudesText(const std::vector<common::GeoPoint>& points) {
  return joined(points, [](const common::GeoPoint& p) { return elevationCoordinateText(p.longitude); });
}

PointElevations readGoogleStyleElevations(std::string_view body, std::string_view service) {
  const nlohmann::json reply = parseObject(body, service);
  const auto status = reply.find("status");
  // The comparison is exact, so "ok" is refused too. A missing status, or one that is not text, is
  // reported as "none".
  if (status == reply.end() || !status->is_string() || status->get<std::string>() != "OK") {
    const std::string said = status != reply.end() && status->is_string() ? status->get<std::string>() : "none";
    throw ElevationReplyError(ElevationReplyErrorKind::notOk, std::string(service) + " answered status " + said);
  }
  const auto results = reply.find("results");
  if (results == reply.end() || !results->is_array() || results->empty()) {
    throw ElevationReplyError(ElevationReplyErrorKind::badShape,
                              std::string(service) + " answer has no list of results");
  }
  PointElevations elevations;
  elevations.reserve(results->size());
  for (const nlohmann::json& result : *results) {
    const auto elevation = result.is_object() ? result.find("elevation") : result.end();
    // An unusable element still takes its place, which keeps entry i with element i:
    // [{"elevation": 12.5}, {"elevation": null}, 7] reads as 12.5, none, none.
    if (result.is_object() && elevation != result.end() && elevation->is_number()) {
      elevations.emplace_back(elevation->get<double>());
    } else {
      elevations.emplace_back(std::nullopt);
    }
  }
  return elevations;
}

PointElevations readIgnElevations(std::string_view body, std::size_t pointCount) {
  constexpr std::string_view kService = "IGN altimetry";
  const nlohmann::json reply = parseObject(body, kService);
  const auto list = reply.find("elevations");
  if (list == reply.end() || !list->is_array()) {
    throw ElevationReplyError(ElevationReplyErrorKind::badShape, "IGN altimetry answer has no list of elevations");
  }
  // Entries are tied to points by position alone, so a list one short could give a point its
  // neighbour's height; it is refused as a whole.
  if (list->size() != pointCount) {
    throw ElevationReplyError(ElevationReplyErrorKind::wrongCount,
                              "IGN altimetry answered " + std::to_string(list->size()) + " elevations for " +
                                  std::to_string(pointCount) + " points");
  }
  PointElevations elevations;
  elevations.reserve(pointCount);
  for (const nlohmann::json& entry : *list) {
    const auto z = entry.is_object() ? entry.find("z") : entry.end();
    // The bound is exclusive: -99999 and -10000 itself give none, while -9999.5 is kept as a
    // height.
    if (entry.is_object() && z != entry.end() && z->is_number() && z->get<double>() > kIgnNoData) {
      elevations.emplace_back(z->get<double>());
    } else {
      elevations.emplace_back(std::nullopt);
    }
  }
  return elevations;
}

}  // namespace orvane::map
