#pragma once

#include "common/widgets/controls/result_stepper_pill.h"
#include "planning/ephemeris/result_navigator_record.h"

class QToolButton;

namespace orvane::planning {

// The navigator of a result list in the ephemeris page's tool header: the
// result stepper pill showing a record, its texts from the messages above
// the view.
class ResultNavigatorHeader : public common::ResultStepperPill {
 public:
  explicit ResultNavigatorHeader(ResultNavigatorRecord record, QWidget* parent = nullptr);

  // Shows a newer record in place, so that a held chevron keeps stepping.
  void setRecord(ResultNavigatorRecord record);

  QToolButton* positionButton() const { return labelButton(); }

 private:
  void refreshTexts();

  ResultNavigatorRecord record_;
};

}  // namespace orvane::planning
