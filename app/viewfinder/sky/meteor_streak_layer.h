#pragma once

#include <QPainter>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "viewfinder/sky/core/sky_view_cone.h"
#include "viewfinder/sky/core/view_projection.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {

// The meteor streaks of a viewfinder's sky. While meteors animate
// (isLiveMeteorOverlayActive) on an active page it runs a frame ticker on the
// current animation clock, hands each frame to the meteor simulation with the
// view's cone and the share of that cone the picture shows, and asks its view
// to repaint when the simulation says so; when they stop it lets the
// simulation reset once and clears the streaks, so that a page made active
// again starts with an empty sky. The visible share is worked out again only
// when the cone's key changes. UI thread.
class MeteorStreakLayer {
 public:
  // `repaint` when the streaks must be drawn again; `onFrame` after every
  // frame and when the layer starts or stops, for what shows its counters.
  explicit MeteorStreakLayer(std::function<void()> repaint, std::function<void()> onFrame = {});
  // A layer that goes while meteors run resets the simulation.
  ~MeteorStreakLayer();
  MeteorStreakLayer(const MeteorStreakLayer&) = delete;
  MeteorStreakLayer& operator=(const MeteorStreakLayer&) = delete;

  // The view the streaks are drawn in.
  void setView(const ViewProjection& projection);
  // Whether the page that shows the streaks is active; an inactive page
  // runs no simulation.
  void setActive(bool active);

  // Draws the streaks of the last frame; call between the sky and the scene
  // so that the terrain stands in front of them.
  void paint(QPainter& painter) const;

  bool running() const { return ticker_.active(); }
  const MeteorStreakFrame& frame() const { return frame_; }
  // The share of the cone inside the picture, 0.01..1.
  double visibleShare() const { return visibleShare_; }

 private:
  // Starts or stops the ticker to match the page's activity and
  // isLiveMeteorOverlayActive.
  void sync();
  void tick();
  void stop();
  void resetSimulation();
  void updateCone();

  std::function<void()> repaint_;
  std::function<void()> onFrame_;
  platform::ui::AnimationClock* clock_;
  std::optional<ViewProjection> projection_;
  bool active_ = true;
  SkyViewCone cone_;
  std::optional<SkyViewConeKey> coneKey_;
  double visibleShare_ = 1;
  MeteorStreakFrame frame_;
  platform::ui::AnimationClock::Time lastTick_{};
  platform::ListenerHandle ticker_;
  platform::ListenerHandle showerListening_;
  platform::ListenerHandle modeListening_;
  platform::ListenerHandle overlaysListening_;
};

// Draws `streaks` as seen in `projection`: each path as a trail that
// brightens towards its head, wider and brighter for a brighter magnitude,
// fading out between the end of its drawing and its removal.
void paintMeteorStreaks(QPainter& painter, const ViewProjection& projection,
                        const std::vector<DrawnMeteorStreak>& streaks);

}  // namespace orvane::viewfinder
