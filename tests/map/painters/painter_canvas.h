#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace orvane::map::testing {

// A transparent canvas of `size` with `paint` run on it, optionally over a background.
inline QImage paintCanvas(QSize size, const std::function<void(QPainter&, QSizeF)>& paint,
                          QColor background = Qt::transparent) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  paint(painter, QSizeF(size));
  painter.end();
  return image;
}

// Saves a picture under the test executable's ui_snapshots folder.
inline void saveSnapshot(const QImage& image, const char* name) {
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  const QString path = folder + "/" + name + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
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
