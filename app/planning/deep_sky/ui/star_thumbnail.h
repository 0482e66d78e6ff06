#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::planning {

// The picture of a star in lists: a 48 × 48 black square with corners
// rounded 8, on which the star's sparkle is drawn by its colour and magnitude.
class StarThumbnail : public QWidget {
 public:
  static constexpr int kSize = 48;

  StarThumbnail(QColor colour, double magnitude, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  double magnitude_;
};

}  // namespace orvane::planning
