#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// What the layers sheet knows of where the map and the device stand. UI
// thread.

// The point the map shows: the camera target, else the target of a pending
// camera move; none before either.
std::optional<common::GeoPoint> layersMapPoint();

// The device's time-zone name, read from the platform once per run; none
// when the platform gives none.
const std::optional<std::string>& deviceTimeZoneName();
// The platform's preferred locales ("ko-KR", "en-US"), read once per run.
const std::vector<std::string>& preferredLocaleNames();
// Replaces both for tests (none restores the platform's on the next read).
void setDeviceRegionForTesting(std::optional<std::optional<std::string>> zone,
                               std::optional<std::vector<std::string>> locales);

// The Korean engine is offered: isKoreaContext for `appLocale`, the zone at
// the map point, the preferred locales and the device zone.
bool koreaContextNow(const std::string& appLocale);
// The French national imagery is offered at the map point.
bool mapPointInIgnRegion();
// The map point lies in mainland China; without one, the device zone is a
// mainland-China zone.
bool mapPointInChina();
// The device zone is a mainland-China zone.
bool deviceInMainlandChina();

// The last real centre of the home map: the camera target when it has one
// that is not exactly (0, 0), which is then remembered; else the one
// remembered last, none before the first.
std::optional<common::GeoPoint> lastMapCenter();
// Forgets the remembered centre (tests: a fresh run).
void forgetLastMapCenterForTesting();

}  // namespace orvane::map
