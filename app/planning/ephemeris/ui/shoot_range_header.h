#pragma once

#include <QWidget>

#include "planning/ephemeris/shoot_range_record.h"

class QLabel;

namespace orvane::planning {

// A shoot tool's header accessory: the tool's icon and title over the line
// "start → end · length" of the window it plans. Texts come from the
// messages and formats above the view.
class ShootRangeHeader : public QWidget {
 public:
  explicit ShootRangeHeader(ShootRangeRecord record, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* spanLabel() const { return span_; }

 private:
  void refreshTexts();

  ShootRangeRecord record_;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* span_ = nullptr;
};

}  // namespace orvane::planning
