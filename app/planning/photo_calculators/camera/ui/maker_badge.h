#pragma once

#include <QColor>
#include <QWidget>
#include <string>

class QPainter;
class QRectF;

namespace orvane::planning {

// The colour of a maker's badge: its own colour for the makers the table knows
// (exact names), else `fallback` (the palette's dim text colour).
QColor makerBadgeColor(const std::string& maker, const QColor& fallback);

// Whether text on `color` should be white: (L + 0.05)² ≤ 0.15, L being the
// colour's relative luminance (sRGB, as in WCAG).
bool isDarkBadgeColor(const QColor& color);

// The letter a badge shows: the maker's first character upper-cased, "?" for
// an empty maker.
QString makerBadgeLetter(const std::string& maker);

// Paints the badge of `maker` as a filled circle in `box` (18 × 18 px) with
// its letter centred, white on dark colours and black on light ones.
void paintMakerBadge(QPainter& painter, const QRectF& box, const std::string& maker, const QColor& fallback);

// The small coloured maker initial shown beside maker names.
class MakerBadge : public QWidget {
 public:
  static constexpr int kSize = 18;

  explicit MakerBadge(std::string maker, QWidget* parent = nullptr);
  const std::string& maker() const { return maker_; }
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string maker_;
};

}  // namespace orvane::planning
