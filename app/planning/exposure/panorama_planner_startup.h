#pragma once

#include <functional>
#include <vector>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// What the panorama planner's views start loading and listen to: the three
// shared values (the current panorama settings, the selected camera body and
// the lens focal length) and the loads that publish into them. Each load is
// started without waiting; it runs its work once per run and later starts
// return at once (the panorama settings load is one shared operation).
struct PanoramaPlannerSources {
  platform::Listenable* panoramaSettings = nullptr;
  platform::Listenable* cameraBody = nullptr;
  platform::Listenable* focalLength = nullptr;
  std::function<void()> ensurePanoramaSettingsLoaded;
  std::function<void()> loadCameraBodyPrefs;
  std::function<void()> restoreFocalLengthPref;
};

// The app-wide sources: the shared panorama settings, the selected camera
// body and the lens focal length, with their once-per-run loads.
PanoramaPlannerSources appPanoramaPlannerSources();

// The start-up and listening of one mounted panorama planner view. The view
// creates its state when it is mounted (nothing else happens then), starts
// it when it is first inserted and disposes of it when it goes away; while
// mounted, a change of any of the three values asks the view to rebuild.
class PanoramaPlannerViewState {
 public:
  explicit PanoramaPlannerViewState(std::function<void()> requestRebuild);
  virtual ~PanoramaPlannerViewState() = default;
  PanoramaPlannerViewState(const PanoramaPlannerViewState&) = delete;
  PanoramaPlannerViewState& operator=(const PanoramaPlannerViewState&) = delete;

  // Runs once, at the first insertion: starts the view's loads, then
  // registers rebuildOnChange with the panorama settings, the camera body and
  // the focal length, in that order.
  void start(const PanoramaPlannerSources& sources);
  // The listener: asks for a rebuild while the view is mounted, else nothing.
  void rebuildOnChange();
  // Removes rebuildOnChange from the three values and unmounts the state.
  void removePanoramaListeners();
  bool mounted() const { return mounted_; }

 protected:
  // Starts the loads this view needs, waiting for none.
  virtual void startLoads(const PanoramaPlannerSources& sources) = 0;

 private:
  std::function<void()> requestRebuild_;
  std::vector<platform::ListenerHandle> listeners_;
  bool started_ = false;
  bool mounted_ = true;
};

// The panorama calculator page: loads the panorama settings (the camera body
// and the focal length are loaded by the settings section it shows).
class PanoramaCalculatorPageState : public PanoramaPlannerViewState {
 public:
  using PanoramaPlannerViewState::PanoramaPlannerViewState;

 protected:
  void startLoads(const PanoramaPlannerSources& sources) override;
};

// The panorama settings section: loads the camera body, the focal length and
// the panorama settings, in that order.
class PanoramaSettingsSectionState : public PanoramaPlannerViewState {
 public:
  using PanoramaPlannerViewState::PanoramaPlannerViewState;

 protected:
  void startLoads(const PanoramaPlannerSources& sources) override;
};

}  // namespace orvane::planning
