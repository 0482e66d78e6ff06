#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "common/photo/photo_caption_painter.h"
#include "common/photo/photo_exif.h"

namespace orvane::common::inline photo {

// Draws `image` centred in a box of `boxWidth` × `boxHeight` at the painter's
// origin, turned counter-clockwise by `turns` quarter turns; the painter's
// state is as before afterwards.
void drawImageQuarterTurned(QPainter& painter, const QImage& image, int turns, double boxWidth, double boxHeight);

// The height of the caption strip of a picture whose shorter side is
// `shorterSide` pixels: round(shorterSide x 96 / 400).
int captionStripHeight(int shorterSide);

// Finishes a captured picture: turned upright by `quarterTurns` (each a
// quarter turn counter-clockwise), the caption strip added below it when the
// caption has lines (filled by PhotoCaptionPainter on #0D1116, scaled to
// the picture's shorter side), the metadata written into it, encoded as JPEG at
// quality 92. The input comes back unchanged when there is nothing to do (no
// caption, a multiple of four turns, no metadata) or when it cannot be
// decoded or encoded.
QByteArray composeCapturedPicture(const QByteArray& picture, const PhotoCaption& caption,
                                  const std::optional<PhotoExifInfo>& metadata, int quarterTurns);

}  // namespace orvane::common::photo
