#include "map/surface/map_region_context.h"

#include <QLocale>
#include <QTimeZone>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "common/geo/map_datum.h"
#include "map/state/home_map_camera.h"
#include "map/surface/core/regional_sources.h"

namespace orvane::map {

namespace {

struct DeviceRegion {
  std::optional<std::optional<std::string>> zone;
  std::optional<std::vector<std::string>> locales;
};

DeviceRegion& deviceRegion() {
  static DeviceRegion region;
  return region;
}

std::optional<common::GeoPoint>& rememberedCentre() {
  static std::optional<common::GeoPoint> centre;
  return centre;
}

std::optional<std::string> zoneAt(const std::optional<common::GeoPoint>& point) {
  if (!point) return std::nullopt;
  const std::optional<std::string_view> zone = astro::offlineTimeZoneAt(point->latitude, point->longitude);
  return zone ? std::optional<std::string>(std::string(*zone)) : std::nullopt;
}

}  // namespace

std::optional<common::GeoPoint> layersMapPoint() {
  if (std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget()) return target;
  if (homeMapCamera().pendingCameraMove()) return homeMapCamera().pendingCameraMove()->target;
  return std::nullopt;
}

const std::optional<std::string>& deviceTimeZoneName() {
  DeviceRegion& region = deviceRegion();
  if (!region.zone) {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    region.zone = id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
  }
  return *region.zone;
}

const std::vector<std::string>& preferredLocaleNames() {
  DeviceRegion& region = deviceRegion();
  if (!region.locales) {
    std::vector<std::string> names;
    for (const QString& name : QLocale::system().uiLanguages()) names.push_back(name.toStdString());
    region.locales = std::move(names);
  }
  return *region.locales;
}

void setDeviceRegionForTesting(std::optional<std::optional<std::string>> zone,
                               std::optional<std::vector<std::string>> locales) {
  deviceRegion() = {std::move(zone), std::move(locales)};
}

bool koreaContextNow(const std::string& appLocale) {
  return isKoreaContext(appLocale, zoneAt(layersMapPoint()), preferredLocaleNames(), deviceTimeZoneName());
}

bool mapPointInIgnRegion() {
  const std::optional<common::GeoPoint> point = layersMapPoint();
  if (!point) return false;
  const std::optional<std::string> zone = zoneAt(point);
  return isIgnRegion(point->latitude, point->longitude, zone ? std::optional<std::string_view>(*zone) : std::nullopt);
}

bool deviceInMainlandChina() {
  const std::optional<std::string>& zone = deviceTimeZoneName();
  return zone && isMainlandChinaZone(*zone);
}

std::optional<common::GeoPoint> lastMapCenter() {
  const std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  // (0, 0) is where a map stands before it has been placed.
  if (target && !(target->latitude == 0 && target->longitude == 0)) rememberedCentre() = target;
  return rememberedCentre();
}

void forgetLastMapCenterForTesting() { rememberedCentre().reset(); }

bool mapPointInChina() {
  const std::optional<common::GeoPoint> point = layersMapPoint();
  return point ? common::isInChina(*point) : deviceInMainlandChina();
}

}  // namespace orvane::map
