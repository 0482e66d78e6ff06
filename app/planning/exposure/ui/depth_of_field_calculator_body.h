#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/core/depth_of_field_zone.h"
#include "planning/photo_calculators/tools/depth_of_field_page_state.h"
#include "platform/core/listener_handle.h"

class QDoubleSpinBox;

namespace orvane::common::inline widgets {
class LabeledValueRow;
}  // namespace orvane::common::widgets

namespace orvane::planning {

class SensorPickerTile;

// The body of the depth-of-field calculator: the selected camera, the focal
// length, the shared aperture and the focus distance as inputs, the quick
// focus targets (subject, hyperfocal, infinity), the total depth of field with
// its range, and the near and far limits, the zones in front of and behind the
// subject and the hyperfocal distance. Follows the camera, lens, aperture and
// subject distance values; the focus distance is its own (5 m at first, then
// as last set, kept under "dof.distance").
class FocusDistanceSlider;

class DepthOfFieldCalculatorBody : public QWidget {
 public:
  explicit DepthOfFieldCalculatorBody(QWidget* parent = nullptr);

  // Metres; +infinity is focus at infinity.
  double focusDistanceM() const { return state_.focusDistance; }
  void setFocusDistanceM(double metres);
  // The views below are there once the body is built (when first shown
  // without a parent).
  DepthOfFieldZone zone() const;

  SensorPickerTile* cameraTile() const { return camera_; }
  common::ValuePicker<double>* focalPicker() const { return focal_; }
  common::ValuePicker<double>* aperturePicker() const { return aperture_; }
  QDoubleSpinBox* focusField() const { return focus_; }
  QPushButton* subjectChip() const { return subjectChip_; }
  QPushButton* hyperfocalChip() const { return hyperfocalChip_; }
  QPushButton* infinityChip() const { return infinityChip_; }
  // The diagram of the sharp zone, which also sets the focus distance.
  FocusDistanceSlider* focusSlider() const { return focusSlider_; }
  QLabel* totalValue() const { return total_; }
  QLabel* rangeText() const { return range_; }
  const std::vector<common::LabeledValueRow*>& resultRows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuildRows();

  bool built_ = false;
  DepthOfFieldPageState state_;
  SensorPickerTile* camera_ = nullptr;
  common::ValuePicker<double>* focal_ = nullptr;
  common::ValuePicker<double>* aperture_ = nullptr;
  QDoubleSpinBox* focus_ = nullptr;
  QPushButton* subjectChip_ = nullptr;
  QPushButton* hyperfocalChip_ = nullptr;
  QPushButton* infinityChip_ = nullptr;
  FocusDistanceSlider* focusSlider_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* range_ = nullptr;
  QWidget* rowsBox_ = nullptr;
  std::vector<common::LabeledValueRow*> rows_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
