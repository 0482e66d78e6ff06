/*
 * Prepares a pixel job from the year's visibility before going to a background worker, which
 * computes the bytes and wraps them in a QImage.
 */
#include "planning/deep_sky/ui/render_heat_map_image.h"

#include <cstring>

#include "platform/core/async.h"

namespace orvane::planning {

QCoro::Task<QImage> renderHeatMapImage(YearVisibilityPtr visibility, HeatMapColours colours) {
  HeatMapPixelJob job = heatMapPixelJob(*visibility, colours);
  co_return co_await platform::runInBackground([job = std::move(job)] {
    const std::vector<std::uint8_t> bytes = heatMapPixels(job);
    QImage image(heatMapWidth(job), heatMapHeight(job), QImage::Format_RGBA8888);
    // Source rows are packed at width × 4 bytes: at width 300, row 2 starts at byte 2400.
    for (int y = 0; y < image.height(); ++y) {
      std::memcpy(image.scanLine(y), bytes.data() + static_cast<std::size_t>(y) * image.width() * 4,
                  static_cast<std::size_t>(image.width()) * 4);
    }
    return image;
  });
}

}  // namespace orvane::planning
