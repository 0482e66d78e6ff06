/*
 * Hosts the date-time panel along the bottom of a pane and keeps three things in step: the slider
 * state, the values the panel shows and the space it takes. Panel callbacks and outside notifiers
 * lead to rebuild(), which reads the inputs afresh, starts the animations, places the panel and
 * schedules a report. Animation ticks take the shorter path through pushValues() or placePanel().
 * During a drag the offset lives in drags_, and the slider state is written only when the drag
 * ends.
 */
#include "home/shell/ui/home_date_panel_host.h"

#include <QEvent>

#include "common/widgets/controls/mouse_drag_scroll.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/date_panel_view.h"
#include "home/shell/ui/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::Motion;
namespace curves = platform::ui::curves;

constexpr Motion kLevelMotion{HomeDatePanelHost::kLevelTime, curves::easeOutCubic};
constexpr Motion kShowMotion{HomeDatePanelHost::kShowTime, curves::easeOutCubic};
constexpr Motion kHideMotion{HomeDatePanelHost::kShowTime, curves::easeInCubic};
// The body text size the text scale is measured against.
constexpr double kUnscaledFontSize = 14;

}  // namespace

HomeDatePanelHost::HomeDatePanelHost(HomeDatePanelHostSettings settings, QWidget* pane)
    : QWidget(pane),
      settings_(std::move(settings)),
      pane_(pane),
      levelRun_(kLevelMotion),
      positionRun_(kLevelMotion),
      visibility_(kShowMotion, kHideMotion) {
  setObjectName(QStringLiteral("homeDatePanelHost"));
  // Start and target both begin at the current state, so the first rebuild() finds no difference
  // and the panel opens in place without animating.
  levelFrom_ = levelTarget_ = slider().scaleStep();
  positionFrom_ = positionTarget_ = slider().sliderPosition();
  if (const auto& build = homeDatePanelViewPort.get().buildDatePanel) {
    panel_ = build(callbacks(), this);
    // Mouse drags scroll the panel's lists as a finger would.
    common::wrapMouseDragScroll(panel_);
    platform::ui::setFadeOpacity(panel_, 1);
  } else {
    platform::logLine("[home] date-time panel: not available, the pane's bottom stays free");
  }
  listening_.push_back(levelRun_.addListener([this] { pushValues(); }));
  listening_.push_back(positionRun_.addListener([this] { pushValues(); }));
  listening_.push_back(visibility_.addListener([this] { placePanel(); }));
  // The host stays visible while the panel slides out and disappears only once the hide animation
  // is dismissed. Without a panel it is never made visible.
  listening_.push_back(visibility_.addStatusListener([this](platform::ui::AnimationStatus status) {
    setVisible(panel_ != nullptr && status != platform::ui::AnimationStatus::dismissed);
  }));
  listening_.push_back(slider().addListener([this] { rebuild(); }));
  for (platform::Listenable* source : settings_.coverSources) {
    listening_.push_back(source->addListener([this] { rebuild(); }));
  }
  for (platform::ValueNotifier<bool>* flag : {settings_.tallMode, settings_.innerPageOpen}) {
    if (flag != nullptr) listening_.push_back(flag->addListener([this] { rebuild(); }));
  }
  // A child widget gets no event of its own when its parent is resized, so the pane's events are
  // watched.
  if (pane_) pane_->installEventFilter(this);
  // Settled before the first rebuild(), which would otherwise see a change of hidden state and
  // animate it.
  hidden_ = settings_.pane == WorkspacePane::map && settings_.mapBottomCovered && settings_.mapBottomCovered();
  visibility_.setValue(hidden_ ? 0 : 1);
  setVisible(panel_ != nullptr && !hidden_);
  rebuild();
  // The panel starts from its host's values even where they match its own.
  if (panel_ != nullptr) panel_->setHostValues(shown_);
}

// Cleared before the members and the child panel are destroyed, so that a callback the panel makes
// during its own teardown is dropped.
HomeDatePanelHost::~HomeDatePanelHost() { *alive_ = false; }

TimeSliderState& HomeDatePanelHost::slider() const {
  return settings_.slider != nullptr ? *settings_.slider : TimeSliderState::instance();
}

bool HomeDatePanelHost::pageShown() const { return !settings_.pageShown || settings_.pageShown(); }

