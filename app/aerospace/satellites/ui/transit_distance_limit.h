#pragma once

#include <QString>

class QObject;

namespace orvane::aerospace {

// The station transits' distance limit as shown: -1 (no limit) reads
// "station_transits_unlimited_distance", any other value is the distance in
// km written by formatKmOrMiles (miles under US units).
QString formatTransitDistanceLimit(const QObject* context, int limitKm);

}  // namespace orvane::aerospace
