/*
 * Turns the capture state into the look and the gestures of the shutter button. Each setParams
 * call runs apply(), which picks one face, works out the ring and hands both to the inner round
 * button; in movie mode a RecordIndicator is laid over it. No timer runs here, so elapsed times
 * and countdowns advance only when the owner calls setParams again. Taps and holds are left to the
 * round button, while an event filter on it watches the same mouse events for a vertical drag and
 * cancels the press once one begins.
 */
#include "camera/remote/ui/shutter_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "camera/capture/capture_run_controller.h"
#include "camera/remote/camera_control_bar_state.h"
#include "camera/remote/core/shutter_button_texts.h"
#include "camera/remote/ui/round_capture_button.h"
#include "common/l10n/message_lookup.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kIconSize = 28;
constexpr int kExposureTextSize = 20;
constexpr int kRunTextSize = 22;
constexpr platform::ui::Motion kRecordShape{std::chrono::milliseconds(160), platform::ui::curves::easeInOut};

}  // namespace

// The mark lies over the round button, so it lets the mouse through; otherwise it would swallow
// presses at the centre. The shape value runs from 0, idle, to 1, recording. It is set directly at
// first, so a new mark appears in its final form without an animation.
RecordIndicator::RecordIndicator(bool recording, QColor colour, QWidget* parent)
    : QWidget(parent),
      recording_(recording),
      colour_(colour),
      shape_(std::make_unique<platform::ui::Animation>(kRecordShape)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(sizeHint());
  shape_->setValue(recording ? 1.0 : 0.0);
  shapeListener_ = shape_->addListener([this] { update(); });
}

// Defined here, where Animation is a complete type, as the unique_ptr needs to delete it.
RecordIndicator::~RecordIndicator() = default;

// apply() calls this on each update, so an unchanged value returns early and leaves an animation
// under way alone.
void RecordIndicator::setRecording(bool recording) {
  if (recording == recording_) return;
  recording_ = recording;
  if (recording) {
    shape_->forward();
  } else {
    shape_->reverse();
  }
}

void RecordIndicator::setColour(QColor colour) {
  colour_ = colour;
  update();
}

// Shrinks from 15 px idle to 12 px recording; halfway it is 13.5 px.
double RecordIndicator::side() const { return platform::ui::Animation::lerp(15.0, 12.0, shape_->value()); }

double RecordIndicator::cornerRadius() const { return platform::ui::Animation::lerp(8.0, 3.0, shape_->value()); }

void RecordIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  const double s = side();
  const QRectF box(QRectF(rect()).center() - QPointF(s / 2, s / 2), QSizeF(s, s));
  // The cap at half the side makes the idle mark a true circle: radius 8 on a 15 px side becomes
  // 7.5. While recording, radius 3 on 12 px gives a rounded square.
  const double radius = std::min(cornerRadius(), s / 2);
  painter.drawRoundedRect(box, radius, radius);
}

// The round button comes first because sizeHint() and apply() use it. It starts with just its tag;
// apply() fills in the rest.
ShutterButton::ShutterButton(ShutterButtonParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  round_ = new RoundCaptureButton({.tag = QStringLiteral("ridizu_shutter")}, this);
  round_->installEventFilter(this);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  record_ = new RecordIndicator(false, Qt::white, this);
  record_->hide();
  apply();
}

QSize ShutterButton::sizeHint() const { return round_->sizeHint(); }

void ShutterButton::setParams(ShutterButtonParams params) {
  params_ = std::move(params);
  apply();
}

void ShutterButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The round button is moved first, since the mark is placed from its geometry. QRect's centre
  // rounds down: a 56 px button at x 0 reports 27, and the added pixel brings it to 28, the
  // middle.
  round_->move((width() - round_->width()) / 2, (height() - round_->height()) / 2);
  record_->move(round_->geometry().center() - QPoint(record_->width() / 2, record_->height() / 2) + QPoint(1, 1));
}

