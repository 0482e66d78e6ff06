#pragma once

// A flux plot drawn with known axes, in the sans-serif face of the network's
// plot labels, for the calibration tests.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace orvane::planning::testing {

inline QFont labelFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

// Pixel size 36 draws digits about 26 pixels high.
constexpr int kLabelPixels = 36;

// Draws one character with its ink's left edge at x and its baseline at y;
// returns the ink's right edge.
inline int drawCharacter(QPainter& painter, QChar character, int x, int baseline) {
  const QFontMetrics metrics(painter.font());
  const QRect ink = metrics.boundingRect(character);
  painter.drawText(QPoint(x - ink.left(), baseline), QString(character));
  return x + ink.width() - 1;
}

// A plot of frame (100..1100) × (40..340) with ticks and labels on both axes.
struct SyntheticPlot {
  std::vector<std::string> leftLabels{"0", "10", "20", "30"};  // bottom to top
  std::vector<std::string> rightLabels{"0", "50", "100", "150"};

  QImage draw() const {
    QImage image(1200, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.fillRect(QRect(100, 40, 1001, 2), Qt::black);
    painter.fillRect(QRect(100, 339, 1001, 2), Qt::black);
    painter.fillRect(QRect(100, 40, 2, 301), Qt::black);
    painter.fillRect(QRect(1099, 40, 2, 301), Qt::black);
    // A curve inside the frame.
    for (int x = 110; x < 1090; x += 2) painter.drawPoint(x, 200 + (x % 90) - 45);
    painter.setFont(labelFont(kLabelPixels));
    const QFontMetrics metrics(painter.font());
    for (std::size_t i = 0; i < leftLabels.size(); ++i) {
      const int y = 340 - static_cast<int>(i) * 100;
      painter.fillRect(QRect(86, y - 1, 14, 2), Qt::black);
      const QString text = QString::fromStdString(leftLabels[i]);
      const QRect ink = metrics.tightBoundingRect(text);
      painter.drawText(QPoint(70 - ink.right(), y + ink.height() / 2), text);
    }
    for (std::size_t i = 0; i < rightLabels.size(); ++i) {
      const int y = 340 - static_cast<int>(i) * 100;
      painter.fillRect(QRect(1101, y - 1, 14, 2), Qt::black);
      const QString text = QString::fromStdString(rightLabels[i]);
      const QRect ink = metrics.tightBoundingRect(text);
      painter.drawText(QPoint(1130 - ink.left(), y + ink.height() / 2), text);
    }
    return image;
  }
};

// A plot of any size drawn with 1-pixel lines, so every row and column the
// calibration finds is known exactly: the frame (left..right) × (top..bottom),
// 1-pixel ticks 9 long outside each axis at evenly spaced rows from the bottom
// row to the top row, one per label, and each label 30 pixels beyond its axis.
// `decoration` adds a full-height line at that x (a frame edge left of the
// axis, as some plots draw), `gridRow` a line across the frame at that y.
struct FramedPlot {
  int width = 1200;
  int height = 400;
  int left = 100;
  int right = 1100;
  int top = 40;
  int bottom = 340;
  std::vector<std::string> leftLabels{"0", "10", "20", "30"};  // bottom to top
  std::vector<std::string> rightLabels{"0", "50", "100", "150"};
  int decoration = -1;
  int gridRow = -1;

  int tickRow(std::size_t i, std::size_t count) const {
    return bottom - static_cast<int>(i) * (bottom - top) / static_cast<int>(count - 1);
  }

  QImage draw() const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(left, top, right - left + 1, 1), Qt::black);
    painter.fillRect(QRect(left, bottom, right - left + 1, 1), Qt::black);
    painter.fillRect(QRect(left, top, 1, bottom - top + 1), Qt::black);
    painter.fillRect(QRect(right, top, 1, bottom - top + 1), Qt::black);
    if (decoration >= 0) painter.fillRect(QRect(decoration, top, 1, bottom - top + 1), Qt::black);
    if (gridRow >= 0) painter.fillRect(QRect(left, gridRow, right - left + 1, 1), Qt::black);
    painter.setFont(labelFont(kLabelPixels));
    const QFontMetrics metrics(painter.font());
    for (std::size_t i = 0; i < leftLabels.size(); ++i) {
      const int y = tickRow(i, leftLabels.size());
      painter.fillRect(QRect(left - 13, y, 9, 1), Qt::black);
      const QString text = QString::fromStdString(leftLabels[i]);
      const QRect ink = metrics.tightBoundingRect(text);
      painter.drawText(QPoint(left - 30 - ink.right(), y + ink.height() / 2), text);
    }
    for (std::size_t i = 0; i < rightLabels.size(); ++i) {
      const int y = tickRow(i, rightLabels.size());
      painter.fillRect(QRect(right + 5, y, 9, 1), Qt::black);
      const QString text = QString::fromStdString(rightLabels[i]);
      const QRect ink = metrics.tightBoundingRect(text);
      painter.drawText(QPoint(right + 30 - ink.left(), y + ink.height() / 2), text);
    }
    return image;
  }
};

}  // namespace orvane::planning::testing
