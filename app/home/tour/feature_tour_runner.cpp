#include "home/tour/feature_tour_runner.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "home/page/home_page.h"
#include "home/rail/rail_collapsed.h"
#include "home/tour/feature_tour.h"
#include "home/tour/feature_anchor_registry.h"
#include "home/tour/ui/feature_tour_overlay.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::home {

namespace {

using namespace std::chrono_literals;

constexpr auto kViewSettle = 250ms;
constexpr auto kScrollDuration = 320ms;
constexpr auto kScrollSettle = 80ms;
constexpr auto kLastHighlight = 3000ms;
constexpr auto kHighlight = 600ms;

// Why a tour stopped early; logged before the run fails.
class TourStop : public std::exception {
 public:
  explicit TourStop(std::string line) : line_(std::move(line)) {}
  const char* what() const noexcept override { return line_.c_str(); }

 private:
  std::string line_;
};

// The innermost scroll area around `control`, or nullptr.
QAbstractScrollArea* scrollAreaAround(QWidget* control) {
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
  }
  return nullptr;
}

// The vertical scroll value that puts the control's top at `alignment` of the
// area's viewport height (0 top, 1 bottom), within the bar's range.
std::optional<int> scrollTarget(QAbstractScrollArea* area, QWidget* control, double alignment) {
  QScrollBar* bar = area->verticalScrollBar();
  if (!bar || bar->maximum() <= bar->minimum()) return std::nullopt;
  const int top = control->mapTo(area->viewport(), QPoint(0, 0)).y();
  const int wanted = static_cast<int>(alignment * (area->viewport()->height() - control->height()));
  return std::clamp(bar->value() + top - wanted, bar->minimum(), bar->maximum());
}

class TourStepRunner {
 public:
  TourStepRunner(std::shared_ptr<FeatureTour> run, FeatureTourPacing pacing)
      : run_(std::move(run)), pacing_(std::move(pacing)) {}

  QCoro::Task<> runAll() {
    const std::size_t count = run_->steps.size();
    for (std::size_t i = 0; i < count && !run_->cancelled; ++i) {
      const FeatureTourStep step = run_->steps[i];
      auto running = runStep(step, i + 1 == count);
      co_await running;
    }
  }

 private:
  QCoro::Task<> wait(std::chrono::milliseconds duration) {
    auto pending = pacing_.wait(duration);
    co_await pending;
  }

  QCoro::Task<> runStep(FeatureTourStep step, bool last) {
    if (step.rectProvider) {
      auto provided = step.rectProvider();
      const std::optional<QRect> rect = co_await provided;
      if (run_->cancelled || !rect) co_return;
      auto shown = highlight(*rect, last);
      co_await shown;
      co_return;
    }
    if (!step.anchorId) {
      if (step.beforeAction) {
        auto action = step.beforeAction();
        co_await action;
        if (run_->cancelled) co_return;
      }
      auto pause = wait(step.delay);
      co_await pause;
      co_return;
    }
    auto anchored = runAnchorStep(*step.anchorId, step.activate, step.delay, last);
    co_await anchored;
  }

  // Raises the tour's layer above what opened since, points at `rect` and
  // lets it be seen: 3 s on the last step, 600 ms otherwise.
  QCoro::Task<> highlight(QRect rect, bool last) {
    raiseLayer();
    run_->highlight.setValue(rect);
    platform::services::playHaptic(last ? platform::services::HapticKind::success
                                        : platform::services::HapticKind::light);
    auto shown = wait(last ? kLastHighlight : kHighlight);
    co_await shown;
  }

  QCoro::Task<> runAnchorStep(std::string id, bool activate, std::chrono::milliseconds dwell, bool last) {
    if (id.starts_with("home.rail.")) railCollapsed().setValue(false);
    auto awaited = awaitAnchor(id);
    std::optional<QRect> rect = co_await awaited;
    if (run_->cancelled) co_return;
    if (!rect) throw TourStop("Feature tour could not find anchor: " + id);
    auto scrolled = scrollIntoView(id, last ? 0.2 : 0.5);
    co_await scrolled;
    if (run_->cancelled) co_return;
    rect = featureAnchorRect(id);
    if (!rect) throw TourStop("Feature tour anchor disappeared after scrolling: " + id);
    auto shown = highlight(*rect, last);
    co_await shown;
    if (run_->cancelled || !activate) co_return;
    // The user (or the application) already did this step's tap.
    if (run_->consumedActivations.erase(id) == 0 && !activateFeatureAnchor(id)) {
      throw TourStop("Feature tour anchor has no activator: " + id);
    }
    // The pointer leaves while what the tap opened comes up.
    if (run_->highlight.value()) run_->highlight.setValue(std::nullopt);
    auto pause = wait(dwell);
    co_await pause;
  }

