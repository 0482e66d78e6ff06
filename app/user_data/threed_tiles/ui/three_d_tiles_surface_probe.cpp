/*
 * Finds the surface heights at a point by placing a hidden 3D tiles view there and waiting for its
 * report. probeThreeDTilesSurface first tries the cached results, the failure cool-down and a
 * probe in flight for the same key, then asks the singleton, which runs requests one at a time. A
 * run changes a shared request that the hidden view follows, and the view's callbacks complete the
 * run's completer. The view stays mounted after a run so that the next one can reuse it, until the
 * clean-up timer removes it.
 */
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

#include <cmath>
#include <exception>

#include "map/engines/providers/three_d_tiles_provider.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "user_data/threed_tiles/core/ground_surface_rows.h"
#include "user_data/threed_tiles/three_d_tiles_view.h"

namespace orvane::user_data {
namespace {

using common::ThreeDTilesSurfaceReport;
using Clock = std::chrono::steady_clock;

// About one centimetre of latitude: enough for rounding on the way through the page, yet it tells
// neighbouring points apart.
constexpr double kSamePointDeg = 1e-7;
constexpr std::chrono::minutes kFailureCoolDown{15};
constexpr double kEyeAboveTerrainM = 30;

// The hidden view's camera: looking down at the point from the eye.
ThreeDTilesViewConfig probeConfig(const SurfaceProbeRequest& request, const map::ThreeDTilesProvider& provider) {
  ThreeDTilesViewConfig config;
  config.latitude = request.latitude;
  config.longitude = request.longitude;
  config.height = request.eyeHeight;
  config.liftEye = 1.5;
  config.heading = 0;
  config.pitch = -60;
  config.verticalFov = 60;
  if (provider.providerId == "cesium_ion") {
    config.ionToken = provider.key;
  } else {
    config.apiKey = provider.key;
  }
  config.sunElevation = 45;
  config.lighting = kNeutralThreeDTilesLighting;
  // No skyline callback: the page is told no skyline.
  config.skyline = true;
  config.probe = true;
  return config;
}

// State shared by all callers in the process, keyed by threeDTilesProbeKey. A key present in
// inFlight marks a running probe even while its list of waiters is empty.
struct ProbeCache {
  std::map<std::string, ThreeDTilesSurfaceReport> results;
  std::map<std::string, Clock::time_point> failures;
  // The waiters of a probe in flight, answered when it ends.
  std::map<std::string, std::vector<platform::Completer<std::optional<ThreeDTilesSurfaceReport>>>> inFlight;
  std::function<Clock::time_point()> clock = [] { return Clock::now(); };
};

ProbeCache& cache() {
  static ProbeCache probes;
  return probes;
}

// Also asks for a frame, so that the wait does not depend on something else causing one.
QCoro::Task<> afterFrame() {
  platform::Completer<void> ended;
  platform::FrameScheduler::instance().addPostFrameCallback([ended] { ended.complete(); });
  platform::FrameScheduler::instance().scheduleFrame();
  co_await ended;
}

}  // namespace

SurfaceProbeView::SurfaceProbeView(platform::ValueNotifier<std::optional<SurfaceProbeRequest>>& request,
                                   std::function<void(ThreeDTilesSurfaceReport)> onSurface,
                                   std::function<void(std::string)> onError, QWidget* parent)
    : QWidget(parent), request_(request), onSurface_(std::move(onSurface)), onError_(std::move(onError)) {
  setObjectName(QStringLiteral("surface_probe_view"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The page must be laid out at a real size, yet nothing of it may show.
  setFixedSize(1, 1);
  listener_ = request_.addListener([this] { follow(); });
  follow();
}

// Brings the hidden view in line with the current request: none without a request or a provider,
// otherwise one view that is moved from point to point. It runs on every change of the request and
// once from the constructor, which picks up a request set before the view existed.
void SurfaceProbeView::follow() {
  const std::optional<SurfaceProbeRequest>& request = request_.value();
  const std::optional<map::ThreeDTilesProvider> provider = map::chooseThreeDTilesProvider();
  if (!request || !provider) {
    // Deleted later, so that a call still running inside the view can return first.
    if (view_) view_->deleteLater();
    view_ = nullptr;
    return;
  }
  ThreeDTilesViewConfig config = probeConfig(*request, *provider);
  config.onSurface = onSurface_;
  config.onError = onError_;
  if (view_) {
    view_->setConfiguration(std::move(config));
    return;
  }
  view_ = new ThreeDTilesView(std::move(config), this);
  // The child keeps its full size inside the 1 by 1 parent, which clips it to a single pixel.
  view_->setGeometry(0, 0, 240, 160);
  view_->show();
}

ThreeDTilesSurfaceProbe& ThreeDTilesSurfaceProbe::instance() {
  static ThreeDTilesSurfaceProbe probe;
  return probe;
}

ThreeDTilesSurfaceProbe::ThreeDTilesSurfaceProbe() {
  cleanUp_.setSingleShot(true);
  cleanUp_.setInterval(std::chrono::seconds(30));
  QObject::connect(&cleanUp_, &QTimer::timeout, [this] { removeEntry(); });
}

void ThreeDTilesSurfaceProbe::setTimingForTesting(std::chrono::milliseconds limit, std::chrono::milliseconds cleanUp) {
  limit_ = limit;
  cleanUp_.setInterval(cleanUp);
}

void ThreeDTilesSurfaceProbe::resetForTesting() {
  cleanUp_.stop();
  removeEntry();
  overlay_ = nullptr;
  request_.setValue(std::nullopt);
  running_.reset();
  best_.reset();
  completer_.reset();
}

void ThreeDTilesSurfaceProbe::removeEntry() {
  entry_.remove();
  entry_ = {};
}

QCoro::Task<std::optional<ThreeDTilesSurfaceReport>> ThreeDTilesSurfaceProbe::probe(platform::ui::OverlayHost* overlay,
                                                                                    SurfaceProbeRequest request) {
  // One probe at a time, in the order asked.
  if (busy_) {
    platform::Completer<void> turn;
    queue_.push_back(turn);
    co_await turn;
  }
  busy_ = true;
  QPointer<platform::ui::OverlayHost> host(overlay);
  std::optional<ThreeDTilesSurfaceReport> result;
  try {
    result = co_await run(host.data(), request);
  } catch (...) {
    platform::logLine("[g3d] surface probe failed: " + platform::describeError(std::current_exception()));
    removeEntry();
    result.reset();
  }
  busy_ = false;
  if (!queue_.empty()) {
    platform::Completer<void> next = queue_.front();
    // Taken off the queue before it is completed, since completing it may resume the waiting
    // probe.
    queue_.pop_front();
    next.complete();
  }
  co_return result;
}

QCoro::Task<std::optional<ThreeDTilesSurfaceReport>> ThreeDTilesSurfaceProbe::run(platform::ui::OverlayHost* overlay,
                                                                                  SurfaceProbeRequest request) {
  // Keeps a timer started by the previous run from removing the view in the middle of this one.
  cleanUp_.stop();
  QPointer<platform::ui::OverlayHost> host(overlay);
  // The overlay is changed outside a frame only. The wait may outlast the host, hence the check
  // that follows.
  if (platform::FrameScheduler::instance().isInFrame()) co_await afterFrame();
  if (!host) co_return std::nullopt;
  // The page reports a point once; asking it again for the point it stands
  // at needs a fresh page.
  if (request_.value() == request) removeEntry();
  platform::Completer<std::optional<ThreeDTilesSurfaceReport>> done;
  // The completer and the running request are set before the shared request changes: the change
  // reaches the view through its listener, and onSurface drops reports while either is unset.
  completer_ = done;
  running_ = request;
  best_.reset();
  request_.setValue(request);
  if (!entry_.isMounted() || overlay_ != host) {
    removeEntry();
    overlay_ = host;
    entry_ = host->insert(new SurfaceProbeView(
                              request_, [this](ThreeDTilesSurfaceReport report) { onSurface(report); },
                              [this](std::string) { onError(); }),
                          platform::ui::OverlayPlacement::aligned(Qt::AlignLeft | Qt::AlignTop));
  }
  // Wraps the completer in a task for withTimeout. It is passed as a parameter, so the coroutine's
  // own frame holds it.
  auto wait = [](platform::Completer<std::optional<ThreeDTilesSurfaceReport>> answer)
      -> QCoro::Task<std::optional<ThreeDTilesSurfaceReport>> { co_return co_await answer; };
  std::optional<ThreeDTilesSurfaceReport> result;
  try {
    result = co_await platform::withTimeout(wait(done), limit_);
  } catch (const platform::TimeoutError&) {
    // On a time-out the answer is the last matching report, which had no pin surfaces, or nothing
    // if none came.
    result = best_;
    // Ends the waiting task too.
    if (!done.isCompleted()) done.complete(best_);
  }
  completer_.reset();
  running_.reset();
  cleanUp_.start();
  co_return result;
}

// Accepts a report only for the point being probed, so a late one for the previous point is
// dropped: with 48.1 requested, 48.1000002 is 2e-7 degrees off and fails the 1e-7 limit. A
// matching report without pin surfaces is kept as the best so far while the run waits for a fuller
// one.
void ThreeDTilesSurfaceProbe::onSurface(const ThreeDTilesSurfaceReport& report) {
  if (!running_ || !completer_ || completer_->isCompleted() || !report.latitude || !report.longitude) return;
  if (std::abs(*report.latitude - running_->latitude) > kSamePointDeg ||
      std::abs(*report.longitude - running_->longitude) > kSamePointDeg) {
    return;
  }
  best_ = report;
  if (!report.pinSurfaces.empty()) completer_->complete(best_);
}

void ThreeDTilesSurfaceProbe::onError() {
  if (completer_ && !completer_->isCompleted()) completer_->complete(best_);
  // The error comes from a callback of the view that this removes, so the removal waits until that
  // callback has returned.
  platform::scheduleMicrotask([this] { removeEntry(); });
}

std::optional<ThreeDTilesSurfaceReport> cachedGroundProbe(double latitude, double longitude) {
  const auto found = cache().results.find(threeDTilesProbeKey(latitude, longitude));
  if (found == cache().results.end()) return std::nullopt;
  return found->second;
}

QCoro::Task<std::optional<ThreeDTilesSurfaceReport>> probeThreeDTilesSurface(const QWidget* context,
                                                                            double terrainElevation, double latitude,
                                                                            double longitude, bool force) {
  ProbeCache& probes = cache();
  const std::string key = threeDTilesProbeKey(latitude, longitude);
  // A cached result is returned even when force is set; force skips only the cool-down after a
  // failure.
  if (auto cached = cachedGroundProbe(latitude, longitude)) co_return cached;
  if (!force) {
    const auto failed = probes.failures.find(key);
    if (failed != probes.failures.end() && probes.clock() - failed->second < kFailureCoolDown) co_return std::nullopt;
  }
  if (const auto running = probes.inFlight.find(key); running != probes.inFlight.end()) {
    platform::Completer<std::optional<ThreeDTilesSurfaceReport>> shared;
    running->second.push_back(shared);
    co_return co_await shared;
  }
  platform::ui::OverlayHost* overlay = context ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  // Returns without recording a failure, so the next call can try at once instead of waiting out
  // the cool-down.
  if (!overlay || !map::isThreeDTilesAvailable()) co_return std::nullopt;
  // Creates the empty waiter list that marks the key as in flight. Nothing is awaited between the
  // lookup above and this line, so two callers cannot both start a probe for one key.
  probes.inFlight[key];
  std::optional<ThreeDTilesSurfaceReport> report;
  try {
    // The eye is placed above the terrain: an elevation of 100 gives an eye height of 130.
    report = co_await ThreeDTilesSurfaceProbe::instance().probe(
        overlay, {latitude, longitude, terrainElevation + kEyeAboveTerrainM});
  } catch (...) {
    platform::logLine("[g3d] ground probe failed: " + platform::describeError(std::current_exception()));
  }
  // Only a report with pin surfaces is cached. One without them starts the cool-down but is still
  // handed to this caller and the waiters.
  if (report && !report->pinSurfaces.empty()) {
    probes.results[key] = *report;
    probes.failures.erase(key);
  } else {
    probes.failures[key] = probes.clock();
  }
  // The list is moved out and the key erased before anyone is answered, because a waiter that
  // resumes may ask for the same point again and must not find a finished probe or change the list
  // being walked.
  auto waiters = std::move(probes.inFlight[key]);
  probes.inFlight.erase(key);
  for (auto& waiter : waiters) waiter.complete(report);
  co_return report;
}

void setGroundProbeClockForTesting(std::function<Clock::time_point()> clock) { cache().clock = std::move(clock); }

// Leaves the probes in flight alone, as their waiters still have to be answered, and keeps the
// clock that was set.
void clearGroundProbeCacheForTesting() {
  cache().results.clear();
  cache().failures.clear();
}

}  // namespace orvane::user_data
