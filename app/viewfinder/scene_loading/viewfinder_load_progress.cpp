/*
 * Mirrors a page's scene loads into the background-work centre, where the id built from the page
 * scope and the load generation ties each report to its activity. Reports, failures and
 * completions first pass loadTracksActivity, then address the load that is current at the time of
 * the call. A delayed report remembers the load and content generations it was made for and goes
 * through the ordinary report only if both still match. The page's list of recent warnings is kept
 * here as well, through the same host.
 */
#include "viewfinder/scene_loading/viewfinder_load_progress.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/page/viewfinder_page_state.h"

namespace orvane::viewfinder {
namespace {

constexpr std::size_t kRecentLogLines = 12;
constexpr auto kDelayedProgress = std::chrono::milliseconds(300);

}  // namespace

ViewfinderLoadProgress::ViewfinderLoadProgress(SceneLoadHost& host, common::BackgroundWorkCentre& centre)
    : host_(host), centre_(centre), scope_(common::makeBackgroundWorkScope("viewfinder")) {}

ViewfinderLoadProgress::~ViewfinderLoadProgress() = default;

// The scope made in the constructor sets this page's ids apart, so equal load numbers on two pages
// do not meet, and cancelAll can reach them through it.
std::string ViewfinderLoadProgress::viewfinderActivityId(std::int64_t load) {
  return common::scopedId(scope_, std::to_string(load));
}

bool ViewfinderLoadProgress::loadTracksActivity() const {
  const ViewfinderPageState& state = host_.loadState();
  if (!state.mounted || state.skyOnly()) return false;
  return state.background == ViewfinderBackground::synthetic || host_.keepsThreeDTiles();
}

// The id comes from the load generation current now, not from the one the caller began with. A
// step that may outlive its load must compare generations before it calls this, as the delayed
// report does.
void ViewfinderLoadProgress::reportViewfinderProgress(const std::string& text, std::optional<double> progress,
                                                      bool clearProgress, std::function<void()> onCancel) {
  if (!loadTracksActivity()) return;
  const std::string id = viewfinderActivityId(host_.loadState().loadGeneration);
  // A step that counts past its total, say 1.2, shows as 1.0.
  if (progress) progress = std::clamp(*progress, 0.0, 1.0);
  if (common::isActivityRunning(centre_, id)) {
    // `clearProgress` wins over a given `progress`: the value is dropped and the activity is told
    // to clear the old one.
    common::updateActivity(centre_, id, clearProgress, text, clearProgress ? std::nullopt : progress,
                           std::move(onCancel));
    return;
  }
  common::startActivity(centre_, common::BackgroundWorkGroup::viewfinder, id,
                        common::BackgroundWorkPriority::foreground, host_.loadText(SceneLoadText::vr), text,
                        clearProgress ? std::nullopt : progress, std::move(onCancel));
}

void ViewfinderLoadProgress::startViewfinderActivity(std::int64_t load, const std::string& text) {
  if (!loadTracksActivity()) return;
  common::startActivity(centre_, common::BackgroundWorkGroup::viewfinder, viewfinderActivityId(load),
                        common::BackgroundWorkPriority::foreground, host_.loadText(SceneLoadText::vr), text);
}

void ViewfinderLoadProgress::failLoadActivity(const std::string& error, std::optional<std::string> label) {
  if (!loadTracksActivity()) return;
  common::markActivityFailed(centre_, viewfinderActivityId(host_.loadState().loadGeneration), error,
                             label ? *label : host_.loadText(SceneLoadText::terrainUnavailable));
}

void ViewfinderLoadProgress::completeViewfinderActivity(std::optional<std::string> message) {
  if (!loadTracksActivity()) return;
  common::markActivityComplete(centre_, viewfinderActivityId(host_.loadState().loadGeneration), std::move(message));
}

bool ViewfinderLoadProgress::activityRunning() {
  return common::isActivityRunning(centre_, viewfinderActivityId(host_.loadState().loadGeneration));
}

void ViewfinderLoadProgress::cancelAll(const std::string& message) { common::cancelAll(centre_, scope_, message); }

std::shared_ptr<DelayedLoadProgress> ViewfinderLoadProgress::reportViewfinderProgressLater(
    const std::string& text, std::optional<double> progress, std::function<void()> onCancel) {
  auto handle = std::make_shared<DelayedLoadProgress>();
  const ViewfinderPageState& state = host_.loadState();
  const std::int64_t load = state.loadGeneration;
  // Both generations are copied now, because `state` refers to live data that will have moved on
  // when the timer fires.
  const std::int64_t content = state.contentGeneration;
  // The handle holds its timer: once the step drops it, nothing is reported.
  std::weak_ptr<DelayedLoadProgress> weak = handle;
  // The callback holds only weak pointers: a strong one to the handle would keep it alive after
  // the step had let go of it.
  std::weak_ptr<int> alive = alive_;
  handle->timer = platform::ui::AnimationClock::current().callAfter(
      kDelayedProgress, [this, alive, weak, load, content, text, progress, onCancel = std::move(onCancel)] {
        const std::shared_ptr<DelayedLoadProgress> live = weak.lock();
        // This must come before the first use of `host_`: once `alive_` has expired, `this` is
        // gone too.
        if (!live || alive.expired()) return;
        const ViewfinderPageState& now = host_.loadState();
        if (!now.mounted || now.loadGeneration != load || now.contentGeneration != content) return;
        live->fired = true;
        reportViewfinderProgress(text, progress, false, onCancel);
      });
  return handle;
}

void addViewfinderLogLine(SceneLoadHost& host, const std::string& text) {
  const std::vector<std::string>& recent = host.loadState().modelWarnings;
  // The comparison covers only the lines still listed, so a text that has been pushed out by
  // twelve newer ones is logged again when it returns.
  if (std::find(recent.begin(), recent.end(), text) != recent.end()) return;
  platform::logLine("[viewfinder] " + text);
  host.changeLoadState([&](ViewfinderPageState& state) {
    state.modelWarnings.push_back(text);
    while (state.modelWarnings.size() > kRecentLogLines) state.modelWarnings.erase(state.modelWarnings.begin());
  });
}

}  // namespace orvane::viewfinder
