#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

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

// A canvas of `size` with `paint` run on it, optionally over a background.
inline QImage paintCanvas(QSize size, const std::function<void(QPainter&, QSizeF)>& paint,
                          QColor background = Qt::transparent) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  paint(painter, QSizeF(size));
  painter.end();
  return image;
}

// Saves a look at a painter under map_painter_snapshots/ beside the test program.
inline void saveSnapshot(const QImage& image, const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_painter_snapshots");
  QDir().mkpath(dir);
  const QString path = dir + QStringLiteral("/") + name + QStringLiteral(".png");
  EXPECT_TRUE(image.save(path)) << path.toStdString();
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

// True when nothing was drawn on a transparent canvas.
inline bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) return false;
    }
  }
  return true;
}

}  // namespace orvane::map::testing
