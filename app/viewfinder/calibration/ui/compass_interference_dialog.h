#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>

#include "viewfinder/calibration/ui/compass_dialog_card.h"

class QAbstractButton;
class QLabel;

namespace orvane::viewfinder {

class CompassFigureEightHint;

// The compass interference dialog: the likely heading deviation, the
// figure-eight advice with its animated hint and, in AR mode, the offer of a
// celestial calibration whose Calibrate button runs `onCalibrate`.
class CompassInterferenceCard : public CompassDialogCard {
 public:
  CompassInterferenceCard(const QWidget* textContext, int deviationDeg, bool arMode, std::function<void()> onCalibrate,
                          QWidget* parent = nullptr);

  QLabel* deviationMessage() const { return deviation_; }
  CompassFigureEightHint* figureEightHint() const { return hint_; }
  // None outside AR mode.
  QLabel* celestialMessage() const { return celestial_; }
  QAbstractButton* calibrateButton() const { return calibrate_; }

 private:
  QLabel* deviation_ = nullptr;
  CompassFigureEightHint* hint_ = nullptr;
  QLabel* celestial_ = nullptr;
  QAbstractButton* calibrate_ = nullptr;
};

// The deviation shown: the heading accuracy rounded to a whole number of degrees.
int compassDeviationDeg(double headingAccuracyDeg);

// Shows the compass interference dialog for the attitude's heading accuracy
// and the AR mode as they are when it opens (it does not follow later
// changes). Its Calibrate button closes it, plays a haptic cue and starts the
// celestial calibration from `context`. Completes when it closes.
QCoro::Task<> showCompassInterferenceDialog(const QWidget* context);

// Shows the "Calibration" message card with `message`; completes when it closes.
QCoro::Task<> showCalibrationMessage(const QWidget* context, QString message);

}  // namespace orvane::viewfinder
