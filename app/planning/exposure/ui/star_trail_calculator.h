#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "planning/exposure/star_trail_calculator_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QSlider;
class QVBoxLayout;

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

class SensorPickerTile;

// The "Avoid Star Trails" card: the shared camera body, lens and aperture,
// the target's declination, and the longest star-point exposure by the NPF,
// circle-of-confusion and 300/500/600 rules. While shown it follows the
// shared camera, lens, aperture and circle-of-confusion mode.
class StarTrailCalculator : public QWidget {
 public:
  explicit StarTrailCalculator(QWidget* parent = nullptr);

  StarTrailCalculatorState& state() { return state_; }
  // Null until the card first shows.
  SensorPickerTile* cameraTile() const { return cameraTile_; }
  common::ValuePicker<double>* aperturePicker() const { return aperturePicker_; }
  common::ValuePicker<double>* focalPicker() const { return focalPicker_; }
  QSlider* declinationSlider() const { return slider_; }
  // The texts shown; the NPF ones are empty without a pixel pitch.
  struct Shown {
    QString declination, npf, npfStrict, coc, cocLabel, rule300, rule500, rule600;
    bool noResolution = false;
  };
  const Shown& shown() const { return shown_; }
  // The declination change of the slider (degrees).
  void changeDeclination(double degrees);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuildResults();

  StarTrailCalculatorState state_;
  QWidget* cameraHolder_ = nullptr;
  SensorPickerTile* cameraTile_ = nullptr;
  common::ValuePicker<double>* focalPicker_ = nullptr;
  common::ValuePicker<double>* aperturePicker_ = nullptr;
  QLabel* declinationValue_ = nullptr;
  QSlider* slider_ = nullptr;
  QVBoxLayout* results_ = nullptr;
  Shown shown_;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
};

// Builds the card (owned by the caller): the page of the "star_trail_calculator" tool.
QWidget* buildStarTrailCalculatorToolPage();

}  // namespace orvane::planning
