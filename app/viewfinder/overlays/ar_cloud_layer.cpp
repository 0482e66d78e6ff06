/*
 * Paints forecast cloud cover as blurred discs over the AR view. A paint takes the loaded weather
 * model, derives a shading field when the model changed, gets the colours through the memo, and
 * draws the discs on a separate image that is blurred once and laid on the canvas.
 */
#include "viewfinder/overlays/ar_cloud_layer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/widgets/painters/core/canvas_geometry.h"
#include "platform/ui/box_blur.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/sky/core/dome_shading_field.h"
#include "viewfinder/sky/ports.h"
#include "viewfinder/sky/sky_weather_service.h"

namespace orvane::viewfinder {
namespace {

constexpr double kSkippedCover = 0.06;
constexpr double kCoverAlpha = 0.6;
constexpr double kBlobShare = 0.05;
constexpr double kSmallestBlob = 10;
constexpr double kBlurShare = 0.6;

CloudLight cloudLightOfPort() {
  const SkyCloudLightPort& port = skyCloudLightPort.get();
  return {.directSunlight = port.directSunlight, .glowWeight = port.glowWeight};
}

}  // namespace

void ArCloudLayer::paint(QPainter& canvas, const ArPaintContext& context) {
  const std::shared_ptr<const GfsGrid>& model = skyWeatherService().loadedModel();
  if (!model) return;
  // Comparing pointers is enough: source_ keeps the old model alive, so a new one cannot reuse its
  // address.
  if (model != source_) {
    source_ = model;
    field_ = std::make_shared<const SkyShadingField>(skyShadingFieldOf(*model));
  }
  const std::size_t count = static_cast<std::size_t>(kSkyDomeAzimuths * kSkyDomeAltitudes);
  // The loops below index the whole dome, so a field of another size must not get past here.
  if (field_->opacity.size() != count || isCloudFieldClear(*field_)) return;
  // No aerosol forecast is kept for the overlay: the colours take the
  // clear-air depth.
  const SkyColourGrid& colours = memo_.skyColourGridFor(
      field_, std::nullopt, context.inputs.moonAltitude, context.inputs.moonIlluminatedPercent / 100,
      context.inputs.sunAltitude, context.sunAzimuth, cloudLightOfPort());
  const double width = context.size.width(), height = context.size.height();
  // A canvas of 1000 × 800 gives 40 px; one of 300 × 150 would give 7.5 and takes 10.
  const double radius = std::max(kBlobShare * std::min(std::abs(width), std::abs(height)), kSmallestBlob);

  // Every disc shares one blur, so they are drawn sharp on one layer that is
  // blurred once: the same soft edges at a fraction of the cost.
  const double ratio = std::max(1.0, canvas.device() != nullptr ? canvas.device()->devicePixelRatioF() : 1.0);
  QImage layer(std::max(1, static_cast<int>(std::ceil(width * ratio))),
               std::max(1, static_cast<int>(std::ceil(height * ratio))), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  bool drawn = false;
  {
    // The block ends this painter before the image is blurred.
    QPainter discs(&layer);
    discs.setRenderHint(QPainter::Antialiasing);
    discs.scale(ratio, ratio);
    discs.setPen(Qt::NoPen);
    for (int column = 0; column < kSkyDomeAzimuths; ++column) {
      for (int row = 0; row < kSkyDomeAltitudes; ++row) {
        // The altitudes of one azimuth lie together. Column 2, row 5 is azimuth 6°, altitude 10°.
        const auto index = static_cast<std::size_t>(column * kSkyDomeAltitudes + row);
        const double cover = field_->opacity[index];
        // Written as a negation so that a cover that is not a number is skipped too.
        if (!(cover > kSkippedCover)) continue;
        const std::optional<common::PlanePoint> at =
            projectSkyToScreen(context.projection, width, height, 3.0 * column, 2.0 * row);
        if (!at || !common::isWithinExtendedBounds(at->x, at->y, width, height)) continue;
        QColor colour = QColor::fromRgb(colours[index] & 0x00FFFFFFu);
        // Full cover gives 0.6 × 255 = 153.
        colour.setAlpha(std::clamp(static_cast<int>(std::lround(cover * kCoverAlpha * 255)), 0, 255));
        discs.setBrush(colour);
        discs.drawEllipse(QPointF(at->x, at->y), radius, radius);
        drawn = true;
      }
    }
  }
  if (!drawn) return;
  // The image is in device pixels, hence the ratio: a radius of 40 at ratio 2 is blurred by 48.
  platform::ui::blurImage(layer, kBlurShare * radius * ratio);
  // Set after the discs are drawn; earlier, the painter would have applied the ratio on top of its
  // own scale.
  layer.setDevicePixelRatio(ratio);
  canvas.drawImage(QPointF(0, 0), layer);
}

}  // namespace orvane::viewfinder
