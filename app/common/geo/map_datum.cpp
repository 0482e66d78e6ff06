#include "common/geo/map_datum.h"

#include "common/geo/china_datums.h"

namespace orvane::common::inline geo {
namespace {

GeoPoint toPoint(const LatLng& p) { return {p.latitude, p.longitude}; }

}  // namespace

bool isInChina(const GeoPoint& point) { return isInChinaAt(point.latitude, point.longitude); }

GeoPoint wgs84ToGcj02(const GeoPoint& wgs) {
  return isInChina(wgs) ? toPoint(wgs84ToGcj02LatLng(wgs.latitude, wgs.longitude)) : wgs;
}

GeoPoint gcj02ToWgs84(const GeoPoint& gcj) {
  return isInChina(gcj) ? toPoint(gcj02ToWgs84LatLng(gcj.latitude, gcj.longitude)) : gcj;
}

GeoPoint bd09ToWgs84(const GeoPoint& bd09) {
  if (!isInChina(bd09)) return bd09;
  const LatLng gcj = bd09ToGcj02LatLng(bd09.latitude, bd09.longitude);
  return toPoint(gcj02ToWgs84LatLng(gcj.latitude, gcj.longitude));
}

GeoPoint wgs84ToBd09(const GeoPoint& wgs) {
  if (!isInChina(wgs)) return wgs;
  const LatLng gcj = wgs84ToGcj02LatLng(wgs.latitude, wgs.longitude);
  return toPoint(gcj02ToBd09LatLng(gcj.latitude, gcj.longitude));
}

GeoPoint datumToWgs84(HomeMapTileCoordinateSystem system, const GeoPoint& point) {
  switch (system) {
    case HomeMapTileCoordinateSystem::gcj: return gcj02ToWgs84(point);
    case HomeMapTileCoordinateSystem::bd09: return bd09ToWgs84(point);
    case HomeMapTileCoordinateSystem::wgs: break;
  }
  return point;
}

GeoPoint wgs84ToDatum(HomeMapTileCoordinateSystem system, const GeoPoint& point) {
  switch (system) {
    case HomeMapTileCoordinateSystem::gcj: return wgs84ToGcj02(point);
    case HomeMapTileCoordinateSystem::bd09: return wgs84ToBd09(point);
    case HomeMapTileCoordinateSystem::wgs: break;
  }
  return point;
}

GeoPoint toDisplayDatum(const GeoPoint& wgs) { return wgs84ToGcj02(wgs); }

GeoPoint mapPointToWgs84(const GeoPoint& picked, std::optional<HomeMapTileCoordinateSystem> styleSystem) {
  return styleSystem == HomeMapTileCoordinateSystem::gcj ? gcj02ToWgs84(picked) : picked;
}

}  // namespace orvane::common::geo
