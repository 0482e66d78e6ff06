#pragma once

#include <QSizeF>
#include <QTransform>

#include "camera/core/preview_mirror_mode.h"

namespace orvane::camera {

// The picture transform of a live-view frame in a box: the frame fitted
// inside it keeping its proportions and centred, turned by `quarterTurns`
// (modulo 4) and mirrored about the box centre.
QTransform livePreviewTransform(QSizeF box, QSizeF image, int quarterTurns, PreviewMirrorMode mirror);

}  // namespace orvane::camera