void ShutterButton::apply() {
  const CaptureRunController* run = params_.run.get();
  const bool active = run != nullptr && captureRunActive(*run);
  // One time is used for the whole pass, so text and ring agree. The owner's clock comes first,
  // then the run's, then the system's in UTC.
  const base::DateTime now = params_.now ? params_.now() : run ? run->now() : base::DateTime::now().toUtc();
  // A hold may start something only while nothing runs; otherwise both hold callbacks are passed
  // on empty.
  const bool handsFree = !params_.recording && !active && !params_.timedExposureRunning;

  RoundCaptureContent content;
  record_->setVisible(false);
  // The order of the branches is their priority: a set exposure start wins over an armed movie,
  // that over an armed interval, and so on down to the plain camera icon. The countdown branch
  // asks whether a countdown exists, not whether it is above zero, so 0 is still shown.
  if (params_.exposureStart) {
    content.text = QString::fromStdString(timedExposureText(now.difference(*params_.exposureStart).inMilliseconds()));
    content.size = kExposureTextSize;
    // White stands on the stop-state fill; before the exposure runs, the hold-mode fill is the
    // accent ink, so the text takes the accent.
    content.color = params_.timedExposureRunning ? QColor(Qt::white) : platform::ui::Theme::of(this).colors().accent;
  } else if (params_.movieArmed) {
    // The content stays empty here, so the mark alone fills the circle.
    record_->setRecording(params_.recording);
    record_->setVisible(true);
    record_->raise();
  } else if (params_.intervalArmed) {
    content = {.icon = active ? "stop" : "timer", .size = kIconSize, .color = Qt::white};
  } else if (params_.recording) {
    content = {.icon = "stop", .size = kIconSize, .color = Qt::white};
  } else if (active && run->exposureStart) {
    content.text = QString::number(elapsedExposureSeconds(*run->exposureStart, now, run->schedule.exposureSeconds));
    content.size = kRunTextSize;
    content.color = Qt::white;
  } else if (const std::optional<std::int64_t> countdown = active ? captureRunCountdown(*run) : std::nullopt) {
    // Only a countdown needs the language: the button may be built before it stands in a page.
    content.text =
        QString::fromStdString(compactCountdownText(*countdown, common::appLocalizationsOf(this)->localeName()));
    content.size = kRunTextSize;
    content.color = Qt::white;
  } else {
    content = {.icon = "photo_camera", .size = kIconSize, .color = Qt::white};
  }

  std::optional<double> progress;
  if (active) {
    // A run's exposure of at least a second fills the ring by time: 7500 ms of 30 s gives 0.25.
    // The clamp covers a clock before the start or past the end, and the lower bound also keeps
    // the division from zero. Otherwise the ring shows the progress of the whole run.
    if (run->exposureStart && run->schedule.exposureSeconds >= 1) {
      const double elapsed = static_cast<double>(now.difference(*run->exposureStart).inMilliseconds());
      progress = std::clamp(elapsed / (static_cast<double>(run->schedule.exposureSeconds) * 1000.0), 0.0, 1.0);
    } else {
      progress = captureRunProgress(*run);
    }
  }

  // The whole parameter set is replaced, so the tag must be given again. An armed movie counts as
  // a stop state even before recording.
  round_->setParams({.tag = QStringLiteral("ridizu_shutter"),
                     .busy = params_.busy,
                     .stopState = params_.timedExposureRunning || params_.recording || active || params_.movieArmed,
                     .holdMode = params_.exposureStart.has_value(),
                     .onTap = params_.onTap,
                     .onHoldStart = handsFree ? params_.onHoldStart : nullptr,
                     .onHoldEnd = handsFree ? params_.onHoldEnd : nullptr,
                     .content = std::move(content),
                     .pressAnimation = params_.pressAnimation,
                     .progress = progress});
  // No drag while a timed exposure runs; one under way ends.
  if (params_.timedExposureRunning && dragOrigin_) {
    // eventFilter passes over the mouse while the exposure runs, so a release then would leave the
    // origin set and later moves would count as a drag.
    dragOrigin_.reset();
    dragging_ = false;
  }
}

// Returns the base result, false, so the round button still receives each event, after this filter
// has seen it.
bool ShutterButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched != round_ || params_.timedExposureRunning) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      dragOrigin_ = mouse->globalPosition();
      dragging_ = false;
      // Called from copies: the control bar hands over new parameters meanwhile.
      if (params_.onDragStart) std::function<void()>(params_.onDragStart)();
      break;
    }
    case QEvent::MouseMove: {
      if (!dragOrigin_) break;
      // Measured from the press in global coordinates, not from the last move: pressed at y 500
      // and now at 470, the offset is -30, so upward is negative. The slop only decides when a
      // drag begins; after that small offsets are reported too.
      const QPointF moved = static_cast<QMouseEvent*>(event)->globalPosition() - *dragOrigin_;
      if (!dragging_ && std::abs(moved.y()) > platform::ui::kMouseSlop) {
        // A vertical drag is no tap and no hold.
        dragging_ = true;
        round_->cancelPress();
      }
      if (dragging_ && params_.onDragUpdate) std::function<void(double)>(params_.onDragUpdate)(moved.y());
      break;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragOrigin_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      // The state is cleared before the callback, which may come back in through setParams.
      // onDragEnd pairs with onDragStart, so it also runs for a plain tap that never passed the
      // slop.
      dragOrigin_.reset();
      dragging_ = false;
      if (params_.onDragEnd) std::function<void()>(params_.onDragEnd)();
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The state values are a snapshot, so this must be called again when they change. The callbacks
// and the animation pointer refer to the bar itself, which must outlive the button that holds
// them; the run is kept alive by its shared pointer.
ShutterButtonParams shutterButtonParams(CameraControlBarState& bar, bool recording, bool busy,
                                        std::shared_ptr<const CaptureRunController> run) {
  return {.busy = busy,
          .recording = recording,
          .intervalArmed = bar.intervalArmed(),
          .movieArmed = bar.movieArmed(),
          .exposureStart = bar.exposureStart(),
          .timedExposureRunning = bar.timedExposureRunning(),
          .onHoldStart = [&bar] { bar.onShutterHoldStart(); },
          .onHoldEnd = [&bar] { bar.onShutterHoldEnd(); },
          .onTap = [&bar] { bar.onShutterTap(); },
          .pressAnimation = &bar.pressAnimation(),
          .run = std::move(run),
          .onDragStart = [&bar] { bar.onDragStart(); },
          .onDragUpdate = [&bar](double offset) { bar.onDragUpdate(offset); },
          .onDragEnd = [&bar] { bar.onDragEnd(); },
          .now = [&bar] { return bar.now(); }};
}

}  // namespace orvane::camera
