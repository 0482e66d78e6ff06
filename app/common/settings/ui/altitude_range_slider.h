#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace orvane::common::inline settings {

class RangeSlider;

// A two-thumb slider over a pair of ephemeris settings (blueLow and blueHigh,
// ...): the two held values at the ends of a line ("-8°", "-4°"), 8 pixels
// above the slider of round(maximum - minimum) whole steps. Every move sets
// the pair together (setEphemerisAltitudeRange). Padding as the slider row.
class AltitudeRangeSlider : public QWidget {
 public:
  AltitudeRangeSlider(std::string lowKey, std::string highKey, double minimum, double maximum,
                   QWidget* parent = nullptr);

  RangeSlider* slider() const { return slider_; }
  const QLabel* lowText() const { return lowText_; }
  const QLabel* highText() const { return highText_; }
  // Shows the held values again (after the store changed).
  void refresh();

 private:
  double valueAt(int position) const;
  int positionOf(double value) const;

  std::string lowKey_;
  std::string highKey_;
  double minimum_;
  double maximum_;
  int steps_;
  QLabel* lowText_ = nullptr;
  QLabel* highText_ = nullptr;
  RangeSlider* slider_ = nullptr;
};

}  // namespace orvane::common::settings
