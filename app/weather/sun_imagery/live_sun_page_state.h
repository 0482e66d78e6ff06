#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "platform/core/listener_handle.h"
#include "weather/sun_imagery/core/active_regions.h"
#include "weather/sun_imagery/core/goes_xray_products.h"
#include "weather/sun_imagery/core/solar_flare.h"
#include "weather/sun_imagery/core/solar_sky_state.h"
#include "weather/sun_imagery/core/solar_summary.h"
#include "weather/sun_imagery/sun_frame_source.h"
#include "weather/sun_imagery/sun_imagery_channel.h"

namespace orvane::weather {

// What the Sun page reads and fetches with; a test swaps the clock, the
// place, the fetches or the image preloading.
struct LiveSunPageServices {
  // The page's channels, in the order of its channel picker.
  std::vector<SunImageryChannel> channels;
  // Whether the app's planning context exists.
  std::function<bool()> planningContextExists;
  // The synced clock once the planning context exists, else the device clock.
  std::function<base::DateTime()> now;
  // The planning place (degrees) and the camera's height (metres); 0 without the context.
  std::function<double()> latitude;
  std::function<double()> longitude;
  std::function<double()> height;
  // The planning clock's pinned time, none while it follows now.
  std::function<std::optional<base::DateTime>()> pinnedPlanningTime;
  // Calls the listener when the planning clock changes, for as long as the
  // handle lives; an empty handle without the planning context.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToPlanningClock;
  // The same for the planning place and for the running clock's second tick.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToPlanningPlace;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToClockTick;
  std::function<QCoro::Task<common::SourceResult<common::Fetched<SolarSummary>>>()> fetchSummary;
  std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<ActiveRegion>>>>()> fetchRegions;
  std::function<QCoro::Task<SunFrameResult>(SunImageryChannel, base::DateTime)> fetchFrameAt;
  std::function<QCoro::Task<SunFrameListResult>(SunImageryChannel, base::Duration)> fetchFrameList;
  std::function<QCoro::Task<std::vector<XrayFluxSample>>(base::Duration)> fetchXrayFlux;
  std::function<QCoro::Task<std::vector<SolarFlare>>(base::Duration)> fetchRecentFlares;
  // Loads one frame's image into the image cache as the viewer will ask for
  // it; throws when it cannot be loaded or decoded.
  std::function<QCoro::Task<void>(const SunFrame&, bool tinted, std::int64_t reloadCounter)> preloadFrame;
  // The page's localised texts.
  base::MessageLookup messages;
  // Shows a short message over the page.
  std::function<void(const std::string&)> showShortMessage;
  // Sets the app's planning time with the selection feedback.
  std::function<void(base::DateTime)> setPlanningTime;
};

// The planning context, the real fetches and the image cache, for `channels`
// and the page's localised texts (messages and snack messages go through
// `context`, the page widget).
LiveSunPageServices defaultLiveSunPageServices(std::vector<SunImageryChannel> channels, const QWidget* context);

// Frames preloaded together by a time-lapse load.
inline constexpr std::size_t kSunPreloadBatch = 6;
// One time-lapse frame every this many milliseconds.
inline constexpr int kSunTimelapseTickMs = 90;

// The state of the Sun page for as long as it is shown: the channel, the
// time-lapse, the regions and switches, the moment and live frames, the
// issue log and the Sun's geometry for now. Views read the fields; every
// write a view must see goes through change(), which rebuilds the page.
// Asynchronous continuations write nothing once a newer load (generation) has
// started, the page is hidden or the state is gone. Used on the UI thread.
class LiveSunPageState {
 public:
  // isShown tells whether the page is on screen; onChanged rebuilds it. The
  // solar summary fetch starts here.
  LiveSunPageState(std::function<bool()> isShown, std::function<void()> onChanged, LiveSunPageServices services);
  ~LiveSunPageState();
  LiveSunPageState(const LiveSunPageState&) = delete;
  LiveSunPageState& operator=(const LiveSunPageState&) = delete;

  int channelIndex = 0;
  // The solar summary once fetched.
  std::optional<common::SourceResult<common::Fetched<SolarSummary>>> summary;

  std::vector<SunFrame> frames;  // oldest first
  std::size_t frameIndex = 0;
  bool playing = false;
  bool loadingFrames = false;
  std::size_t preloadedCount = 0;
  std::size_t preloadTotal = 0;
  std::int64_t loadGeneration = 0;
  std::vector<XrayFluxSample> xrayFlux;
  std::vector<SolarFlare> windowFlares;  // class C and above
  std::optional<base::DateTime> pendingJumpTime;

