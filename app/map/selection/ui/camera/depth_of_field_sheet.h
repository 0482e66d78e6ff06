#pragma once

#include <QLabel>
#include <QWidget>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/value_picker.h"
#include "map/pins/core/depth_of_field.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::map {

class DofDetailRows;
class FocusDistanceRow;

// The depth of field of the camera now: the exposure aperture, the selected
// body's circle of confusion (a 36 x 24 mm body without one), the focal
// length and the focus distance.
DepthOfField currentDepthOfField();
// The distance between the pins (metres) when both are placed.
std::optional<double> cameraToSceneDistance();

// The camera pin's depth-of-field sheet: the aperture ladder, the focus
// distance row and, behind the details toggle, the near and far limits and
// the hyperfocal distance. Follows every value it is computed from; the
// details start hidden each time the sheet opens.
class DepthOfFieldSheet : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDetailsDuration{200};

  explicit DepthOfFieldSheet(QWidget* parent = nullptr);

  common::ValuePicker<double>* aperturePicker() const { return aperture_; }
  FocusDistanceRow* focusRow() const { return focus_; }
  DofDetailRows* details() const { return details_; }
  bool detailsShown() const { return detailsShown_; }
  void toggleDetails();

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  bool detailsShown_ = false;
  QLabel* apertureLabel_ = nullptr;
  common::ValuePicker<double>* aperture_ = nullptr;
  FocusDistanceRow* focus_ = nullptr;
  QWidget* detailsBox_ = nullptr;
  DofDetailRows* details_ = nullptr;
  platform::ui::Animation detailsSize_;
  std::vector<platform::ListenerHandle> listeners_;
};

// Opens the depth-of-field sheet ("home.selection.camera.dof") in the
// overlay; the depth-of-field-sheet-open flag is set while it shows and
// cleared when it closes, also when showing it fails.
QCoro::Task<> openDepthOfFieldSheet(const QWidget* context);

}  // namespace orvane::map
