/*
 * Keeps the snapshots behind the live Moon page and runs its time-lapse. Place and clock listeners
 * refresh the live snapshot, while a timer steps through a list of instants and builds a snapshot
 * for each as it comes up. Every build goes through one method that turns an exception into a
 * stored failure text. shownSnapshot then chooses between the time-lapse frame, the live Moon and
 * a fallback, and the page is told to rebuild through a callback.
 */
#include "planning/live_moon/live_moon_page_state.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/network_time.h"
#include "common/sky/ports.h"
#include "map/pins/camera_height_state.h"
#include "planning/live_moon/core/live_moon_readouts.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// Only a Moon this full can stand in the Zuzur's shadow.
constexpr double kShadowLitFraction = 0.93;

// Rounds down on both sides of zero, where plain division would round towards it: -1 gives -1,
// -1000 gives -1 and -1001 gives -2. Otherwise the two seconds around the epoch would share the
// number 0.
std::int64_t wholeSeconds(std::int64_t millis) {
  return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

}  // namespace

// The table must keep a row with this name, as the search result is dereferenced unchecked. The
// pointer refers to the static table and needs no owner.
const LunarLandmark* copernicusLandmark() {
  const auto& table = lunarLandmarks();
  return &*std::find_if(table.begin(), table.end(), [](const LunarLandmark& l) { return l.name == "Copernicus"; });
}

LiveMoonServices defaultLiveMoonServices() {
  return {
      .planningContextExists = [] { return common::isHomeScreenStateCreated(); },
      .now = [] { return common::isHomeScreenStateCreated() ? common::syncedNow() : base::DateTime::now(); },
      .latitude = [] { return common::currentLatitude(); },
      .longitude = [] { return common::currentLongitude(); },
      .height = [] { return map::cameraGroundElevation().value_or(0.0) + map::cameraEyeElevation(); },
      .buildSnapshot =
          [](std::int64_t time, double latitude, double longitude, double height, const LiveMoonSnapshot* previous) {
            return buildLiveMoonSnapshot(time, latitude, longitude, height, previous);
          },
      .vivizShadow = [](const LiveMoonSnapshot& snapshot) -> std::optional<common::VivizShadowOnMoon> {
        // Both the port and the function inside it may be unset; the page then simply has no
        // shadow to draw.
        if (!common::skyCardServicesPort.filled()) return std::nullopt;
        const auto& shadowAt = common::skyCardServicesPort.get().vivizShadowOnMoonAt;
        if (!shadowAt) return std::nullopt;
        return shadowAt(base::DateTime::fromMillisecondsSinceEpoch(snapshot.time, true), snapshot.skyState.altitude,
                        snapshot.skyState.azimuth, snapshot.latitude, snapshot.longitude);
      },
  };
}

