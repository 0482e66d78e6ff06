#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "viewfinder/calibration/core/celestial_calibration.h"
#include "viewfinder/calibration/ui/compass_dialog_card.h"

namespace orvane::viewfinder {

class CalibrationTargetButton;

// The target the user tapped and the view direction read at that tap.
struct CalibrationPick {
  CalibrationTarget target;
  SkyDirection measured;
};

// The "Calibration" picker's card: the aiming advice above a two-column grid
// of target buttons (8 px apart, at most three rows in view, the rest
// scrolled), or the message that no target is up. A tap reads the attitude's
// view direction and runs `onPick`.
class CalibrationTargetPicker : public CompassDialogCard {
 public:
  static constexpr int kColumns = 2;
  static constexpr int kSpacing = 8;
  static constexpr int kVisibleRows = 3;

  CalibrationTargetPicker(const QWidget* textContext, std::vector<CalibrationTarget> targets,
                          std::function<void(CalibrationPick)> onPick, QWidget* parent = nullptr);

  const std::vector<CalibrationTarget>& targets() const { return targets_; }
  // In target order; empty without targets.
  const std::vector<CalibrationTargetButton*>& buttons() const { return buttons_; }

 private:
  std::vector<CalibrationTarget> targets_;
  std::vector<CalibrationTargetButton*> buttons_;
};

// Shows the picker for `targets`; completes with the pick, or none when it
// is dismissed.
QCoro::Task<std::optional<CalibrationPick>> pickCalibrationTarget(const QWidget* context,
                                                                  std::vector<CalibrationTarget> targets);

}  // namespace orvane::viewfinder
