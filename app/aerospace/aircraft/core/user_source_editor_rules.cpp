#include "aerospace/aircraft/core/user_source_editor_rules.h"

#include <cmath>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/format/core/loose_number.h"

namespace orvane::aerospace {

bool userSourceShowsUrl(AirplaneUserSourceType type) { return type != AirplaneUserSourceType::usbRtlSdr; }

bool userSourceShowsLocation(AirplaneUserSourceType type) {
  return type == AirplaneUserSourceType::receiver || type == AirplaneUserSourceType::usbRtlSdr;
}

std::optional<AircraftSourceConfig> editedAircraftSource(const UserSourceEditorFields& fields,
                                                         AirplaneUserSourceType type,
                                                         const std::optional<AircraftSourceConfig>& editing,
                                                         std::int64_t nowMicroseconds) {
  const std::string_view name = base::trimmedText(fields.name);
  const std::string_view url = base::trimmedText(fields.url);
  if (name.empty() || (userSourceShowsUrl(type) && url.empty())) return std::nullopt;
  std::optional<double> latitude;
  std::optional<double> longitude;
  if (userSourceShowsLocation(type)) {
    latitude = common::format::parseDecimalText(base::trimmedText(fields.latitude));
    longitude = common::format::parseDecimalText(base::trimmedText(fields.longitude));
    // The fields hold signed decimals within range; "NaN" or "Infinity" typed
    // into them would reach the feed's distance checks, so they count as no number.
    if (!latitude || !longitude || !(std::fabs(*latitude) <= 90) || !(std::fabs(*longitude) <= 180)) {
      return std::nullopt;
    }
  }
  return AircraftSourceConfig{.id = editing ? editing->id : std::to_string(nowMicroseconds),
                              .name = std::string(name),
                              .type = type,
                              .url = std::string(url),
                              .latitude = latitude,
                              .longitude = longitude,
                              .catalogId = std::nullopt,
                              .apiKey = std::nullopt};
}

std::string sourceCoordinateText(std::optional<double> degrees) {
  return degrees ? base::fixedTextTiesAway(*degrees, 6) : std::string();
}

std::optional<common::GeoPoint> sourceLocationFrom(const common::GeoPoint& device,
                                                   const std::optional<common::GeoPoint>& mapCentre) {
  if (device.latitude != 0 || device.longitude != 0) return device;
  return mapCentre;
}

std::optional<std::string> confirmedCatalogueKey(std::string_view text, bool requiresKey) {
  const std::string_view key = base::trimmedText(text);
  if (key.empty() && requiresKey) return std::nullopt;
  return std::string(key);
}

}  // namespace orvane::aerospace