LiveMoonPageState::LiveMoonPageState(std::function<bool()> isShown, std::function<void()> onChanged,
                                     LiveMoonServices services)
    : isShown_(std::move(isShown)),
      onChanged_(std::move(onChanged)),
      services_(std::move(services)),
      selected_(copernicusLandmark()) {
  // Only the interval is set here; the timer starts with a time-lapse.
  timer_.setInterval(kTimelapseTickMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  if (services_.planningContextExists()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    placeListener_ = context.place().addListener([this] { refreshLiveMoonSnapshot(); });
    timeListener_ = context.clock().addListener([this] {
      // The clock notifies for every applied time; the Moon moves visibly only by whole seconds.
      const std::int64_t second = wholeSeconds(services_.now().millisecondsSinceEpoch());
      if (second == lastSecond_) return;
      lastSecond_ = second;
      refreshLiveMoonSnapshot();
    });
  }
  spanListener_ = common::animationSpan().addListener([this] {
    // The loaded instants belong to the old span, so a new span starts the time-lapse over, and
    // playing, even if it was paused. With no time-lapse loaded there is nothing to redo.
    if (isShown_() && !frames_.empty()) startLiveMoonTimelapse();
  });
  // Passing false keeps onChanged from being called while the owner may still be constructing this
  // object.
  refreshLiveMoonSnapshot(false);
}

LiveMoonPageState::~LiveMoonPageState() { timer_.stop(); }

// Without a planning context the observer stands at 0, 0 with height 0, and the place services are
// not called.
double LiveMoonPageState::latitude() const { return services_.planningContextExists() ? services_.latitude() : 0.0; }
double LiveMoonPageState::longitude() const {
  return services_.planningContextExists() ? services_.longitude() : 0.0;
}
double LiveMoonPageState::height() const { return services_.planningContextExists() ? services_.height() : 0.0; }

std::optional<LiveMoonSnapshot> LiveMoonPageState::build(std::int64_t time, double latitude, double longitude,
                                                         double height, const LiveMoonSnapshot* previous) {
  // The engine's searches throw on an internal failure: the page then says
  // why instead of showing numbers of another instant as current.
  try {
    std::optional<LiveMoonSnapshot> snapshot = services_.buildSnapshot(time, latitude, longitude, height, previous);
    // A success clears the reason of an earlier failure, so failure_ describes the latest attempt.
    failure_.reset();
    return snapshot;
  } catch (const std::exception& error) {
    failure_ = error.what();
    platform::logLine(std::string("live moon: snapshot failed: ") + error.what());
    return std::nullopt;
  }
}

// The pointer leads into a member and holds only until that snapshot is replaced. A frame that
// failed to build leaves frame_ empty, and the live Moon is shown in its place.
const LiveMoonSnapshot* LiveMoonPageState::shownSnapshot() {
  if (!frames_.empty() && frame_) return &*frame_;
  if (live_) return &*live_;
  // A fallback once built is kept and not brought up to date; a failed one stays empty, so the
  // next call tries again.
  if (!fallback_) {
    const std::optional<std::string> failure = failure_;
    fallback_ = build(services_.now().millisecondsSinceEpoch(), 0, 0, 0, nullptr);
    if (failure) failure_ = failure;  // the page keeps the reason of the missing live Moon
  }
  return fallback_ ? &*fallback_ : nullptr;
}

void LiveMoonPageState::refreshLiveMoonSnapshot(bool rebuild) {
  const std::int64_t t = services_.now().millisecondsSinceEpoch();
  std::optional<LiveMoonSnapshot> snapshot = build(t, latitude(), longitude(), height(), nullptr);
  // Set even after a failed build, so the clock listener does not retry within the same second.
  lastSecond_ = wholeSeconds(t);
  if (!snapshot) {
    // live_ still holds the previous snapshot; the page is rebuilt so that it can show the
    // failure.
    if (rebuild) changed();
    return;
  }
  live_ = std::move(snapshot);
  // A hidden page still gets a fresh live_; only the frame and the rebuild are skipped.
  if (!rebuild || !isShown_()) return;
  // The frame's instant stays, but the place may have changed, so its snapshot is computed again.
  if (!frames_.empty()) frame_ = liveMoonFrameSnapshot(frames_[frameIndex_]);
  changed();
}

std::optional<LiveMoonSnapshot> LiveMoonPageState::liveMoonFrameSnapshot(std::int64_t instant) {
  // Before the planning context exists a frame stands where the live Moon was computed.
  const bool context = services_.planningContextExists();
  const double lat = context ? services_.latitude() : (live_ ? live_->latitude : 0.0);
  const double lng = context ? services_.longitude() : (live_ ? live_->longitude : 0.0);
  return build(instant, lat, lng, context ? services_.height() : 0.0, live_ ? &*live_ : nullptr);
}

std::optional<common::VivizShadowOnMoon> LiveMoonPageState::vivizShadowOf(const LiveMoonSnapshot& snapshot) {
  if (snapshot.litFraction <= kShadowLitFraction || !services_.vivizShadow) return std::nullopt;
  // The outer optional says whether an instant has been looked up, the inner one whether it had a
  // shadow. A lookup without a shadow is thus remembered too and not repeated on each repaint.
  if (!shadow_ || shadow_->first != snapshot.time) shadow_.emplace(snapshot.time, services_.vivizShadow(snapshot));
  return shadow_->second;
}

void LiveMoonPageState::selectLandmark(const LunarLandmark* landmark) {
  selected_ = landmark;
  changed();
}

void LiveMoonPageState::switchKind(LunarLandmarkKind kind, bool on) {
  if (on) {
    shownKinds_.insert(kind);
  } else {
    shownKinds_.erase(kind);
    // A selected landmark must not outlive its kind on the map. Switching the kind on again does
    // not bring the selection back.
    if (selected_ && selected_->kind == kind) selected_ = nullptr;
  }
  changed();
}

// Also serves as a restart: the timer is stopped first and the old frames are replaced. The frame
// list must not be empty, since its front is built at once so that the page has frame 0 before the
// first tick.
void LiveMoonPageState::startLiveMoonTimelapse() {
  std::optional<LiveMoonSnapshot> previous = live_;
  const std::int64_t t0 = services_.now().millisecondsSinceEpoch();
  if (!previous) previous = build(t0, latitude(), longitude(), height(), nullptr);
  const std::int64_t span = common::animationSpan().value().inMilliseconds();
  timer_.stop();
  frames_ = liveMoonTimelapseFrames(t0, span);
  frameIndex_ = 0;
  frame_ = build(frames_.front(), latitude(), longitude(), height(), previous ? &*previous : nullptr);
  playing_ = true;
  changed();
  timer_.start();
}

void LiveMoonPageState::resume() {
  if (frames_.empty()) {
    startLiveMoonTimelapse();
    return;
  }
  playing_ = true;
  changed();
  timer_.start();
}

void LiveMoonPageState::stop() {
  timer_.stop();
  playing_ = false;
  changed();
}

void LiveMoonPageState::reset() {
  timer_.stop();
  frames_.clear();
  frameIndex_ = 0;
  frame_.reset();
  playing_ = false;
  changed();
}

void LiveMoonPageState::togglePlaying() {
  if (playing_) stop();
  else resume();
}

void LiveMoonPageState::tick() {
  // The timer keeps running while the page is hidden, but no frame is built or skipped; play goes
  // on from the same index once it is shown.
  if (!isShown_() || frames_.empty()) return;
  // With 72 frames, index 71 is followed by (71 + 1) % 72 = 0.
  const std::size_t index = (frameIndex_ + 1) % frames_.size();
  std::optional<LiveMoonSnapshot> snapshot = liveMoonFrameSnapshot(frames_[index]);
  frameIndex_ = index;
  frame_ = std::move(snapshot);
  changed();
}

void LiveMoonPageState::changed() {
  if (onChanged_) onChanged_();
}

}  // namespace orvane::planning