  QCoro::Task<std::optional<QRect>> awaitAnchor(std::string id) {
    auto waited = std::chrono::milliseconds(0);
    while (!run_->cancelled) {
      if (auto rect = featureAnchorRect(id)) co_return rect;
      if (waited >= pacing_.anchorWaitLimit) break;
      auto poll = wait(pacing_.anchorPollInterval);
      co_await poll;
      waited += pacing_.anchorPollInterval;
    }
    co_return std::nullopt;
  }

  // Scrolls the innermost scroll area around the anchor so that the control
  // sits at `alignment` of its height, eased out over 320 ms.
  QCoro::Task<> scrollIntoView(std::string id, double alignment) {
    QWidget* control = featureAnchorContext(id);
    QAbstractScrollArea* area = scrollAreaAround(control);
    if (!area) co_return;
    const std::optional<int> target = scrollTarget(area, control, alignment);
    QScrollBar* bar = area->verticalScrollBar();
    if (!target || *target == bar->value()) co_return;
    const int from = bar->value();
    QPointer<QScrollBar> guardedBar(bar);
    auto motion = std::make_shared<platform::ui::Animation>(
        platform::ui::Motion{kScrollDuration, platform::ui::curves::easeOutCubic});
    const auto listening = motion->addListener([guardedBar, from, to = *target, motion = motion.get()] {
      if (guardedBar) guardedBar->setValue(static_cast<int>(platform::ui::Animation::lerp(from, to, motion->value())));
    });
    motion->forward();
    auto scrolling = wait(kScrollDuration);
    co_await scrolling;
    motion->stop();
    // However far the animation got in that time, the control ends in place.
    if (guardedBar) guardedBar->setValue(*target);
    auto settling = wait(kScrollSettle);
    co_await settling;
  }

  // Inserts the tour's layer again at the top of the overlay, above the
  // pages, sheets and menus that opened since the tour began.
  void raiseLayer() {
    if (!run_->overlayEntry || !run_->overlayEntry->isMounted() || !run_->overlay) return;
    run_->overlayEntry = run_->overlay->replace(*run_->overlayEntry,
                                                new FeatureTourOverlay(run_, [] { cancelFeatureTour(); }),
                                                platform::ui::OverlayPlacement::fill());
  }

  std::shared_ptr<FeatureTour> run_;
  FeatureTourPacing pacing_;
};

}  // namespace

QCoro::Task<> startFeatureTour(QWidget* home, std::vector<FeatureTourStep> steps, FeatureTourPacing pacing) {
  cancelFeatureTour();
  platform::ui::OverlayHost* overlay = home ? platform::ui::OverlayHost::rootOf(home) : nullptr;
  if (!overlay || steps.empty()) co_return;
  if (!pacing.wait) pacing.wait = [](std::chrono::milliseconds duration) { return platform::delay(duration); };

  auto run = std::make_shared<FeatureTour>();
  run->steps = std::move(steps);
  run->overlay = overlay;
  run->hostContext = home;
  setCurrentFeatureTour(run);

  TourStepRunner runner(run, pacing);
  try {
    // The walk starts from the plain home map: pages above it close, the
    // rail opens and the viewfinder gives way to the map.
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(home)) {
      navigator->popUntil([](const platform::ui::Route&) { return false; });
    }
    railCollapsed().setValue(false);
    if (auto* page = dynamic_cast<HomePage*>(home)) page->setViewfinderMode(false);
    if (!run->cancelled && run->overlay) {
      run->overlayEntry = overlay->insert(new FeatureTourOverlay(run, [] { cancelFeatureTour(); }),
                                          platform::ui::OverlayPlacement::fill());
      auto settling = pacing.wait(kViewSettle);
      co_await settling;
    }
    auto all = runner.runAll();
    co_await all;
  } catch (const TourStop& stop) {
    platform::logLine(stop.what());
    failFeatureTour(*run);
  } catch (const std::exception& error) {
    if (currentFeatureTour() == run) {
      platform::logLine(std::string("Feature tour failed: ") + error.what());
      failFeatureTour(*run);
    }
  }
  stopFeatureTour(*run);
  // A newer tour may have taken the slot meanwhile; it stays.
  if (currentFeatureTour() == run) setCurrentFeatureTour(nullptr);
}

}  // namespace orvane::home
