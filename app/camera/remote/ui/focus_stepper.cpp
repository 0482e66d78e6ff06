/*
 * Translates mouse gestures into calls on a FocusStepDrive and shows the drive's state together
 * with the camera's focus readout. A press becomes either a drag, sent on as horizontal distances,
 * or a tap, sent on as a position. Changes of the drive, the camera or the display units all lead
 * to refresh, which repaints only if the painter reports a difference.
 */
#include "camera/remote/ui/focus_stepper.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

FocusStepper::FocusStepper(CameraConnectionManager& manager, QWidget* parent) : QWidget(parent), manager_(manager) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setCursor(Qt::SizeHorCursor);
  // The drive must be in place before the listeners and the first refresh, because refresh reads
  // its state. The hooks are given by position: redraw, report an error, tell whether the strip is
  // visible.
  drive_ = std::make_unique<FocusStepDrive>(
      manager_, FocusStepDrive::Hooks{[this] { refresh(); },
                                      [this](std::exception_ptr error) {
                                        const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
                                        common::widgets::showErrorSnackBar(
                                            this, QString::fromStdString(texts.ridizuErrorActionFailed()), error);
                                      },
                                      [this] { return isVisible(); }});
  cameraListener_ = manager_.addListener([this] { refresh(); });
  unitsListener_ = common::DisplaySettings::instance().addListener([this] { refresh(); });
  refresh();
}

FocusStepper::~FocusStepper() = default;

std::optional<FocusReadout> FocusStepper::readout() const {
  const std::shared_ptr<CameraDriver>& driver = manager_.driver();
  if (!driver) return std::nullopt;
  const CameraStatus& status = driver->latestStatus();
  const bool us = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us;
  return focusReadout(status.focusDistance, status.focusPosition, us);
}

// Without a readout the painter gets empty texts. The accent is read afresh each time, so a new
// theme colour arrives with the next refresh.
void FocusStepper::refresh() {
  const FocusStepperState& state = drive_->state();
  const std::optional<FocusReadout> shown = readout();
  FocusStripPainter::Fields fields{state.phase,
                                   state.direction,
                                   shown ? shown->text : std::string(),
                                   shown ? shown->unit : std::string(),
                                   platform::ui::Theme::of(this).colors().accent,
                                   state.unavailable};
  if (painter_.update(std::move(fields))) update();
}

void FocusStepper::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The half-pixel inset centres a one-pixel outline on whole pixels: a strip of 240 by 42 is
  // painted from 0.5 to 239.5 and from 0.5 to 41.5.
  painter_.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void FocusStepper::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A set pressX_ also marks that a left press is in progress; the other handlers ignore the mouse
  // without it.
  pressX_ = event->position().x();
  lastX_ = *pressX_;
  dragging_ = false;
  event->accept();
}

void FocusStepper::mouseMoveEvent(QMouseEvent* event) {
  if (!pressX_) return;
  const double x = event->position().x();
  // lastX_ stays at the press until the drag starts, so the first update includes the distance
  // covered so far. With a start distance of 10 and a press at 100, a move to 106 does nothing,
  // one to 112 sends 12, and one to 115 sends 3.
  if (!dragging_ && std::abs(x - *pressX_) < QApplication::startDragDistance()) return;
  dragging_ = true;
  drive_->dragUpdate(x - lastX_);
  lastX_ = x;
  event->accept();
}

void FocusStepper::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressX_ || event->button() != Qt::LeftButton) return;
  if (dragging_) {
    endDrag();
  } else {
    // Cleared before the tap, so that a tap which hides the strip does not also end a drag.
    pressX_.reset();
    drive_->tap(event->position().x(), width() > 0 ? std::optional<double>(width()) : std::nullopt);
  }
  event->accept();
}

void FocusStepper::hideEvent(QHideEvent* event) {
  // A drag that loses its strip counts as cancelled.
  if (pressX_) endDrag();
  QWidget::hideEvent(event);
}

// The gesture is cleared before the drive is told, so hiding the strip from within dragEnd cannot
// end it twice.
void FocusStepper::endDrag() {
  pressX_.reset();
  dragging_ = false;
  drive_->dragEnd();
}

}  // namespace orvane::camera
