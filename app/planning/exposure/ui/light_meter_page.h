#pragma once

#include <QWidget>

#include "planning/exposure/light_meter_page_state.h"

namespace orvane::planning {

// The light meter card: the reading (or why there is none), the reading log
// with its chart, the calibration row and the exposure solver. Rebuilt on
// every change of its state.
class LightMeterPage : public QWidget {
 public:
  explicit LightMeterPage(LightMeterServices services = defaultLightMeterServices(), QWidget* parent = nullptr);
  LightMeterPageState& state() const { return *state_; }
  QWidget* card() const { return card_; }
  // Opens the calibration sheet for the current reading.
  void openCalibrationSheet();

 protected:
  // The card is built when the page first shows: the tool card's page is
  // made before it has a parent to take the messages from.
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* buildReadingCard();
  QWidget* buildRecordPanel();
  QWidget* buildCalibrationRow();
  QWidget* buildSolveSection();

  LightMeterPageState* state_;
  QWidget* card_ = nullptr;
  bool built_ = false;
};

// The calibration sheet's rows: a scene's reference EV, its text and the
// difference to the current reading.
struct CalibrationScene {
  QString symbol;
  int referenceEv;
};
const std::vector<CalibrationScene>& calibrationScenes();
// The offset that makes the uncalibrated reading equal the reference.
double calibrationOffsetFor(int referenceEv, double ev, double currentOffset);

// The calibration sheet: the title, the prompt and one row per scene.
class CalibrationSheet : public QWidget {
 public:
  // `texts` is the view whose messages it shows.
  CalibrationSheet(const QObject* texts, double ev, std::function<void(int referenceEv)> onChosen,
                   QWidget* parent = nullptr);
};

}  // namespace orvane::planning
