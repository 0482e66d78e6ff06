#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "user_data/threed_tiles/core/three_d_tiles_camera.h"
#include "user_data/threed_tiles/core/three_d_tiles_lighting.h"

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::user_data {

// The script link to one loaded 3D tiles page. It sends at most one script at
// a time and keeps at most one pending script of each kind (observer, camera,
// lighting), so a burst of updates, such as a drag, reaches the page as its
// newest values only. Used on the UI loop.
class ThreeDTilesViewBridge : public std::enable_shared_from_this<ThreeDTilesViewBridge> {
 public:
  explicit ThreeDTilesViewBridge(std::weak_ptr<platform::web::WebPageHost> page);

  // Moves the observer (heights already ellipsoidal, lift normalised), then
  // sets the camera. Ignored once disposed.
  void setObserver(const ThreeDTilesObserver& observer, const ThreeDTilesCamera& camera);
  // Ignored once disposed.
  void setCamera(const ThreeDTilesCamera& camera);
  // Ignored once disposed or when the sun elevation is not finite.
  void setLighting(const ThreeDTilesLighting& lighting, double sunElevationDeg);

  // Ends the link (only the first call acts): drops the pending scripts,
  // tells the page "g3dDispose()" and unloads it; failures are ignored.
  void dispose();
  bool disposed() const { return disposed_; }

  std::weak_ptr<platform::web::WebPageHost> page() const { return page_; }

 private:
  enum Slot { observerSlot, cameraSlot, lightingSlot, slotCount };
  void store(Slot slot, std::string script);
  QCoro::Task<> flush();

  std::weak_ptr<platform::web::WebPageHost> page_;
  std::optional<std::string> slots_[slotCount];
  bool flushing_ = false;
  bool disposed_ = false;
};

// Stops the page's loading and shows "about:blank" in it; failures are ignored.
QCoro::Task<> unloadThreeDTilesPage(std::shared_ptr<platform::web::WebPageHost> page);

}  // namespace orvane::user_data
