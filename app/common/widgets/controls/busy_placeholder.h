#pragma once

#include <QWidget>

namespace orvane::common::inline widgets {

// What a slot shows while its content loads: a fixed 40 by 40 box holding,
// centred, a 20 by 20 circular progress indicator with a stroke width of 2.
class BusyPlaceholder : public QWidget {
 public:
  static constexpr int kSide = 40;
  static constexpr int kIndicatorSide = 20;
  static constexpr double kStrokeWidth = 2;

  explicit BusyPlaceholder(QWidget* parent = nullptr);
};

}  // namespace orvane::common::widgets
