#pragma once

#include <QWidget>
#include <vector>

#include "planning/exposure/focus_stack_page_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class BoundNumberField;
template <typename T>
class ValuePicker;
class LabeledValueRow;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

class SensorPickerTile;

class FocusStackDiagram;
class NearFarSlider;

// The focus-stacking card: the camera, the lens, the shared aperture, the two
// points, and the plan as a diagram, a frame count and a table of frames.
// While shown it follows the camera body, the aperture, the lens and the
// circle-of-confusion choice.
class FocusStackPage : public QWidget {
 public:
  explicit FocusStackPage(QWidget* parent = nullptr);

  FocusStackPageState& state() { return state_; }
  common::BoundNumberField* nearField() const { return nearField_; }
  common::BoundNumberField* farField() const { return farField_; }
  // The fields and the diagram are null until the page first shows; the
  // diagram also while the plan is empty.
  NearFarSlider* diagram() const { return diagram_; }
  // The frame rows shown (index, focus text, range text).
  struct Row {
    QString index, focus, range;
  };
  const std::vector<Row>& rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuildResult();
  void showFieldTexts();

  FocusStackPageState state_;
  SensorPickerTile* cameraTile_ = nullptr;
  QWidget* cameraRowHolder_ = nullptr;
  common::ValuePicker<double>* focalPicker_ = nullptr;
  common::ValuePicker<double>* aperturePicker_ = nullptr;
  common::BoundNumberField* nearField_ = nullptr;
  common::BoundNumberField* farField_ = nullptr;
  QVBoxLayout* result_ = nullptr;
  NearFarSlider* diagram_ = nullptr;
  std::vector<Row> rows_;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
};

}  // namespace orvane::planning
