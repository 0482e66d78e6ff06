#pragma once

#include <QByteArray>
#include <QColor>
#include <QPicture>
#include <qcoro/qcorotask.h>

#include <optional>

#include "user_data/tracks/core/track.h"

namespace orvane::map {

// The icon-font glyph name of a track kind's marker: an airplane, a rocket,
// a walking person.
const char* trackMarkerGlyph(user_data::TrackKind kind);

// The marker of a track drawn to PNG: the kind's glyph at font size `size`
// (logical pixels) in `colour`, turned by `headingDeg` about its centre, with
// two dark shadows (blur 3 and 6) when outlined, on a square of
// ceil(size × pixelRatio) pixels. None when encoding fails.
QCoro::Task<std::optional<QByteArray>> renderTrackMarkerPng(user_data::TrackKind kind, QColor colour, bool outlined,
                                                            double headingDeg, double size, double pixelRatio);

// Rasterises `picture` to a square image of ceil(size × pixelRatio) pixels
// and encodes it as PNG; none when encoding fails.
QCoro::Task<std::optional<QByteArray>> pictureToPngBytes(const QPicture& picture, double size, double pixelRatio);

}  // namespace orvane::map
