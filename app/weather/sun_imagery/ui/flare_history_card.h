#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/sun_imagery/core/active_regions.h"
#include "weather/sun_imagery/core/flare_forecast.h"
#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather {

// The "Solar Activity" card ("history_flare"): the X-ray flares of the shared
// Sun time window, the combined C/M/X odds of the next 24 hours and SWPC's
// three-day M/X forecast. A tap on a flare asks the Sun page to show its peak
// (sunJumpRequest); while the Sun page plays, the flare nearest the shown
// frame is highlighted. Starts when first shown and stops when destroyed;
// answers that arrive after that change nothing. Used on the UI loop.
class FlareHistoryCard : public QWidget {
  Q_OBJECT

 public:
  // The highlight moves to another flare only when it is this much closer.
  static constexpr std::int64_t kHighlightHysteresisMs = 90'000;

  explicit FlareHistoryCard(QWidget* parent = nullptr);
  ~FlareHistoryCard() override;

  // The refresh button and the network-restored handler: ignored while a
  // refresh runs; clears the issues and fetches all three again.
  void refreshFlareHistory();
  // Fetches the flares of the current sunTimeWindow again.
  void loadFlareEvents();
  // Moves the highlight to the flare nearest shownSunFrameTime.
  void followShownFrame();
  // A tap on a flare row.
  void tapFlare(const SolarFlare& flare);

  bool started() const { return started_; }
  bool refreshing() const { return refreshing_; }
  const std::optional<SolarFlare>& highlightedFlare() const { return highlightedFlare_; }
  const std::vector<SolarFlare>& shownFlares() const { return shownFlares_; }
  const std::optional<base::DateTime>& savedDataTime() const { return savedDataTime_; }
  common::IssueLog& issueLog() { return issueLog_; }
  // Whether each fetch has answered (its block no longer waits).
  bool flaresSettled() const { return flareEvents_.has_value(); }
  bool oddsSettled() const { return odds_.has_value(); }
  bool forecastSettled() const { return forecast_.has_value(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  template <typename T>
  void noteFlareCardResult(const common::SourceResult<common::Fetched<T>>& result);
  void startForecast(std::uint64_t refresh);
  void startOdds(std::uint64_t refresh);
  void startFlares(std::uint64_t refresh);
  void settleRefreshPart(std::uint64_t refresh);
  bool shown() const { return started_ && !stopped_; }
  void stop();
  void buildCard();
  QWidget* buildHeader();
  QWidget* buildFlareBlock();
  QWidget* buildOddsBlock();
  QWidget* buildForecastBlock();

  bool started_ = false;
  bool stopped_ = false;
  // The answers of the latest fetch of each kind; none while it runs.
  std::optional<common::SourceResult<common::Fetched<std::vector<SolarFlare>>>> flareEvents_;
  std::optional<common::SourceResult<common::Fetched<std::vector<FlareForecastDay>>>> forecast_;
  std::optional<common::SourceResult<common::Fetched<RegionFlareOdds>>> odds_;
  // Numbers of the latest fetch of each kind, so that an older answer that
  // arrives late is not shown in its place.
  std::uint64_t flareLoad_ = 0;
  std::uint64_t forecastLoad_ = 0;
  std::uint64_t oddsLoad_ = 0;
  // The refresh that runs (0: none) and how many of its fetches are out.
  std::uint64_t refreshNumber_ = 0;
  std::uint64_t refreshCount_ = 0;
  int refreshPending_ = 0;
  common::IssueLog issueLog_;
  std::optional<base::DateTime> savedDataTime_;
  int scrollOffset_ = 0;
  bool refreshing_ = false;
  std::optional<SolarFlare> highlightedFlare_;
  std::vector<SolarFlare> shownFlares_;
  platform::ListenerHandle connectivityListener_;
  platform::ListenerHandle frameListener_;
  platform::ListenerHandle windowListener_;
  QWidget* content_ = nullptr;
  common::QueuedCall queuedRebuild_{this, [this] { buildCard(); }};
};

}  // namespace orvane::weather
