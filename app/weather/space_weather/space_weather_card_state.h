#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/date_time.h"
#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The counters a shown card reloads on; none: not followed.
struct SpaceWeatherCardTriggers {
  platform::ValueNotifier<int>* connectivityRestored = nullptr;
  platform::ValueNotifier<std::int64_t>* minuteRefresh = nullptr;
};

// What every space-weather card shows beside its data (loading, refreshing,
// its issues, the saved-data time, the feed warning) and the steps around
// its load: start()ed when first shown, refresh()ed by the button and
// dispose()d when it leaves, after which a load still out changes nothing.
// Each card says how one load applies its answers. Used on the UI loop.
class SpaceWeatherCardState : public std::enable_shared_from_this<SpaceWeatherCardState> {
 public:
  virtual ~SpaceWeatherCardState() = default;
  SpaceWeatherCardState(const SpaceWeatherCardState&) = delete;
  SpaceWeatherCardState& operator=(const SpaceWeatherCardState&) = delete;

  bool loading() const { return loading_; }
  bool refreshing() const { return refreshing_; }
  bool shown() const { return shown_; }
  common::IssueLog& issues() { return issues_; }
  const std::optional<base::DateTime>& savedAt() const { return savedAt_; }
  const std::optional<std::string>& warning() const { return warning_; }
  // Called after every change the card redraws for.
  void setOnRebuild(std::function<void()> onRebuild) { onRebuild_ = std::move(onRebuild); }

  // Follows the connectivity counter, then the minute counter, then runs the
  // first load.
  QCoro::Task<> start(SpaceWeatherCardTriggers triggers);
  // Stops following the counters (the minute one first); a card that
  // follows more stops that too.
  virtual void dispose();
  // The refresh button: refreshing while one load runs.
  QCoro::Task<> refresh();
  // One load of the card's products; never throws, failures end in the
  // issues.
  virtual QCoro::Task<> load() = 0;

 protected:
  // `clearsIssuesOnRefresh`: the refresh button empties the issues before
  // its load, for cards whose loads add to them rather than replace them.
  explicit SpaceWeatherCardState(bool clearsIssuesOnRefresh = false) : clearsIssuesOnRefresh_(clearsIssuesOnRefresh) {}

  void rebuild() const {
    if (onRebuild_) onRebuild_();
  }
  // Notes the status of a load's one answer: a failure adds the text of its
  // outcome as an error; an answer from the cache sets the saved-at time to
  // its fetch time and adds the offline text as a warning; any other answer
  // clears the saved-at time. Answers whether the answer came from the cache.
  template <typename T>
  bool noteAnswerStatus(const common::SourceResult<common::Fetched<T>>& answer,
                        const std::function<std::string(common::FetchOutcome)>& outcomeText) {
    if (!answer) issues_.addIssueError(outcomeText(answer.error().outcome()));
    const bool fromCache = answer && answer->fromCache;
    savedAt_ = fromCache ? answer->fetchedAt : std::nullopt;
    if (fromCache) issues_.addIssueWarning(outcomeText(common::FetchOutcome::offline));
    return fromCache;
  }
  // Ends a load that adds to the issues: not loading, `warning` the feed
  // warning and one more issue, redrawn.
  void finishAddingLoad(std::optional<std::string> warning);

  bool loading_ = true;
  bool refreshing_ = false;
  bool shown_ = false;
  common::IssueLog issues_;
  std::optional<base::DateTime> savedAt_;
  std::optional<std::string> warning_;

 private:
  bool clearsIssuesOnRefresh_;
  std::function<void()> onRebuild_;
  platform::ListenerHandle connectivityListener_;
  platform::ListenerHandle minuteListener_;
};

}  // namespace orvane::weather
