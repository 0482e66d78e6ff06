/*
 * Renders the pin markers' PNGs into one process-wide set of tables: for both pins, selected or
 * not, a picture version and a drawn version, plus one transparent bitmap. The pixel ratio is
 * fixed first, since the sizes derive from it, and markers are rebuilt only after the rendering
 * has finished. Nothing is awaited on the way, so the work runs through without giving up its
 * thread.
 */
#include "map/state/pin_bitmaps.h"

#include <QImage>
#include <QImageReader>
#include <cmath>
#include <stdexcept>

#include "common/widgets/painters/home_map_pin_painter.h"
#include "common/widgets/painters/png_encoding.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"

namespace orvane::map {
namespace {

using common::HomeMapPinKind;
using common::encodePng;

constexpr double kDefaultPixelRatio = 3;

// The picture decoded at `width` pixels, its height kept in proportion.
QImage decodePicture(const std::string& asset, int width) {
  QImageReader reader(QString::fromStdString(asset));
  const QSize size = reader.size();
  // Also keeps the division by the width below away from zero.
  if (!size.isValid() || size.width() <= 0) {
    throw std::runtime_error("pin picture " + asset + " cannot be read: " + reader.errorString().toStdString());
  }
  // A 96 by 112 picture asked for at width 144 gets height 112 * 144 / 96 = 168.
  reader.setScaledSize(QSize(width, static_cast<int>(std::lround(double(size.height()) * width / size.width()))));
  QImage picture = reader.read();
  if (picture.isNull()) {
    throw std::runtime_error("pin picture " + asset + " cannot be decoded: " + reader.errorString().toStdString());
  }
  return picture;
}

}  // namespace

PinBitmaps& pinBitmaps() {
  static PinBitmaps bitmaps;
  return bitmaps;
}

std::string pinPictureAsset(HomeMapPinKind kind, bool selected) {
  return std::string(":/images/view_") + (kind == HomeMapPinKind::camera ? "camera" : "scene") + "_pin_reverse" +
         (selected ? "_selected" : "") + ".png";
}

QCoro::Task<> renderPinBitmaps() {
  const HomeMapCameraPort& port = homeMapCameraPort.get();
  std::optional<double> viewRatio;
  if (port.mainViewPixelRatio) viewRatio = port.mainViewPixelRatio();
  // Covers both an empty port member and a port that reports no view.
  const double ratio = viewRatio.value_or(kDefaultPixelRatio);
  PinBitmaps& bitmaps = pinBitmaps();
  bitmaps.pinPixelRatio = ratio;
  const int pictureWidth = static_cast<int>(std::lround(ratio * 48));
  for (const HomeMapPinKind kind : {HomeMapPinKind::camera, HomeMapPinKind::scene}) {
    for (const bool selected : {false, true}) {
      const QImage picture = decodePicture(pinPictureAsset(kind, selected), pictureWidth);
      const QByteArray pictureBytes = encodePng(common::drawPinBadgeImage(picture, kind, selected));
      // An encoding that comes back empty is not stored, so a bitmap from an earlier run stays in
      // use.
      if (!pictureBytes.isEmpty()) bitmaps.pinPictureBitmaps[{kind, selected}] = pictureBytes;
      const QByteArray drawnBytes = encodePng(common::drawPinMarkerImage(kind, selected, ratio));
      if (!drawnBytes.isEmpty()) bitmaps.pinDrawnBitmaps[{kind, selected}] = drawnBytes;
    }
  }
  QImage clear(static_cast<int>(std::lround(ratio * 48)), static_cast<int>(std::lround(ratio * 56)),
               QImage::Format_ARGB32_Premultiplied);
  // QImage leaves new pixels uninitialised, so without the fill the bitmap would hold arbitrary
  // colours.
  clear.fill(Qt::transparent);
  const QByteArray clearBytes = encodePng(clear);
  if (!clearBytes.isEmpty()) bitmaps.pinClearBitmap = clearBytes;
  if (port.refreshPinMarker) {
    HomeMapCameraState& state = homeMapCameraState();
    for (const HomeMapPinKind kind : {HomeMapPinKind::camera, HomeMapPinKind::scene}) {
      if (state.pinPoint(kind).value()) port.refreshPinMarker(kind);
    }
  }
  co_return;
}

}  // namespace orvane::map
