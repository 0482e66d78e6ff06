/*
 * Turns the process-wide pass focus into one marker on the home map. The constructor subscribes to
 * the shown flag, the focused pass and the palette revision, then refreshes once so that a pass
 * focused earlier is drawn too. Each refresh compares a key of name and start time with the one
 * last drawn and repaints only when they differ or the marker is gone from the items. The painted
 * PNG travels with its pixel ratio and logical width, from which the anchor is worked out so that
 * the ring sits on the point.
 */
#include "aerospace/station_transits/station_pass_overlay.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <stdexcept>

#include "aerospace/station_transits/station_pass_map_focus.h"
#include "common/settings/theme_state.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_items.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

constexpr double kMarkerHeight = 30;
constexpr double kRingCentre = 15;  // from the image's left edge and top
constexpr double kLabelMaxWidth = 140;

QFont labelFont() {
  QFont font;
  font.setPixelSize(12);
  font.setWeight(QFont::Bold);
  return font;
}

// fromRgba keeps the alpha byte of a 0xAARRGGBB value; QColor's own constructor from a QRgb would
// drop it.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

// width is in logical pixels, while the PNG holds width times pixelRatio. A default-made value,
// with an empty png, stands for a failed painting.
struct PassMarkerImage {
  std::string png;
  double pixelRatio = 1;
  double width = 0;
};

// A ring in the accent colour on the point and, to its right, a pill with
// the object's name. Throws std::runtime_error when no PNG comes out.
PassMarkerImage paintPassMarker(const std::string& name) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen != nullptr ? screen->devicePixelRatio() : 2.0;
  const auto& palette = common::currentPalette();
  const QFontMetricsF metrics(labelFont());
  const QString text =
      metrics.elidedText(QString::fromStdString(name), Qt::ElideRight, kLabelMaxWidth);
  const double textWidth = std::ceil(metrics.horizontalAdvance(text));
  // Ring area, gap, text and 10 of padding on each side: a text 60 wide gives 30 + 4 + 60 + 20 =
  // 114, which is 228 by 60 device pixels at ratio 2.
  const double width = 2 * kRingCentre + 4 + textWidth + 20;
  QImage image(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(kMarkerHeight * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The block ends the painter before the image is encoded below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    const QPointF centre(kRingCentre, kRingCentre);
    // The wider background stroke goes first, so 1 pixel of it stays visible on each side of the
    // accent ring.
    painter.setPen(QPen(argb(palette.background.value), 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 10, 10);
    painter.setPen(QPen(argb(palette.accent.value), 3));
    painter.drawEllipse(centre, 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(palette.accent.value));
    painter.drawEllipse(centre, 3.5, 3.5);
    const QRectF pill(2 * kRingCentre + 4, 4, textWidth + 20, 22);
    QColor fill = argb(palette.background.value);
    fill.setAlphaF(0.92);
    painter.setBrush(fill);
    painter.setPen(QPen(argb(palette.accentBorder.value), 1.4));
    // The inset is half the 1.4 pen, which keeps the border inside the pill; the radius is half
    // the remaining height, (22 - 1.4) / 2 = 10.3.
    painter.drawRoundedRect(pill.adjusted(0.7, 0.7, -0.7, -0.7), 10.3, 10.3);
    painter.setFont(labelFont());
    painter.setPen(argb(palette.text.value));
    painter.drawText(pill.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || bytes.isEmpty()) throw std::runtime_error("Station pass marker image encoding failed");
  return {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), ratio, width};
}

}  // namespace

StationPassOverlay::StationPassOverlay(map::HomeMapItems& items) : items_(items) {
  stationPassesMapHosted() = true;
  const auto refresh = [this] { refreshStationPassOverlay(); };
  listeners_.push_back(stationPassShownOnMap().addListener(refresh));
  listeners_.push_back(focusedStationPass().addListener(refresh));
  // The marker is painted in the palette's colours.
  listeners_.push_back(common::paletteRevision().addListener([this] {
    // Without a drawn pass there is nothing to repaint. Otherwise the key has to go, since a
    // palette change leaves name and time equal and the refresh would return early.
    if (drawnKey_.empty()) return;
    drawnKey_.clear();
    refreshStationPassOverlay();
  }));
  refreshStationPassOverlay();
}

void StationPassOverlay::refreshStationPassOverlay() {
  const std::optional<FocusedStationPass>& focused = focusedStationPass().value();
  if (!stationPassShownOnMap().value() || !focused) {
    if (!drawnKey_.empty()) items_.removeMarker(kStationPassMarkerId);
    drawnKey_.clear();
    return;
  }
  // The start time tells two passes of the same object apart.
  const std::string key = focused->name + "|" + std::to_string(focused->time.millisecondsSinceEpoch());
  if (key == drawnKey_ && items_.markers().contains(kStationPassMarkerId)) return;
  PassMarkerImage image;
  try {
    image = paintPassMarker(focused->name);
  } catch (const std::runtime_error& error) {
    // The default pin still shows where the pass starts.
    platform::logLine(error.what());
  }
  // Read before the bitmap is moved out below. For a width of 114 the anchor is 15 / 114, about
  // 0.13, across and 0.5 down; without an image it is the bottom centre, which also avoids
  // dividing by a width of 0.
  const bool painted = !image.png.empty();
  items_.putMarker({.id = kStationPassMarkerId,
                          .position = {focused->latitude, focused->longitude},
                          .title = focused->name,
                          .bitmap = std::move(image.png),
                          .pixelRatio = image.pixelRatio,
                          .width = image.width,
                          .height = painted ? kMarkerHeight : 0,
                          .anchorX = painted ? kRingCentre / image.width : 0.5,
                          .anchorY = painted ? kRingCentre / kMarkerHeight : 1.0,
                          .drawingOrder = 7});
  // A newly focused pass becomes the map's selection in place of any other.
  if (key != drawnKey_) map::clearHomeSelection();
  drawnKey_ = key;
}

}  // namespace orvane::aerospace
