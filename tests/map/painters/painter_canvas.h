#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdlib>

namespace orvane::map::testing {

// Paints `painter` on a fresh canvas of w × h filled with `background`.
template <typename Painter>
QImage paintCanvas(const Painter& painter, int width, int height, QColor background = Qt::transparent) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(width, height));
  canvas.end();
  return image;
}

// Saves a look at a painter under map_painter_snapshots/ beside the test program.
inline void saveSnapshot(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_painter_snapshots");
  QDir().mkpath(dir);
  image.save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// Whether the pixel at (x, y) is painted (alpha above `threshold`).
inline bool inked(const QImage& image, double x, double y, int threshold = 100) {
  return qAlpha(image.pixel(static_cast<int>(x), static_cast<int>(y))) > threshold;
}

// Whether the pixel differs from `background` by more than `tolerance` in any channel.
inline bool differs(const QImage& image, double x, double y, QColor background, int tolerance = 24) {
  const QColor c = image.pixelColor(static_cast<int>(x), static_cast<int>(y));
  return std::abs(c.red() - background.red()) > tolerance || std::abs(c.green() - background.green()) > tolerance ||
         std::abs(c.blue() - background.blue()) > tolerance;
}

}  // namespace orvane::map::testing
