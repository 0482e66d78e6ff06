#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>

#include "map/caption/core/view_caption.h"

namespace orvane::map {

// Encodes a finished image; an empty result means the encoder failed.
using CaptionImageEncoder = std::function<QByteArray(const QImage&)>;

// The exported captured view with its caption panel: the encoded image is
// decoded, turned by `quarterTurns` (clockwise), laid out with the wide layout
// when the turned image is wider than tall and the compact one otherwise (scale
// = shorter side / 400, panel width = image width + 20 s) and drawn with the
// panel on white. Answers `encoded` itself when it does not decode or the
// encoder gives nothing, and the turned image alone when the title is empty.
QByteArray drawViewCaptionPanel(const QByteArray& encoded, const ViewCaption& caption, const CaptionImageEncoder& encoder,
                                const std::optional<QImage>& thumbnail, const QImage& badge, int quarterTurns);

}  // namespace orvane::map
