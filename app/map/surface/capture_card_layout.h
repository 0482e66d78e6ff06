#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "map/surface/core/capture_card_content.h"

class QPainter;

namespace orvane::map {

// The card's colours.
inline constexpr QRgb kCaptureCardWhite = 0xFFFFFFFF;
inline constexpr QRgb kCaptureCardDivider = 0xFFECECEC;
inline constexpr QRgb kCaptureCardQrBorder = 0xFFD9D9D9;
inline constexpr QRgb kCaptureCardLogoFallback = 0xFF378ADD;
inline constexpr QRgb kCaptureCardInk = 0xFF0D1116;

// One line of a card: runs of text with their own size, weight and colour,
// measured once. A line given a width limit is cut with an ellipsis.
class CaptureCardText {
 public:
  struct Run {
    QString text;
    double size = 12;  // pixels
    int weight = 400;
    QColor colour{};
  };

  CaptureCardText() = default;
  explicit CaptureCardText(std::vector<Run> runs, std::optional<double> maxWidth = std::nullopt);

  double width() const { return width_; }
  double height() const { return height_; }
  QString plainText() const;
  // Draws the line with its top-left at `at`.
  void paint(QPainter& painter, QPointF at) const;

 private:
  struct Laid {
    QString text;
    QFont font;
    QColor colour;
    double width = 0;
  };
  std::vector<Laid> runs_;
  double width_ = 0;
  double height_ = 0;
  double ascent_ = 0;
};

// Where the parts of a card stand, card pixels (the card's top at y0).
struct CaptureCardGeometry {
  QRectF logoBox;
  QPointF titleAt;
  std::optional<QPointF> subtitleAt;
  std::optional<QPointF> aimAt;  // stacked cards only
  std::optional<QRectF> qrPlate;
  std::vector<QRectF> dividers;
  // The top-left of each row text; for row cards, of each row's three lines.
  std::vector<std::vector<QPointF>> rowLines;
};

// The card of a landscape photo: logo and title with the coordinates under
// them on the left, one column of three lines per row, the QR plate on the
// right, each part parted by a divider. Lengths are multiples of the unit u.
class CaptureCardRowLayout {
 public:
  CaptureCardRowLayout(const CaptureCardContent& content, double unit, double cardWidth);

  double unit = 1;
  double cardWidth = 0;
  CaptureCardText title;
  std::optional<CaptureCardText> subtitle;
  std::vector<std::array<CaptureCardText, 3>> rows;  // label, value, detail
  double qrSize = 0;
  double dividerWidth = 1;
  double leftBlockWidth = 0;
  double textBlockHeight = 0;
  double maxRowHeight = 0;
  double contentHeight = 0;
  double footerHeight = 0;

  CaptureCardGeometry geometry(bool withQr, double y0) const;
  void paint(QPainter& painter, const std::optional<QImage>& logo, const std::optional<QImage>& qr, double y0) const;
};

// The card of a portrait or square photo: logo, title, coordinates and aim
// line beside the QR plate, then a divider and the rows on one line.
class CaptureCardStackedLayout {
 public:
  CaptureCardStackedLayout(const CaptureCardContent& content, double unit, double cardWidth);

  double unit = 1;
  double cardWidth = 0;
  CaptureCardText title;
  std::optional<CaptureCardText> subtitle;
  CaptureCardText aimLine;
  std::vector<CaptureCardText> rows;
  double qrSize = 0;
  double headerHeight = 0;
  double dividerWidth = 1;
  double footerHeight = 0;

  CaptureCardGeometry geometry(bool withQr, double y0) const;
  void paint(QPainter& painter, const std::optional<QImage>& logo, const std::optional<QImage>& qr, double y0) const;
};

// The white QR plate of a card: a rounded square (radius 0.14 of its side)
// with a thin border and the code inset by 0.06 of the side.
void paintCaptureCardQrPlate(QPainter& painter, const QRectF& plate, const QImage& qr, double unit);

}  // namespace orvane::map
