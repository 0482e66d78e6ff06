#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/sky/viviz_shadow_on_moon.h"
#include "planning/live_moon/core/live_moon_snapshot.h"
#include "planning/live_moon/core/lunar_landmark.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// What the live Moon page computes with; a test swaps the clock, the place or
// the snapshot builder.
struct LiveMoonServices {
  // Whether the home screen has set up the planning context.
  std::function<bool()> planningContextExists;
  // Now: the synced clock once the planning context exists, else the system clock.
  std::function<base::DateTime()> now;
  // The observer: latitude, longitude (degrees) and the eye's height (metres).
  std::function<double()> latitude;
  std::function<double()> longitude;
  std::function<double()> height;
  std::function<LiveMoonSnapshot(std::int64_t time, double latitude, double longitude, double height,
                                 const LiveMoonSnapshot* previous)>
      buildSnapshot;
  // The Zuzur's shadow on the Moon of a snapshot, none when the Moon is clear of it.
  std::function<std::optional<common::VivizShadowOnMoon>(const LiveMoonSnapshot& snapshot)> vivizShadow;
};

// The planning context, the camera pin's height and buildLiveMoonSnapshot.
LiveMoonServices defaultLiveMoonServices();

// The live Moon page's state: the live snapshot kept current with the
// planning place and time, the landmark choices, and the time-lapse that
// replays the last span in 72 frames. Each change that the page shows calls
// onChanged (the page's rebuild). Used on the UI thread.
class LiveMoonPageState {
 public:
  // isShown tells whether the page is on screen. The live snapshot is built
  // before this returns.
  LiveMoonPageState(std::function<bool()> isShown, std::function<void()> onChanged,
                    LiveMoonServices services = defaultLiveMoonServices());
  ~LiveMoonPageState();
  LiveMoonPageState(const LiveMoonPageState&) = delete;
  LiveMoonPageState& operator=(const LiveMoonPageState&) = delete;

  const std::optional<LiveMoonSnapshot>& liveSnapshot() const { return live_; }
  const std::optional<LiveMoonSnapshot>& frameSnapshot() const { return frame_; }
  // The frame's snapshot while a time-lapse is loaded, else the live one;
  // built for now at (0, 0) when neither exists; null when even that fails.
  const LiveMoonSnapshot* shownSnapshot();
  // Why the last snapshot could not be built (the engine's message), none after a success.
  const std::optional<std::string>& failure() const { return failure_; }
  std::int64_t lastSecond() const { return lastSecond_; }
  // The Zuzur's shadow on the disc of a snapshot: looked up only when more
  // than 93 % of the disc is lit, kept for the snapshot's instant.
  std::optional<common::VivizShadowOnMoon> vivizShadowOf(const LiveMoonSnapshot& snapshot);

  const std::set<LunarLandmarkKind>& shownKinds() const { return shownKinds_; }
  const LunarLandmark* selectedLandmark() const { return selected_; }
  void selectLandmark(const LunarLandmark* landmark);
  // On adds the kind; off removes it and clears a selected landmark of that kind.
  void switchKind(LunarLandmarkKind kind, bool on);

  const std::vector<std::int64_t>& frames() const { return frames_; }
  std::size_t frameIndex() const { return frameIndex_; }
  bool playing() const { return playing_; }
  bool timerActive() const { return timer_.isActive(); }

  // Builds the live snapshot for now; with `rebuild` (and the page shown) the
  // shown frame is recomputed too and the page rebuilt.
  void refreshLiveMoonSnapshot(bool rebuild = true);
  // 72 frames over the span before now, from frame 0, playing.
  void startLiveMoonTimelapse();
  // Plays on from the shown frame; starts a time-lapse when none is loaded.
  void resume();
  // Stops the timer; the shown frame stays.
  void stop();
  // Drops the time-lapse: the page shows the live Moon again.
  void reset();
  // What the play/pause button does: stop while playing, else resume.
  void togglePlaying();
  // One step of the timer: the next frame, wrapping to frame 0.
  void tick();

 private:
  double latitude() const;
  double longitude() const;
  double height() const;
  std::optional<LiveMoonSnapshot> build(std::int64_t time, double latitude, double longitude, double height,
                                        const LiveMoonSnapshot* previous);
  std::optional<LiveMoonSnapshot> liveMoonFrameSnapshot(std::int64_t instant);
  void changed();

  std::function<bool()> isShown_;
  std::function<void()> onChanged_;
  LiveMoonServices services_;
  std::optional<LiveMoonSnapshot> live_;
  std::optional<LiveMoonSnapshot> fallback_;
  std::optional<std::string> failure_;
  std::optional<std::pair<std::int64_t, std::optional<common::VivizShadowOnMoon>>> shadow_;
  std::int64_t lastSecond_ = 0;
  std::set<LunarLandmarkKind> shownKinds_{LunarLandmarkKind::crater, LunarLandmarkKind::mare,
                                          LunarLandmarkKind::mountain};
  const LunarLandmark* selected_;
  std::vector<std::int64_t> frames_;
  std::size_t frameIndex_ = 0;
  std::optional<LiveMoonSnapshot> frame_;
  bool playing_ = false;
  QTimer timer_;
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle timeListener_;
  platform::ListenerHandle spanListener_;
};

// The crater "Copernicus", the page's first selection.
const LunarLandmark* copernicusLandmark();

}  // namespace orvane::planning
