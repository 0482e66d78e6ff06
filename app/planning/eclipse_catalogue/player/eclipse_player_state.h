#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"
#include "planning/eclipse_catalogue/player/eclipse_player_services.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

// What a player replays: one catalogue entry with its circumstances at the
// planning place (the lunar ones, else the solar summary, else neither).
struct EclipsePlayerInput {
  planning::EclipseEntry entry;
  std::optional<LocalSolarEclipseSummary> solar;
  std::optional<LunarLocalCircumstances> lunar;
};

// The key a player is made under: the entry's peak, "_", the latitude and
// "_", the longitude with 3 decimals; a new key means a new player.
std::string eclipsePlayerKey(const planning::EclipseEntry& entry, double latitude, double longitude);

// The replay duration from first to last contact.
inline constexpr std::chrono::milliseconds kEclipseReplayDuration{18000};
// A planning-time change smaller than this share of the eclipse's span is the
// player's own echo and is not followed.
inline constexpr double kPlayerFollowDeadBand = 0.0005;
// The sky view's zoom range.
inline constexpr double kPlayerMinZoom = 0.5;
inline constexpr double kPlayerMaxZoom = 6.0;

// The eclipse player's state: the sampled frames and windows, the terrain
// horizon, the 18-second replay and the sky view's zoom, linked both ways to
// the planning time. The card and the full-screen page share one state, so a
// replay continues across them. Used on the UI thread.
class EclipsePlayerState {
 public:
  // Starts: zoom 1, the replay stopped at 0, the planning clock followed when
  // the planning context exists, the frames computed and the horizon asked for.
  EclipsePlayerState(EclipsePlayerInput input, EclipsePlayerServices services);
  ~EclipsePlayerState();
  EclipsePlayerState(const EclipsePlayerState&) = delete;
  EclipsePlayerState& operator=(const EclipsePlayerState&) = delete;

  // A new input: with another peak, rewinds, resets the zoom and the
  // horizon, recomputes the frames and asks for the horizon again.
  void setInput(EclipsePlayerInput input);
  const EclipsePlayerInput& input() const { return input_; }

  // Called after every change the views show (every replay tick included).
  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }

  const EclipsePlayerGeometry& geometry() const { return geometry_; }
  // Counts the changes of the frames and the horizon, so that views know
  // when the painted data changed under the same objects.
  std::uint64_t generation() const { return generation_; }
  const std::vector<double>& horizon() const { return horizon_; }
  bool horizonLoaded() const { return horizonLoaded_; }
  // Whether the flat-horizon note shows: loading has finished and every
  // horizon value is 0 (an empty horizon counts).
  bool terrainUnavailable() const;

  // The replay's position, 0 to 1.
  double position() const { return animation_->value(); }
  bool playing() const { return animation_->isAnimating(); }
  platform::ui::Animation& animation() { return *animation_; }
  platform::ValueNotifier<double>& zoom() { return *zoom_; }

  // The instant at a position: start + round(span × p) ms, or the entry's
  // peak (UTC) without a span.
  base::DateTime playerTimeAt(double position) const;
  // Runs the replay from where it stands (from 0 when at the end), or stops it.
  void togglePlayback();
  // Stops the replay at the position clamped to 0..1 (a slider drag).
  void scrubTo(double position);
  // scrubTo, then sets the planning time there once, with feedback (the
  // slider's release).
  void finishScrub(double position);
  // Sets the planning time to the position's instant, with feedback.
  void applyPlayerTime();

  // Sets the zoom clamped to 0.5..6.
  void setZoom(double zoom);

 private:
  void onAnimationTick();
  void followPlanningTime();
  void recompute();
  QCoro::Task<> loadPlayerHorizon();
  void notifyRebuild();
  std::pair<double, double> observer() const;

  EclipsePlayerInput input_;
  EclipsePlayerServices services_;
  platform::ListenerList<> listeners_;
  std::uint64_t generation_ = 0;
  EclipsePlayerGeometry geometry_;
  std::vector<double> horizon_;
  bool horizonLoaded_ = false;
  std::unique_ptr<platform::ui::Animation> animation_;
  std::unique_ptr<platform::ValueNotifier<double>> zoom_;
  platform::ListenerHandle animationListener_;
  platform::ListenerHandle clockListener_;
  // Expires with the state: a horizon answer arriving after it is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
