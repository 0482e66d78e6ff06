#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"

#include <QApplication>
#include <QVBoxLayout>

#include "viewfinder/overlays/ui/focal_length_picker.h"
#include "viewfinder/overlays/ui/projection_toggle.h"

namespace orvane::viewfinder {

ViewfinderLensSheet::ViewfinderLensSheet(ViewfinderLensSheetParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), fisheye_(params_.fisheye), focalLengthMm_(params_.focalLengthMm) {
  setObjectName("viewfinderLensSheet");
  auto* column = new QVBoxLayout(this);
  // The picker pads its own sides.
  column->setContentsMargins(0, 16, 0, 16);
  rebuild();
}

void ViewfinderLensSheet::selectProjection(bool fisheye) {
  if (fisheye == fisheye_) return;
  // The picker's text entry closes before the picker is made again.
  if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  fisheye_ = fisheye;
  rebuild();
  if (params_.onProjection) params_.onProjection(fisheye);
}

void ViewfinderLensSheet::rebuild() {
  if (picker_ != nullptr) {
    // The toggle that asked for the rebuild is inside the old picker: it goes
    // once its event has ended.
    layout()->removeWidget(picker_);
    picker_->hide();
    picker_->deleteLater();
  }
  toggle_ = new ProjectionToggle(fisheye_, [this](bool fisheye) { selectProjection(fisheye); }, this);
  picker_ = new FocalLengthPicker(
      {.valueMm = focalLengthMm_,
       .enabled = !fisheye_,
       .header = toggle_,
       .minimumMm = kMinimumMm,
       .maximumMm = kMaximumMm,
       .sensorHeightMm = params_.sensorHeightMm,
       .sensorWidthMm = params_.sensorWidthMm,
       .onChanged =
           [this](double mm) {
             // Kept for the next rebuild, which starts the picker from it.
             focalLengthMm_ = mm;
             if (params_.onFocalLength) params_.onFocalLength(mm);
           },
       .onDone = params_.onDone},
      this);
  layout()->addWidget(picker_);
}

}  // namespace orvane::viewfinder
