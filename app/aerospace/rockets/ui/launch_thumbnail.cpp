#include "aerospace/rockets/ui/launch_thumbnail.h"

#include <QPainter>
#include <QPainterPath>
#include <map>
#include <set>

#include "aerospace/rockets/ui/rocket_placeholder_tile.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// The pictures of this run by address, and the addresses that failed (asked
// once per run, so a dead host is not asked every second).
std::map<std::string, QImage>& loadedPictures() {
  static std::map<std::string, QImage> pictures;
  return pictures;
}
std::set<std::string>& failedPictures() {
  static std::set<std::string> failed;
  return failed;
}

}  // namespace

LaunchThumbnail::LaunchThumbnail(std::string url, int side, const LaunchPictureLoader& loader, QWidget* parent)
    : QWidget(parent), side_(side) {
  setFixedSize(side, side);
  if (const auto found = loadedPictures().find(url); found != loadedPictures().end()) {
    picture_ = found->second;
    return;
  }
  placeholder_ = rocketPlaceholderTile(side, this);
  if (loader && !failedPictures().contains(url)) platform::runDetached(load(std::move(url), loader));
}

LaunchThumbnail::~LaunchThumbnail() { *alive_ = false; }

QCoro::Task<> LaunchThumbnail::load(std::string url, LaunchPictureLoader loader) {
  const std::shared_ptr<bool> alive = alive_;
  const int side = side_;  // the widget may be gone when the picture arrives
  QImage image;
  try {
    image = co_await loader(url);
  } catch (const std::exception& error) {
    platform::logLine("[rockets] launch picture " + url + " not loaded: " + error.what());
  }
  if (image.isNull()) {
    failedPictures().insert(url);
    co_return;
  }
  // Kept at the size shown: the service's pictures are large.
  const QImage scaled = image.scaled(side * 2, side * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  loadedPictures()[url] = scaled;
  if (!*alive) co_return;
  picture_ = scaled;
  delete placeholder_;
  placeholder_ = nullptr;
  update();
}

void LaunchThumbnail::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(rect(), 8, 8);
  painter.setClipPath(clip);
  // Centred and cropped to the square.
  const QSizeF size = QSizeF(picture_.size()).scaled(QSizeF(side_, side_), Qt::KeepAspectRatioByExpanding);
  const QRectF target((side_ - size.width()) / 2, (side_ - size.height()) / 2, size.width(), size.height());
  painter.drawImage(target, picture_);
}

}  // namespace orvane::aerospace
