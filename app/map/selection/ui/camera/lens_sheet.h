#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

#include "common/widgets/sheets/value_picker.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class CameraOrientationToggle;

// The standard focal lengths of the lens sheet's picker, millimetres, from 8 mm.
const std::vector<double>& standardFocalLengths();

// "54.4° × 37.8°": the horizontal then the vertical angle of view of a
// sensor (mm, swapped in portrait) at a focal length (mm).
std::string angleOfViewCaption(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait);

// The camera pin's lens sheet: the focal-length picker with the angle of
// view under it (typed entry in millimetres or as an angle of view), and the
// orientation toggle. Follows the focal length, the orientation and the
// selected camera body.
class LensSheet : public QWidget {
 public:
  explicit LensSheet(QWidget* parent = nullptr);

  common::ValuePicker<double>* picker() const { return picker_; }
  QLabel* caption() const { return caption_; }
  CameraOrientationToggle* orientation() const { return orientation_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  common::ValuePicker<double>* picker_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* orientationLabel_ = nullptr;
  CameraOrientationToggle* orientation_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
