/*
 * Shows the camera's focal length with its angle of view and orientation, and lets the user change
 * them. The shared home map camera state is the source of truth: refresh() reads it, recomputes
 * the caption and hands the picker fresh parameters. A pick goes back into that state, whose
 * listeners call refresh() again, so the widgets follow their own edits and outside changes by the
 * same path. The selected camera body feeds in too, because the angles depend on its sensor size.
 */
#include "map/selection/ui/camera/lens_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/focal_length_entry_forms.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/ui/camera_orientation_toggle.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"

namespace orvane::map {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A body with a missing or non-positive dimension is treated like no body at all, so the angle
// calculations get the fallback sensor instead of a zero size.
common::CameraSensor currentSensor() {
  const auto& body = common::selectedCameraNotifier().value();
  return body && body->widthMm > 0 && body->heightMm > 0 ? *body : common::fallbackCameraBody();
}

// The sensor across the frame as held: width and height swapped in portrait.
std::pair<double, double> heldSensor(bool portrait) {
  const common::CameraSensor sensor = currentSensor();
  return portrait ? std::pair{sensor.heightMm, sensor.widthMm} : std::pair{sensor.widthMm, sensor.heightMm};
}

QString focalText(double mm) { return qs(common::formatNumberTrimmed(mm)) + " mm"; }

}  // namespace

const std::vector<double>& standardFocalLengths() { return common::standardFocalLengths(); }

// The swap happens here when portrait is set: a 36 by 24 mm sensor then has 24 across and 36 up,
// so the narrower angle comes first.
std::string angleOfViewCaption(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait) {
  const double across = portrait ? sensorHeightMm : sensorWidthMm;
  const double up = portrait ? sensorWidthMm : sensorHeightMm;
  return common::formatDegrees(common::angleOfViewDegrees(focalMm, across)) + " \u00D7 " +
         common::formatDegrees(common::angleOfViewDegrees(focalMm, up));
}

LensSheet::LensSheet(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // The 35 is only a starting value; refresh() replaces the whole parameter set, including this
  // value, when the sheet is shown.
  picker_ = new common::ValuePicker<double>({.values = standardFocalLengths(), .value = 35, .labelOf = focalText}, this);
  picker_->setObjectName("lensFocalPicker");
  caption_ = new QLabel(this);
  caption_->setObjectName("lensAngleOfView");
  caption_->setAlignment(Qt::AlignHCenter);
  column->addWidget(picker_);
  column->addWidget(caption_);
  auto* row = new QHBoxLayout;
  orientationLabel_ = new QLabel(this);
  // The viewfinder turns its frame with the map's camera.
  orientation_ = new CameraOrientationToggle(
      false, [](bool portrait) { platform::runDetached(homeMapPinSettings().setCameraPortrait(portrait)); }, this);
  row->addWidget(orientationLabel_, 1);
  row->addWidget(orientation_);
  column->addLayout(row);

  auto& state = map::homeMapCameraState();
  // All three sources lead to the same full refresh, since each of them changes the caption.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &state.cameraFocalMm, &state.cameraPortrait, &common::selectedCameraNotifier()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  setMinimumWidth(320);
}

// The orientation label and the caption have no text until this first refresh. Refreshing before
// the base handler fills them in by the time the sheet appears.
void LensSheet::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void LensSheet::refresh() {
  const auto& state = map::homeMapCameraState();
  const double focal = state.cameraFocalMm.value();
  const bool portrait = state.cameraPortrait.value();
  const auto messages = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  orientationLabel_->setText(qs(messages->message("hmsel_orientation")));
  orientation_->setPortraitShown(portrait);
  const auto [across, up] = heldSensor(portrait);
  // Portrait is passed as false because heldSensor() has already swapped the sides. Passing it on
  // would swap them twice and show the landscape angles for a portrait frame.
  caption_->setText(qs(angleOfViewCaption(focal, across, up, false)));

  // Typed entry: the focal length, or one of the three angles of view.
  common::ValuePickerParams<double> params;
  params.values = standardFocalLengths();
  params.value = focal;
  params.labelOf = focalText;
  params.customUnits = common::focalLengthEntryForms(*cards, up, across);
  // The first entry form doubles as the default for typed values, so the list of forms must not be
  // empty.
  params.customFormat = params.customUnits.front().format;
  params.customParse = params.customUnits.front().parse;
  params.onChanged = [](const double& mm) {
    // Published at once, then clamped and stored.
    map::homeMapCameraState().cameraFocalMm.setValue(mm);
    setCameraFocalMm(mm);
  };
  picker_->setParams(std::move(params));
}

}  // namespace orvane::map
