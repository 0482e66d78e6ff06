#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "common/photo/photo_exif.h"
#include "map/surface/core/capture_card_content.h"

namespace orvane::map {

// What the card's QR code leads to and where the logo comes from; start-up
// and tests may change them. UI thread.
struct CapturePhotoCardSettings {
  std::string logoAsset = ":/images/app_logo.svg";
  std::string productPageUrl = "https://orvane.app";
};
CapturePhotoCardSettings& capturePhotoCardSettings();

// Makes the QR image of the given side (pixels), or none.
using CaptureQrBuilder = std::function<std::optional<QImage>(double size)>;

// A photo taken through the viewfinder saved with its information card:
// decoded, turned clockwise by `quarterTurns` quarter turns into W × H, on a
// white picture with a margin of 10u (u = min(W, H) / 400) around it and the
// card under it: the row card for landscape photos, the stacked card for
// portrait and square ones. Without a date text the photo gets only the QR
// badge. The metadata is written as EXIF. Answers the JPEG bytes (quality
// 92), or `photo` itself when no pixels could be read back. Throws
// std::runtime_error when the photo does not decode.
std::string composeCapturePhotoWithCard(const std::string& photo, const CaptureCardContent& content,
                                        const CaptureQrBuilder& qrBuilder, const std::optional<QImage>& logo,
                                        const std::optional<common::PhotoExifInfo>& metadata, int quarterTurns);

// The turned photo alone with the QR code on a white plate in its
// bottom-right corner (side clamp(0.26 W, 220, 460), 0.035 W from the
// edges); encoded as composeCapturePhotoWithCard does.
std::string composeCapturePhotoWithQrBadge(const QImage& decoded, int quarterTurns, double width, double height,
                                           const CaptureQrBuilder& qrBuilder,
                                           const std::optional<common::PhotoExifInfo>& metadata,
                                           const std::string& photo);

// The side of the QR badge on a photo `width` pixels wide.
double captureQrBadgeSize(double width);

// The image as JPEG (quality 92) with the metadata as EXIF; none when its
// pixels cannot be read.
std::optional<std::string> encodeCaptureJpeg(const QImage& image,
                                             const std::optional<common::PhotoExifInfo>& metadata);

// The application logo for the QR codes and cards, loaded once from its
// asset and kept; none when it cannot be loaded (logged as "capture QR logo
// load failed: "; the next call tries again). Any thread.
std::optional<QImage> loadQrLogo();
// Forgets the kept logo (tests).
void resetQrLogoForTesting();

// A size × size picture of the QR code of `text` (error correction H, square
// modules in #0D1116 on white, 0.06 of the side free around it), with the
// logo in a white disc at its centre when given.
QImage renderQrCodeImage(const std::string& text, const std::optional<QImage>& logo, double size);

// The QR builder of the capture routine: the product page's code with the logo.
CaptureQrBuilder productPageQrBuilder(std::optional<QImage> logo);

}  // namespace orvane::map