DatePanelLevelInputs HomeDatePanelHost::levelInputs() const {
  const bool tall = settings_.tallMode != nullptr && settings_.tallMode->value();
  const QWidget* top = window();
  // A base font of 21 gives a text scale of 1.5.
  const double textScale = platform::ui::Theme::of(this).baseFontSize() / kUnscaledFontSize;
  return {.level = slider().scaleStep(),
          .position = slider().sliderPosition(),
          .drags = drags_,
          .innerPageOpen = settings_.innerPageOpen != nullptr && settings_.innerPageOpen->value(),
          .levelStep = datePanelLevelStep(tall, top->height(), 0, 0, textScale)};
}

DatePanelCallbacks HomeDatePanelHost::callbacks() {
  // The panel goes with this host, and its disposal ends a drag in a queued
  // call that may find the host gone.
  return whileHostAlive(alive_, {
      .stepUp = [this] { slider().stepScaleStep(1); },
      .stepDown = [this] { slider().stepScaleStep(-1); },
      .levelDragStart =
          [this] {
            drags_.levelDragActive = true;
            drags_.levelDragOffset = 0;
            rebuild();
          },
      .levelDragUpdate =
          [this](std::optional<double> delta) {
            // Deltas add up from the start of the drag, and an absent delta leaves the offset as
            // it was.
            drags_.levelDragOffset += delta.value_or(0);
            rebuild();
          },
      .levelDragEnd = [this](std::optional<double> velocity) { levelDragEnd(velocity); },
      .handleTap =
          [this] {
            slider().stepDownOnTap();
            rebuild();
          },
      .positionDragStart =
          [this] {
            drags_.positionDragActive = true;
            drags_.positionDragOffset = 0;
            rebuild();
          },
      .positionDragUpdate =
          [this](std::optional<double> delta) {
            drags_.positionDragOffset += delta.value_or(0);
            rebuild();
          },
      .positionDragEnd = [this](std::optional<double> velocity) { positionDragEnd(velocity); },
  });
}

void HomeDatePanelHost::levelDragEnd(std::optional<double> velocity) {
  const double v = velocity.value_or(0);
  // Both computed with the drag still under way.
  const DatePanelLevelInputs during = levelInputs();
  const double dragged = datePanelTargetLevel(during);
  const double base = datePanelPositionBase(during);
  // The drag is over before the slider state is written, so a rebuild set off by that write no
  // longer adds the old offset.
  drags_.levelDragActive = false;
  drags_.levelDragOffset = 0;
  // With the page not shown the drag is discarded: the slider state keeps its value and the panel
  // animates back to it.
  if (!pageShown()) {
    rebuild();
    return;
  }
  // The small margin absorbs rounding: a dragged level of 2.0000005 still counts as within 0 to 2,
  // while 2.1 does not.
  const bool inFreeRange = slider().stepProfile().continuousRange && dragged >= -0.000001 && dragged <= 2.000001;
  const double settled = slider().settleScaleStep(dragged, v);
  // The slider position is read after settling, and it is written only when the level drag yields
  // a new one.
  if (const std::optional<double> position =
          datePanelPositionAfterLevelDrag(inFreeRange, settled, base, slider().sliderPosition(), v)) {
    slider().setTimeSliderPosition(*position);
  }
  rebuild();
}

void HomeDatePanelHost::positionDragEnd(std::optional<double> velocity) {
  // Taken while the drag is still active, for the same reason as in levelDragEnd().
  const double dragged = datePanelTargetPosition(levelInputs());
  drags_.positionDragActive = false;
  drags_.positionDragOffset = 0;
  if (pageShown()) slider().setTimeSliderPosition(datePanelPositionAfterDrag(dragged, velocity.value_or(0)));
  rebuild();
}

void HomeDatePanelHost::rebuild() {
  const bool hidden =
      settings_.pane == WorkspacePane::map && settings_.mapBottomCovered && settings_.mapBottomCovered();
  // The animation is started only on a change, so the many other causes of a rebuild do not
  // restart it.
  if (hidden != hidden_) {
    hidden_ = hidden;
    if (panel_ != nullptr && !hidden_) setVisible(true);
    if (hidden_) {
      visibility_.reverse();
    } else {
      visibility_.forward();
    }
  }
  // Targets come first, because new values can change the panel's height, which the placement then
  // measures.
  animateTowardTargets();
  placeInPane();
  scheduleBottomSpaceReport();
}

