/*
 * Keeps the zoom control and a short-lived chip in line with the camera pin's alert. The listened
 * changes lead to rebuild(), which compares the alert with the last one, shows or drops the chip,
 * configures the zoom control and lays out the row. The timer and a click on the chip both go
 * through dismissChip().
 */
#include "map/surface/pin_status_row.h"

#include "common/l10n/message_lookup.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_preferences.h"
#include "map/surface/pin_alert_chip.h"

namespace orvane::map {

PinStatusRow::PinStatusRow(HomeMapCamera& camera, MapPreference& quickZoomButtons, PinStatusRowHost host,
                           QWidget* parent)
    : QWidget(parent), camera_(camera), quickZoomButtons_(quickZoomButtons), host_(std::move(host)) {
  setObjectName(QStringLiteral("pin_status_row"));
  setAttribute(Qt::WA_TranslucentBackground);
  chipTimer_.setSingleShot(true);
  chipTimer_.setInterval(kChipDuration);
  // The timer belongs to this row: it cannot fire once the row is gone.
  connect(&chipTimer_, &QTimer::timeout, this, [this] { dismissChip(); });
  zoom_ = new MapZoomControl(camera_, host_.zoom, !quickZoomButtons_.value(), common::HomeMapPinAlert::none, this);

  const auto rebuildNow = [this] { rebuild(); };
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  listeners_.push_back(platform::listenToAll(
      {&quickZoomButtons_, &pins.cameraPinPoint, &pins.scenePinPoint,
       &camera_.cameraMoveRevisionChanges(),
       &camera_.idleRevisionChanges()},
      rebuildNow));
  for (platform::Listenable* source : host_.changes) listeners_.push_back(source->addListener(rebuildNow));
  rebuild();
}

void PinStatusRow::rebuild() {
  const common::HomeMapPinAlert alert = host_.cameraPinAlert ? host_.cameraPinAlert() : common::HomeMapPinAlert::none;
  // Only a different alert clears the dismissal: after farAway, none, farAway the chip returns for
  // a fresh two seconds, while camera moves under the same alert keep it hidden.
  if (alert != state_.shownAlert) {
    state_.shownAlert = alert;
    state_.chipDismissed = false;
    chipTimer_.stop();
  }
  const std::optional<QColor> colour = pinAlertColor(this, alert);
  const bool chipShown = alert == common::HomeMapPinAlert::farAway && colour && !state_.chipDismissed;
  // A running timer is left alone, so rebuilds on camera moves do not lengthen the two seconds.
  if (chipShown && !chipTimer_.isActive()) chipTimer_.start();
  if (!chipShown && chip_ != nullptr) {
    chip_->hide();
    // This can run inside the chip's own click handler, so deletion waits for the event loop and
    // hide() takes the chip off the screen meanwhile.
    chip_->deleteLater();
    chip_ = nullptr;
  }
  if (chipShown && chip_ == nullptr) {
    chip_ = new PinAlertChip(*colour,
                                 QString::fromStdString(
                                     common::appMessagesOf(this)->message("main_status_pin_far_from_center")),
                                 [this] { dismissChip(); }, this);
    chip_->show();
  }
  zoom_->configure(!quickZoomButtons_.value(), alert);
  layOut();
}

void PinStatusRow::dismissChip() {
  chipTimer_.stop();
  // Set before rebuild(), which would otherwise start the timer again.
  state_.chipDismissed = true;
  rebuild();
}

QSize PinStatusRow::sizeHint() const {
  const QSize control = zoom_->sizeHint();
  if (chip_ == nullptr) return control;
  const QSize chip = chip_->sizeHint();
  return {chip.width() + kGap + control.width(), std::max(chip.height(), control.height())};
}

// sizeHint() counts the chip, so chip_ must be up to date first. With the anchor at x = 400, a
// control 40 wide and a chip 140 wide, the row is 188 wide and starts at 212; the control sits at
// 148 in it, which is 360 in the parent, the same as without a chip.
void PinStatusRow::layOut() {
  const QSize size = sizeHint();
  setFixedSize(size);
  // The zoom control keeps its place; the chip grows to its left.
  if (anchor_) move(anchor_->x() - size.width(), anchor_->y() - size.height());
  zoom_->move(size.width() - zoom_->width(), size.height() - zoom_->height());
  if (chip_ != nullptr) chip_->move(0, size.height() - zoom_->height() / 2 - chip_->height() / 2);
}

void PinStatusRow::placeAt(QPoint bottomRight) {
  anchor_ = bottomRight;
  layOut();
}

}  // namespace orvane::map