  std::vector<ActiveRegion> regions;
  std::optional<common::FetchOutcome> regionsError;
  bool showSunspotRegions = true;
  bool showHalphaRegions = true;
  std::int64_t imageReloadCounter = 0;
  bool refreshing = false;

  std::optional<SunFrame> momentFrame;
  bool momentLoading = false;
  std::int64_t momentGeneration = 0;

  std::optional<SunFrame> liveFrame;
  bool liveFrameLoading = false;
  std::int64_t liveFrameGeneration = 0;

  common::IssueLog issueLog;
  std::optional<base::DateTime> savedDataTime;
  std::optional<SolarSkyState> sunSkyState;
  std::optional<std::int64_t> sunSkySecond;

  const SunImageryChannel& channel() const;
  const LiveSunPageServices& services() const { return services_; }
  bool isShown() const { return isShown_(); }
  bool playTimerActive() const { return playTimer_.isActive(); }

  // Applies the writes and rebuilds the page.
  void change(const std::function<void()>& write);

  // Fetches the newest frame of an H-alpha channel (always when forced, else
  // when none is held); any other channel drops the live frame.
  void refreshGongLiveFrame(bool forced = false);
  // An issue-log error with the kind's text; nothing without a kind or hidden.
  void reportSunFetchError(std::optional<common::FetchOutcome> kind);
  // For data from the cache: the saved-data time and an offline warning.
  void noteCachedSunData(bool fromCache, std::optional<base::DateTime> fetchedAt);
  // The Sun's geometry for now at the planning place.
  void recomputeSunSkyState(bool notify = true);

  // The time-lapse of the selected channel over sunTimeWindow: frames,
  // X-ray flux and flares, preloaded six at a time, then played.
  QCoro::Task<void> loadSunTimelapse();
  void playSunTimelapse();
  void pauseSunTimelapse();
  void clearSunTimelapse();
  // The play button: cancel while loading, pause while playing, else load or play.
  void pressPlayButton();
  void publishShownFrameTime();
  // Selects the frame nearest pendingJumpTime once frames are there.
  void jumpToPendingTime();
  // Stops on the frame nearest the planning clock's pinned time.
  void syncTimelapseToPlanningTime();
  // One playback step: the next frame, wrapping to the first.
  void tick();

  // Clears the time-lapse and shows the channel's frame nearest `moment`
  // once its image is preloaded; a newer load or closeSunMoment drops it.
  QCoro::Task<void> loadSunMomentFrame(base::DateTime moment);
  // Drops the moment frame (shown or loading) and returns to the live image.
  void closeSunMoment();

  // Fetches the active regions and reports their failures and cache notes.
  QCoro::Task<void> loadActiveRegions();
  // The refresh button and the network's return: clears the issue log, the
  // time-lapse and the Sun image folder, then fetches every image anew, the
  // summary, the live H-alpha frame and the regions. Ignored while one runs.
  QCoro::Task<void> refreshLiveSunData();
  // Shows the Sun at `moment`: sets the planning time, then the frame nearest
  // it in a time-lapse of a window that reaches back to it on an AIA channel,
  // or for moments older than the largest window the moment frame.
  void showSunAt(base::DateTime moment);
  // Handles jump requests (sunJumpRequest) from now on, and one already made
  // before the page opened, for as long as the state lives.
  void listenToJumpRequests();

 private:
  QCoro::Task<void> fetchLiveFrame(std::int64_t generation, SunImageryChannel channel);
  QCoro::Task<void> fetchSummary();
  QCoro::Task<void> takeXrayFlux(std::int64_t generation, base::Duration window);
  QCoro::Task<void> takeFlares(std::int64_t generation, base::Duration window);
  QCoro::Task<void> preloadOne(std::int64_t generation, SunFrame frame, bool tinted, std::int64_t reloadCounter);
  // Whether a time-lapse continuation of `generation` may still write; the
  // caller has checked that the state is alive.
  bool loadStillCurrent(std::int64_t generation) const { return loadGeneration == generation && isShown_(); }
  void stopPlayTimer();
  std::optional<std::size_t> nearestFrameIndex(const base::DateTime& target) const;

  std::function<bool()> isShown_;
  std::function<void()> onChanged_;
  LiveSunPageServices services_;
  QTimer playTimer_;
  // Continuations hold a weak copy to learn that the state is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  platform::ListenerHandle windowListener_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle jumpListener_;
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle tickListener_;
};

// The index of the first channel with the SDO code "0193" (AIA 193 Å), the
// channel a requested moment is shown on; -1 when there is none.
int defaultSdoChannelIndex(const std::vector<SunImageryChannel>& channels);

}  // namespace orvane::weather
