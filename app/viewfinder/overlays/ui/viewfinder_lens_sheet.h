#pragma once

#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

class ProjectionToggle;
class FocalLengthPicker;

// What the viewfinder's lens sheet starts from and whom it tells.
struct ViewfinderLensSheetParams {
  double focalLengthMm = 50;
  bool fisheye = false;
  // The sensor as held, handed to the picker's angle-of-view units (mm).
  double sensorHeightMm = 24;
  double sensorWidthMm = 36;
  std::function<void(double mm)> onFocalLength{};
  std::function<void(bool fisheye)> onProjection{};
  std::function<void()> onDone{};
};

// The lens sheet of the viewfinder: the focal-length picker (8 to 3000 mm)
// under the projection toggle. A fisheye lens has no focal-length choice
// here, so the picker is disabled while the fisheye is selected. Choosing the
// other projection closes the picker's text entry, rebuilds the sheet and
// reports the new projection; choosing the shown one does nothing.
class ViewfinderLensSheet : public QWidget {
 public:
  static constexpr double kMinimumMm = 8;
  static constexpr double kMaximumMm = 3000;

  ViewfinderLensSheet(ViewfinderLensSheetParams params, QWidget* parent);

  bool fisheye() const { return fisheye_; }
  ProjectionToggle* toggle() const { return toggle_; }
  FocalLengthPicker* picker() const { return picker_; }
  // Takes a choice of the toggle.
  void selectProjection(bool fisheye);

 private:
  void rebuild();

  ViewfinderLensSheetParams params_;
  bool fisheye_;
  double focalLengthMm_;
  ProjectionToggle* toggle_ = nullptr;
  FocalLengthPicker* picker_ = nullptr;
};

}  // namespace orvane::viewfinder
