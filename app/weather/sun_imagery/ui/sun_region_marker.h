#pragma once

#include <QWidget>

namespace orvane::weather {

// The label of one active region on the Sun image: its number in a dark
// rounded box outlined in the region's colour (amber with spots, sky blue for
// an H-alpha region without), a small dot of that colour under it.
class SunRegionMarker : public QWidget {
 public:
  SunRegionMarker(int regionNumber, bool hasSpots, QWidget* parent = nullptr);

  QColor colour() const;
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  QRectF labelRect() const;

  QString text_;
  bool hasSpots_;
};

}  // namespace orvane::weather
