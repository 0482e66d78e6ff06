/*
 * Edits the camera's aperture and focus distance and shows the depth of field that follows from
 * them. Edits go to shared camera and exposure state, not straight to the widgets: a listener then
 * runs refresh(), which computes everything again and hands it to the picker, the focus row and
 * the detail rows. The height of the details box is driven apart from that, by an animation that
 * toggleDetails() runs forwards or backwards. openDepthOfFieldSheet() keeps the open flag in step
 * with the time the sheet is up.
 */
#include "map/selection/ui/camera/depth_of_field_sheet.h"

#include <QVBoxLayout>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "map/pins/camera_orientation.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/distance_readout_row.h"
#include "map/selection/ui/camera/camera_sheet_card.h"
#include "map/selection/ui/camera/focus_distance_row.h"
#include "map/selection/ui/lens_settings_follower.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::map {

namespace {

constexpr platform::ui::CubicCurve kEaseOutCubic{0.215, 0.61, 0.355, 1.0};

QString apertureLabel(const double& f) { return "f/" + QString::fromStdString(common::formatNumberTrimmed(f)); }

std::optional<double> parseAperture(const QString& text) {
  bool ok = false;
  QString t = text.trimmed();
  if (t.startsWith("f/", Qt::CaseInsensitive)) t = t.mid(2);
  const double value = t.toDouble(&ok);
  return ok && std::isfinite(value) && value > 0 ? std::optional(value) : std::nullopt;
}

}  // namespace

DepthOfField currentDepthOfField() {
  const auto& state = map::homeMapCameraState();
  const auto& body = common::selectedCameraNotifier().value();
  // A body counts only when both its sides are positive; otherwise the fallback body supplies the
  // circle of confusion.
  const common::CameraSensor sensor =
      body && body->widthMm > 0 && body->heightMm > 0 ? *body : common::fallbackCameraBody();
  return computeDepthOfField(state.cameraFocalMm.value(), common::exposureAperture().value(),
                             common::circleOfConfusionMm(sensor), state.cameraFocusDistanceM.value());
}

std::optional<double> cameraToSceneDistance() {
  const auto camera = cameraPinLocation().value();
  const auto scene = scenePinLocation().value();
  if (!camera || !scene) return std::nullopt;
  return common::distanceBetween(*camera, *scene);
}

DepthOfFieldSheet::DepthOfFieldSheet(QWidget* parent)
    : QWidget(parent), detailsSize_(platform::ui::Motion{kDetailsDuration, kEaseOutCubic}) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  common::ValuePickerParams<double> params;
  params.values = std::vector<double>(common::kFNumberLadder.begin(), common::kFNumberLadder.end());
  params.value = common::exposureAperture().value();
  params.labelOf = apertureLabel;
  params.customFormat = [](const double& f) { return QString::fromStdString(common::formatNumberTrimmed(f)); };
  params.customParse = parseAperture;
  params.customStep = 0.1;
  // Writes the setting only. The picker gets its value back from the setting in refresh(), so it
  // shows what the setter stored rather than what was typed.
  params.onChanged = [](const double& f) { common::setExposureApertureSnapped(f); };
  apertureLabel_ = new QLabel(this);
  column->addWidget(apertureLabel_);
  aperture_ = new common::ValuePicker<double>(std::move(params), this);
  aperture_->setObjectName("dofAperturePicker");
  column->addWidget(aperture_);

  // Starts with a default state; the refresh() at the end of the constructor fills in the real
  // one.
  focus_ = new FocusDistanceRow({}, [this] { toggleDetails(); }, this);
  column->addWidget(focus_);

  detailsBox_ = new QWidget(this);
  auto* detailsColumn = new QVBoxLayout(detailsBox_);
  detailsColumn->setContentsMargins(0, 0, 0, 0);
  details_ = new DofDetailRows(0, 0, 0, detailsBox_);
  detailsColumn->addWidget(details_);
  // The listener below sets the height only when the animation reports a change, so the closed
  // height has to be set here for the first showing.
  detailsBox_->setMaximumHeight(0);
  column->addWidget(detailsBox_);
  listeners_.push_back(detailsSize_.addListener([this] {
    // The share of the rows' natural height that the animation has reached: a hint of 120 at 0.25
    // gives 30 pixels. The hint comes from the rows and not from the box, whose own maximum is
    // what changes here.
    detailsBox_->setMaximumHeight(static_cast<int>(std::round(details_->sizeHint().height() * detailsSize_.value())));
    updateGeometry();
    if (window() != nullptr && window() != this) window()->updateGeometry();
  }));

  auto& state = map::homeMapCameraState();
  // The two pins are here for the scene distance and the tracking flag for the Scene chip. They
  // all share one handler, as refresh() reads every value anew.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &lensSettingsChanges(), &state.focusTracksScene, &cameraPinLocation(), &scenePinLocation()}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  refresh();
  setMinimumWidth(340);
}

void DepthOfFieldSheet::showEvent(QShowEvent* event) {
  apertureLabel_->setText(QString::fromStdString(common::appLocalizationsOf(this)->message("text_aperture")));
  refresh();
  QWidget::showEvent(event);
}

QSize DepthOfFieldSheet::sizeHint() const { return QWidget::sizeHint(); }

// The flag flips first, so refresh() turns the toggle in the focus row at once while the box is
// still growing or shrinking.
void DepthOfFieldSheet::toggleDetails() {
  detailsShown_ = !detailsShown_;
  detailsShown_ ? detailsSize_.forward() : detailsSize_.reverse();
  refresh();
}

// Works from a single computed result, so the Hyperfocal chip and the detail rows hold the same
// distance.
void DepthOfFieldSheet::refresh() {
  const auto& state = map::homeMapCameraState();
  const DepthOfField dof = currentDepthOfField();
  aperture_->setValue(common::exposureAperture().value());
  focus_->setState({.focusM = state.cameraFocusDistanceM.value(),
                    .hyperfocalM = dof.hyperfocalM,
                    .sceneDistanceM = cameraToSceneDistance(),
                    .tracksScene = state.focusTracksScene.value(),
                    .detailsShown = detailsShown_});
  details_->setValues(dof.nearM, dof.farM, dof.hyperfocalM);
}

// A QCoro task begins running at the call, so the flag is already set when the caller receives the
// task. Both ways out clear it, and a failure is passed on to whoever awaits.
QCoro::Task<> openDepthOfFieldSheet(const QWidget* context) {
  depthOfFieldSheetOpen().setValue(true);
  try {
    co_await showCameraSheet(context, new DepthOfFieldSheet, "home.selection.camera.dof");
  } catch (...) {
    depthOfFieldSheetOpen().setValue(false);
    throw;
  }
  depthOfFieldSheetOpen().setValue(false);
}

}  // namespace orvane::map
