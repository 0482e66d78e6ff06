/*
 * Keeps one SVG renderer per splash image and draws from it. Preloading and painting go through
 * the same lookup, which parses an image on first use, so preloading only moves that cost ahead of
 * the first frame.
 */
#include "root/splash/splash_vector_images.h"

#include <QSvgRenderer>
#include <array>
#include <memory>
#include <string>

#include "platform/core/log.h"

namespace orvane::root {
namespace {

// Indexed by the value of SplashImage, so the order here must match the enum's.
constexpr std::array<const char*, 4> kImagePaths{
    ":/images/splash/splash_swoosh.svg",
    ":/images/splash/splash_blue_stem.svg",
    ":/images/splash/splash_globe.svg",
    ":/images/splash/splash_ring.svg",
};

std::array<std::unique_ptr<QSvgRenderer>, 4>& imageCache() {
  static std::array<std::unique_ptr<QSvgRenderer>, 4> cache;
  return cache;
}

QSvgRenderer* loadedImage(SplashImage image) {
  const auto index = static_cast<std::size_t>(image);
  std::unique_ptr<QSvgRenderer>& slot = imageCache()[index];
  if (slot == nullptr) {
    slot = std::make_unique<QSvgRenderer>(QString::fromUtf8(kImagePaths[index]));
    // An unreadable image keeps its invalid renderer in the slot, so it is neither parsed nor
    // logged again.
    if (!slot->isValid()) {
      platform::logLine(std::string("[splash] the logo image ") + kImagePaths[index] + " could not be read");
    }
  }
  return slot->isValid() ? slot.get() : nullptr;
}

}  // namespace

bool preloadSplashGraphics() {
  bool all = true;
  for (SplashImage image : {SplashImage::swoosh, SplashImage::blueStem, SplashImage::globe, SplashImage::ring}) {
    // The load stands left of && so that it runs even after an earlier image has failed.
    all = loadedImage(image) != nullptr && all;
  }
  return all;
}

void paintSplashImage(QPainter& painter, SplashImage image, const QRectF& box) {
  QSvgRenderer* renderer = loadedImage(image);
  if (renderer == nullptr || box.isEmpty()) return;
  QSizeF size = renderer->viewBoxF().size();
  // Without a usable view box the image is stretched to the whole box.
  if (size.isEmpty()) size = box.size();
  // A 200 by 100 view box in a 50 by 50 box becomes 50 by 25, placed 12.5 from the top.
  size.scale(box.size(), Qt::KeepAspectRatio);
  const QRectF fitted(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                      size.height());
  renderer->render(&painter, fitted);
}

}  // namespace orvane::root
