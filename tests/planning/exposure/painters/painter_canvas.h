#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_palette.h"

namespace orvane::planning::testing {

// The palette the painter tests draw with.
inline const common::ThemePalette& testPalette() {
  return common::builtInPalette(common::ThemePreset::auroraTeal);
}

inline QColor paletteColour(common::ArgbColor colour) { return common::toQColor(colour); }

// A canvas of `width` × `height` filled with `ground`, painted by `paint`
// with its box placed at `offset` (so that what a painter draws outside its
// box can be seen).
inline QImage paintCanvas(int width, int height, const std::function<void(QPainter&)>& paint,
                          QPointF offset = {}, QColor ground = Qt::black) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(ground);
  QPainter painter(&image);
  painter.translate(offset);
  paint(painter);
  painter.end();
  return image;
}

// Whether the pixel at (x, y) is within `tolerance` of `expected` on each
// channel (the pixel read as an opaque colour over the canvas ground).
inline bool pixelNear(const QImage& image, int x, int y, QColor expected, int tolerance = 8) {
  const QColor actual = image.pixelColor(x, y);
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// `colour` at `alpha` over an opaque `ground`.
inline QColor blended(QColor colour, double alpha, QColor ground = Qt::black) {
  return QColor::fromRgbF(colour.redF() * alpha + ground.redF() * (1 - alpha),
                          colour.greenF() * alpha + ground.greenF() * (1 - alpha),
                          colour.blueF() * alpha + ground.blueF() * (1 - alpha));
}

// How many pixels of the rows [top, bottom) differ from `ground`.
inline int paintedPixels(const QImage& image, int top, int bottom, QColor ground = Qt::black) {
  int count = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != ground;
  }
  return count;
}

// Saves `image` as <name>.png in exposure_painter_snapshots/ beside the test program.
inline bool saveSnapshot(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/exposure_painter_snapshots");
  QDir().mkpath(dir);
  return image.save(dir + "/" + name + ".png");
}

}  // namespace orvane::planning::testing
