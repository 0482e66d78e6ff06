/*
 * Holds the Sun page's data and ties it to the planning clock, the place, the time window and the
 * fetches. The constructor subscribes to those sources and starts the summary fetch; later events
 * either recompute the Sun's position or start a detached coroutine. After its co_await a
 * coroutine first checks that the state still exists, then writes through change(), which rebuilds
 * the page. Failures and cached answers end in the issue log.
 */
#include "weather/sun_imagery/live_sun_page_state.h"

#include <QWidget>
#include <utility>

#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/net/network_time.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "platform/core/async.h"
#include "weather/sun_imagery/goes_xray_source.h"
#include "weather/sun_imagery/solar_activity_source.h"
#include "weather/sun_imagery/sun_frame_image.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {

// `context` is kept as a plain pointer in the message callbacks, so the widget must outlive their
// use.
LiveSunPageServices defaultLiveSunPageServices(std::vector<SunImageryChannel> channels, const QWidget* context) {
  // The clock and listener callbacks check for the home screen state before they touch the
  // planning context. latitude, longitude and height do not: callers ask planningContextExists
  // first, as recomputeSunSkyState does.
  return {
      .channels = std::move(channels),
      .planningContextExists = [] { return common::isHomeScreenStateCreated(); },
      .now = [] { return common::isHomeScreenStateCreated() ? common::syncedNow() : base::DateTime::now(); },
      .latitude = [] { return common::currentLatitude(); },
      .longitude = [] { return common::currentLongitude(); },
      .height = [] { return map::cameraGroundElevation().value_or(0.0) + map::cameraEyeElevation(); },
      .pinnedPlanningTime = []() -> std::optional<base::DateTime> {
        if (!common::isHomeScreenStateCreated()) return std::nullopt;
        return common::PlanningContext::instance().clock().pinnedTime();
      },
      .listenToPlanningClock = [](std::function<void()> listener) -> platform::ListenerHandle {
        if (!common::isHomeScreenStateCreated()) return {};
        return common::PlanningContext::instance().clock().addListener(std::move(listener));
      },
      .listenToPlanningPlace = [](std::function<void()> listener) -> platform::ListenerHandle {
        if (!common::isHomeScreenStateCreated()) return {};
        return common::PlanningContext::instance().place().addListener(std::move(listener));
      },
      .listenToClockTick = [](std::function<void()> listener) -> platform::ListenerHandle {
        if (!common::isHomeScreenStateCreated()) return {};
        return common::liveClockTick().addListener(std::move(listener));
      },
      .fetchSummary = [] { return fetchSolarSummary(); },
      .fetchRegions = [] { return fetchActiveRegions(); },
      .fetchFrameAt = [](SunImageryChannel channel, base::DateTime moment) {
        return fetchSunFrameAt(std::move(channel), moment);
      },
      .fetchFrameList = [](SunImageryChannel channel, base::Duration window) {
        return fetchSunFrameList(std::move(channel), window);
      },
      .fetchXrayFlux = [](base::Duration window) { return fetchXrayFlux(window); },
      .fetchRecentFlares = [](base::Duration window) { return fetchRecentFlares(window); },
      .preloadFrame = [](const SunFrame& frame, bool tinted, std::int64_t reloadCounter) -> QCoro::Task<void> {
        // `frame` is a reference, read here before the first suspension; code after the co_await
        // would need its own copy.
        co_await loadSunFrameImage(sunFrameImage(frame.url, tinted, reloadCounter));
      },
      .messages = [context](std::string_view key) { return common::appLocalizationsOf(context)->message(key); },
      .showShortMessage = [context](const std::string& text) {
        common::showSnackMessage(context, QString::fromStdString(text));
      },
      .setPlanningTime = [](base::DateTime time) { common::setPlanningTime(time); },
  };
}

LiveSunPageState::LiveSunPageState(std::function<bool()> isShown, std::function<void()> onChanged,
                                   LiveSunPageServices services)
    : isShown_(std::move(isShown)), onChanged_(std::move(onChanged)), services_(std::move(services)) {
  playTimer_.setInterval(kSunTimelapseTickMs);
  // The timer is a member, so the connection ends with the state and the captured `this` stays
  // valid.
  QObject::connect(&playTimer_, &QTimer::timeout, [this] { tick(); });
  windowListener_ = sunTimeWindow().addListener([this] {
    // A new window reloads only a time-lapse that is loaded or loading; it does not start one by
    // itself.
    if (isShown_() && (!frames.empty() || loadingFrames)) platform::runDetached(loadSunTimelapse());
  });
  if (services_.listenToPlanningClock) {
    clockListener_ = services_.listenToPlanningClock([this] { syncTimelapseToPlanningTime(); });
  }
  if (services_.listenToPlanningPlace) {
    placeListener_ = services_.listenToPlanningPlace([this] { recomputeSunSkyState(); });
  }
  if (services_.listenToClockTick) {
    // At most once a second: the tick may come more often than the second changes.
    tickListener_ = services_.listenToClockTick([this] {
      // sunSkySecond is empty before the first computation and then differs from any second.
      // Later, ticks at 5250 ms and 5900 ms both give second 5, so the latter is skipped.
      if (services_.now().millisecondsSinceEpoch() / 1000 != sunSkySecond) recomputeSunSkyState();
    });
  }
  // The task runs inside this call up to its first suspension, so it starts after the listeners
  // are in place.
  if (services_.fetchSummary) platform::runDetached(fetchSummary());
}

