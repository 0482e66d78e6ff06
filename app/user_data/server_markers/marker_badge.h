#pragma once

#include <QByteArray>
#include <QImage>

#include <qcoro/qcorotask.h>

#include <string>

#include "user_data/server_markers/core/marker_badge_style.h"

namespace orvane::user_data {

// The PNG bytes of a marker icon's round badge, 20 x 20 logical pixels at the
// pixel ratio (round(20 x ratio) pixels square), kept for the process by
// markerBadgeKey. An icon id without a picture gives the rings only; a
// picture that is missing or cannot be decoded fails the request.
QCoro::Task<QByteArray> renderMarkerBadge(int iconId, double pixelRatio, MarkerBadgeOptions options = {});

// The decoded picture of the asset ":/assets/markers/<name>.png", kept for the
// process. Throws std::runtime_error naming the asset when it is missing or
// cannot be decoded.
QCoro::Task<QImage> loadMarkerIconImage(std::string name);

}  // namespace orvane::user_data
