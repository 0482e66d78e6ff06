/*
 * Keeps the date-time panel at the bottom of its parent and moves it between levels. Drags, slider
 * changes and profile changes meet in rebuild(), which either jumps to the new level or starts a
 * run toward it. Every step of that run goes through pushLevel(), which hands the level to the
 * panel, places it and then queues a height report for after the frame. The shared alive_ flag
 * guards callbacks that may outlive the view.
 */
#include "home/date_time/ui/viewfinder_date_time_panel.h"

#include <QEvent>
#include <cmath>

#include "home/date_time/core/viewfinder_panel_level.h"
#include "home/date_time/page_profile_active.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/core/date_panel_targets.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"

namespace orvane::home {
namespace {

constexpr platform::ui::Motion kLevelMotion{ViewfinderDateTimePanel::kLevelTime, platform::ui::curves::easeOutCubic};
// The body text size the text scale is measured against.
constexpr double kUnscaledFontSize = 14;
// Height changes up to this are not published.
constexpr double kHeightTolerance = 1;

}  // namespace

ViewfinderDateTimePanel::ViewfinderDateTimePanel(QWidget* parent, TimeSliderState* slider)
    : QWidget(parent), slider_(slider), levelRun_(kLevelMotion) {
  setObjectName(QStringLiteral("viewfinderDateTimePanel"));
  // Both ends start at the current target with the run complete, so the first showing does not
  // animate.
  levelFrom_ = levelTarget_ = targetLevel();
  levelRun_.setValue(1);
  // Calls from the panel's queued work may come after this view went.
  DatePanelCallbacks callbacks = whileHostAlive(alive_, {
      .stepUp = [this] { this->slider().stepScaleStep(1); },
      .stepDown = [this] { this->slider().stepScaleStep(-1); },
      .levelDragStart = [this] { dragStart(); },
      .levelDragUpdate = [this](std::optional<double> delta) { dragUpdate(delta); },
      .levelDragEnd = [this](std::optional<double> velocity) { dragEnd(velocity); },
      .handleTap = [this] { this->slider().stepDownOnTap(); },
  });
  // The feature tour points at the home page's panel, not this one.
  panel_ = new DateTimePanel(std::move(callbacks), this, slider_, false);
  // Listeners are added only once panel_ exists, because pushLevel() dereferences it.
  listening_.push_back(levelRun_.addListener([this] { pushLevel(); }));
  listening_.push_back(this->slider().addListener([this] { rebuild(); }));
  listening_.push_back(pageProfileActive().addListener([this] { rebuild(); }));
  if (parent != nullptr) parent->installEventFilter(this);
  rebuild();
}

// Clearing the flag stops a height report still queued, which could otherwise overwrite the 0
// published here.
ViewfinderDateTimePanel::~ViewfinderDateTimePanel() {
  *alive_ = false;
  viewfinder::viewfinderPanelHeight().setValue(0);
}

TimeSliderState& ViewfinderDateTimePanel::slider() const {
  return slider_ != nullptr ? *slider_ : TimeSliderState::instance();
}

double ViewfinderDateTimePanel::levelUnit() const {
  if (!pageProfileActive().value()) return kViewfinderLevelUnit;
  const QWidget* top = window();
  // A base font of 21 gives a text scale of 21 / 14 = 1.5.
  const double textScale = platform::ui::Theme::of(this).baseFontSize() / kUnscaledFontSize;
  return datePanelLevelStep(true, top->height(), 0, 0, textScale);
}

double ViewfinderDateTimePanel::targetLevel() const {
  return viewfinderTargetLevel(slider().scaleStep(), dragging_, dragOffset_, levelUnit());
}

// Halfway through a run from 2 to 4 this gives 3.
double ViewfinderDateTimePanel::shownLevel() const {
  return platform::ui::Animation::lerp(levelFrom_, levelTarget_, levelRun_.value());
}

void ViewfinderDateTimePanel::dragStart() {
  dragging_ = true;
  dragOffset_ = 0;
  rebuild();
}

void ViewfinderDateTimePanel::dragUpdate(std::optional<double> delta) {
  dragOffset_ += delta.value_or(0);
  rebuild();
}

void ViewfinderDateTimePanel::dragEnd(std::optional<double> velocity) {
  // Read before the drag state is cleared, since targetLevel() depends on dragging_ and
  // dragOffset_.
  const double dragged = targetLevel();
  dragging_ = false;
  dragOffset_ = 0;
  // Settled first, so that the level runs from where the drag left it
  // straight to the stop.
  slider().settleScaleStep(dragged, velocity.value_or(0));
  rebuild();
}

void ViewfinderDateTimePanel::rebuild() {
  const double target = targetLevel();
  if (dragging_) {
    // The panel follows the finger at once.
    levelRun_.stop();
    levelFrom_ = levelTarget_ = target;
    levelRun_.setValue(1);
  } else if (target != levelTarget_) {
    // The order matters: shownLevel() still needs the old target. A run from 2 to 4 caught halfway
    // and sent to 1 restarts from 3, without a jump. An unchanged target leaves a current run
    // alone.
    levelFrom_ = shownLevel();
    levelTarget_ = target;
    levelRun_.setValue(0);
    levelRun_.forward();
  }
  pushLevel();
}

void ViewfinderDateTimePanel::pushLevel() {
  panel_->setHostValues({.level = shownLevel(), .position = 0, .arrowState = datePanelArrowState(slider().scaleStep())});
  // Placed after the level is set, because the panel is asked for its height again here.
  placeInParent();
  scheduleHeightReport();
}

void ViewfinderDateTimePanel::placeInParent() {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  // A parent 1000 px wide gives a 640 px panel at left 180; one of 400 px gives a panel of 400 px
  // at left 0.
  const int width = std::min(kMaxWidth, parent->width());
  const int height = panel_->heightForWidth(width);
  setGeometry((parent->width() - width) / 2, parent->height() - height, width, height);
  panel_->setGeometry(0, 0, width, height);
}

bool ViewfinderDateTimePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) placeInParent();
  return QWidget::eventFilter(watched, event);
}

void ViewfinderDateTimePanel::scheduleHeightReport() {
  // Several level changes before the callback share one report, which reads the height the panel
  // has by then.
  if (reportScheduled_) return;
  reportScheduled_ = true;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)] {
    // Another holder of the pointer could keep it from expiring, so the flag's value is checked as
    // well.
    if (alive.expired() || !*alive.lock()) return;
    reportScheduled_ = false;
    const double height = panel_->height();
    if (panel_->width() <= 0 || height <= 0) return;
    platform::ValueNotifier<double>& published = viewfinder::viewfinderPanelHeight();
    // With 200 published, a height of 201 is held back and 202 goes out.
    if (std::abs(height - published.value()) > kHeightTolerance) published.setValue(height);
  });
  frames.scheduleFrame();
}

}  // namespace orvane::home