// Members go in reverse order: the listener handles first, then alive_, then the timer and the
// services their callbacks use.
LiveSunPageState::~LiveSunPageState() = default;

// at() throws std::out_of_range when channelIndex fits no channel, -1 included.
const SunImageryChannel& LiveSunPageState::channel() const { return services_.channels.at(channelIndex); }

void LiveSunPageState::change(const std::function<void()>& write) {
  // The writes come first, so the rebuild sees them together; grouping related writes in one call
  // saves rebuilds.
  write();
  if (onChanged_) onChanged_();
}

QCoro::Task<void> LiveSunPageState::fetchSummary() {
  const std::weak_ptr<int> alive = alive_;
  common::SourceResult<common::Fetched<SolarSummary>> result = co_await services_.fetchSummary();
  // Only the state's life is checked: the summary is stored even while the page is hidden, and the
  // two reports below check isShown_ themselves.
  if (alive.expired()) co_return;
  // The outcome, cache flag and time are taken out before `result` is moved into `summary`.
  const std::optional<common::FetchOutcome> outcome =
      result ? std::nullopt : std::optional<common::FetchOutcome>(result.error().outcome());
  const bool fromCache = result && result->fromCache;
  const std::optional<base::DateTime> fetchedAt = result ? result->fetchedAt : std::nullopt;
  change([&] { summary = std::move(result); });
  reportSunFetchError(outcome);
  noteCachedSunData(fromCache, fetchedAt);
}

void LiveSunPageState::refreshGongLiveFrame(bool forced) {
  const SunImageryChannel& selected = channel();
  if (selected.isGongHalpha) {
    if (!forced && liveFrame) return;
    // The new number makes fetchLiveFrame discard the answer of a request still running.
    const std::int64_t generation = ++liveFrameGeneration;
    change([&] {
      liveFrameLoading = true;
      if (forced) liveFrame.reset();
    });
    platform::runDetached(fetchLiveFrame(generation, selected));
    return;
  }
  // With neither a frame nor a load there is nothing to drop, and the page is not rebuilt.
  if (liveFrame || liveFrameLoading) {
    change([&] {
      liveFrame.reset();
      liveFrameLoading = false;
    });
  }
}

QCoro::Task<void> LiveSunPageState::fetchLiveFrame(std::int64_t generation, SunImageryChannel selected) {
  const std::weak_ptr<int> alive = alive_;
  SunFrameResult result = co_await services_.fetchFrameAt(std::move(selected), services_.now().toUtc());
  // `alive` must be tested first, since the other two conditions read members.
  if (alive.expired() || liveFrameGeneration != generation || !isShown_()) co_return;
  if (result) {
    change([&] {
      liveFrame = result->value;
      liveFrameLoading = false;
    });
    noteCachedSunData(result->fromCache, result->fetchedAt);
  } else {
    change([&] { liveFrameLoading = false; });
    reportSunFetchError(result.error().outcome());
    noteCachedSunData(false, std::nullopt);
  }
}

void LiveSunPageState::reportSunFetchError(std::optional<common::FetchOutcome> kind) {
  if (!kind || !isShown_()) return;
  issueLog.addIssueError(common::describeFetchOutcome(services_.messages, *kind));
}

void LiveSunPageState::noteCachedSunData(bool fromCache, std::optional<base::DateTime> fetchedAt) {
  if (!fromCache || !isShown_()) return;
  change([&] {
    // A known time replaces the noted one; without a time, now is noted only if nothing was. A
    // summary without fetchedAt notes 12:00, a frame saved at 09:40 changes that to 09:40, and a
    // further note without a time leaves it.
    if (fetchedAt) {
      savedDataTime = fetchedAt;
    } else if (!savedDataTime) {
      savedDataTime = services_.now();
    }
  });
  issueLog.addIssueWarning(common::describeFetchOutcome(services_.messages, common::FetchOutcome::offline));
}

void LiveSunPageState::recomputeSunSkyState(bool notify) {
  const bool context = services_.planningContextExists();
  const base::DateTime now = services_.now();
  const double latitude = context ? services_.latitude() : 0.0;
  const double longitude = context ? services_.longitude() : 0.0;
  const double height = context ? services_.height() : 0.0;
  // Height comes before latitude and longitude; as three doubles, a swapped order would still
  // compile.
  SolarSkyState state = computeSunSkyState(now, height, latitude, longitude);
  const std::int64_t second = now.millisecondsSinceEpoch() / 1000;
  // The quiet path stores the second too, or the next clock tick would compute the same second
  // again.
  if (!notify || !isShown_()) {
    sunSkyState = std::move(state);
    sunSkySecond = second;
    return;
  }
  change([&] {
    sunSkyState = std::move(state);
    sunSkySecond = second;
  });
}

}  // namespace orvane::weather
