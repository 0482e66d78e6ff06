#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state/background_activity.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {

// A progress report that shows only when its step still runs 300 ms later.
struct DelayedLoadProgress {
  bool fired = false;
  platform::ListenerHandle timer;
};

// A page's scene loads in the background-work centre: one activity per load,
// id "viewfinder:<page number>:<load generation>", group viewfinder,
// foreground, titled "VR". UI thread.
class ViewfinderLoadProgress {
 public:
  ViewfinderLoadProgress(SceneLoadHost& host, common::BackgroundWorkCentre& centre);
  ~ViewfinderLoadProgress();
  ViewfinderLoadProgress(const ViewfinderLoadProgress&) = delete;
  ViewfinderLoadProgress& operator=(const ViewfinderLoadProgress&) = delete;

  // The id of a load's activity; the page remembers every id it handed out.
  std::string viewfinderActivityId(std::int64_t load);
  // Loads show as activities: the page is open, not sky only, and its
  // background is the synthetic terrain or usable 3D tiles.
  bool loadTracksActivity() const;
  // Updates the current load's activity, or starts it: the progress clamped
  // to 0..1, or none with `clearProgress`.
  // `onCancel` becomes the activity's cancel action.
  void reportViewfinderProgress(const std::string& text, std::optional<double> progress = std::nullopt,
                                bool clearProgress = false, std::function<void()> onCancel = {});
  // Starts the activity of `load` with its first text.
  void startViewfinderActivity(std::int64_t load, const std::string& text);
  // The current load failed: `label` ("Terrain unavailable" when none)
  // with the error kept.
  void failLoadActivity(const std::string& error, std::optional<std::string> label = std::nullopt);
  // The current load ended, with `message` when given.
  void completeViewfinderActivity(std::optional<std::string> message);
  // Whether the current load's activity still runs in the registry.
  bool activityRunning();
  // Every activity the page handed out is canceled with `message` and forgotten.
  void cancelAll(const std::string& message);
  // Reports `text` only when the same load and content run still hold 300 ms
  // from now; the handle says whether it did.
  std::shared_ptr<DelayedLoadProgress> reportViewfinderProgressLater(const std::string& text,
                                                                     std::optional<double> progress = std::nullopt,
                                                                     std::function<void()> onCancel = {});

  const common::BackgroundWorkScope& scope() const { return scope_; }

 private:
  SceneLoadHost& host_;
  common::BackgroundWorkCentre& centre_;
  common::BackgroundWorkScope scope_;
  // Lets delayed reports that fire after the page went do nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A loader's warning for the page's list of recent lines (at most 12, oldest
// first) and the console ("[viewfinder] " + text); a text already listed is
// not repeated.
void addViewfinderLogLine(SceneLoadHost& host, const std::string& text);

}  // namespace orvane::viewfinder