void HomeDatePanelHost::animateTowardTargets() {
  const DatePanelLevelInputs inputs = levelInputs();
  const double level = datePanelTargetLevel(inputs);
  const double position = datePanelTargetPosition(inputs);
  if (drags_.levelDragActive) {
    // Start and target are the same, so the panel follows the finger exactly. The target also
    // remembers the last dragged level, so the release animates from there to the settled one.
    levelFrom_ = levelTarget_ = level;
    levelRun_.setValue(1);
  } else if (level != levelTarget_) {
    // Starts from what is on screen, not from the old target, so a change in mid-animation does
    // not jump. Both ends are set before the run returns to 0, since that may already push values.
    // From 4 to 2, a run value of 0.5 shows level 3.
    levelFrom_ = shown_.level;
    levelTarget_ = level;
    levelRun_.setValue(0);
    levelRun_.forward();
  }
  if (drags_.positionDragActive) {
    positionFrom_ = positionTarget_ = position;
    positionRun_.setValue(1);
  } else if (position != positionTarget_) {
    positionFrom_ = shown_.position;
    positionTarget_ = position;
    positionRun_.setValue(0);
    positionRun_.forward();
  }
  // The arrow can change without either animation moving, so the values are pushed here as well.
  pushValues();
}

void HomeDatePanelHost::pushValues() {
  const DatePanelValues values{
      .level = platform::ui::Animation::lerp(levelFrom_, levelTarget_, levelRun_.value()),
      .position = platform::ui::Animation::lerp(positionFrom_, positionTarget_, positionRun_.value()),
      .arrowState = datePanelArrowState(slider().scaleStep()),
  };
  // Stops repeated work when nothing visible changed, as when both runs tick with equal results.
  if (values == shown_) return;
  shown_ = values;
  if (panel_ != nullptr) {
    panel_->setHostValues(shown_);
    placeInPane();
  }
}

bool HomeDatePanelHost::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    placeInPane();
    scheduleBottomSpaceReport();
  }
  return QWidget::event(event);
}

bool HomeDatePanelHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pane_ && event->type() == QEvent::Resize) {
    placeInPane();
    scheduleBottomSpaceReport();
  }
  return QWidget::eventFilter(watched, event);
}

void HomeDatePanelHost::placeInPane() {
  if (!pane_) return;
  const DatePanelSpan span = datePanelSpan(pane_->width());
  const int height = panel_ != nullptr ? panel_->heightForWidth(static_cast<int>(span.width)) : 0;
  // A negative height means the panel has no height-for-width, so its size hint is used instead.
  const int panelHeight = panel_ != nullptr && height < 0 ? panel_->sizeHint().height() : height;
  // The bottom edge stays on the pane's: a panel 200 high in a pane 800 high is placed at 600.
  setGeometry(0, pane_->height() - panelHeight, pane_->width(), panelHeight);
  raise();
  placePanel();
}

void HomeDatePanelHost::placePanel() {
  if (panel_ == nullptr || !pane_) return;
  const DatePanelSpan span = datePanelSpan(width());
  // At 0.25 shown, a panel 200 high sits 150 below its resting place at a quarter of full opacity.
  const double shown = visibility_.value();
  // The incoming panel rises from one full height below while it fades in.
  panel_->setGeometry(static_cast<int>(span.left), static_cast<int>((1 - shown) * height()),
                      static_cast<int>(span.width), height());
  platform::ui::setFadeOpacity(panel_, shown);
}

void HomeDatePanelHost::scheduleBottomSpaceReport() {
  if (reportScheduled_) return;
  // Further requests before the callback runs join this one, so a burst of rebuilds gives one
  // report with the final sizes.
  reportScheduled_ = true;
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)] {
    // The callback can outlive the host, so this test must come before any member is touched.
    if (alive.expired()) return;
    reportScheduled_ = false;
    // Nothing is recorded here, so the next report made with the page shown still sees the
    // difference.
    if (!pageShown()) return;
    // Hiding counts as 0 at once, while the panel is still sliding out.
    const double space = hidden_ || panel_ == nullptr ? 0 : height();
    const QSizeF size = panel_ != nullptr ? QSizeF(panel_->size()) : QSizeF();
    // The recorded space starts at -1, which no real space equals, so the first report always goes
    // out.
    if (space == bottomSpace_ && size == reportedSize_) return;
    bottomSpace_ = space;
    reportedSize_ = size;
    if (settings_.bottomSpaceChanged) settings_.bottomSpaceChanged(space, size);
  });
  frames.scheduleFrame();
}

}  // namespace orvane::home
