#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/l10n/app_localizations.h"
#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/issue_log.h"
#include "common/net/source_result.h"
#include "weather/space_weather/space_weather_card_state.h"

namespace orvane::weather {

// When a space-weather card warns about its feed: the source in one word
// ("NOAA"), how old the newest data may be, and whether a successful answer
// without data is worth a warning.
struct FeedWarningRule {
  std::string source{};
  base::Duration staleAfter{};
  bool warnsWhenEmpty = true;
};

// The localised texts the cycle writes into a card's issues and warning.
struct SpaceWeatherCardTexts {
  std::function<std::string(common::FetchOutcome)> outcome{};
  std::function<std::string(const std::string& source, const std::string& elapsed)> stale{};
  std::function<std::string(const std::string& source)> empty{};
  std::string localeName = "en";
};

// The texts of the cards catalogue `messages`: the outcome's user text,
// "card_feed_stale_warning" and "card_feed_empty_warning".
SpaceWeatherCardTexts spaceWeatherCardTexts(std::shared_ptr<const common::AppLocalizations> messages);

// The feed warning of a successful answer from the network: stale when the
// newest time lies more than the threshold before `now`, empty when there is
// no data and the rule asks for it, else none.
std::optional<std::string> feedWarningFor(const std::optional<base::DateTime>& newest, const FeedWarningRule& rule,
                                          const SpaceWeatherCardTexts& texts, const base::DateTime& now);

// The state of a space-weather card that loads one product: the common
// status and steps of SpaceWeatherCardState plus the product's data and the
// load most cards share. Loads are not serialised: each applies its own answer when it ends. The
// card passes the fetch of its product, how a new answer replaces the data
// (index cards keep a non-empty series over an empty one), the newest time of
// the data, and its warning rule (none: the alerts card, which also takes
// cached answers without an offline warning). Used on the UI loop.
template <typename Data>
class SpaceWeatherCardCycle : public SpaceWeatherCardState {
 public:
  struct Behaviour {
    std::function<QCoro::Task<common::SourceResult<common::Fetched<Data>>>()> fetch{};
    std::function<Data(Data previous, Data fresh)> merge = [](Data, Data fresh) { return fresh; };
    std::function<std::optional<base::DateTime>(const Data&)> newestTime{};
    std::optional<FeedWarningRule> warningRule{};
    SpaceWeatherCardTexts texts{};
    std::function<base::DateTime()> now = [] { return base::DateTime::now(); };
  };

  static std::shared_ptr<SpaceWeatherCardCycle> create(Behaviour behaviour, Data initial = {}) {
    return std::shared_ptr<SpaceWeatherCardCycle>(new SpaceWeatherCardCycle(std::move(behaviour), std::move(initial)));
  }

  const Data& data() const { return data_; }
  // Why the last load gave nothing; none after a load that gave an answer.
  const std::optional<common::FetchOutcome>& failure() const { return failure_; }
  // When the answer behind the data was had (from the network, or the cached
  // entry's time); none until a load gives one, so that no value is shown
  // from the empty initial data.
  const std::optional<base::DateTime>& answeredAt() const { return answeredAt_; }

  // Each load replaces the issues once its answer is in.
  QCoro::Task<> load() override {
    // Holds the state while the fetch is out, so that a late answer finds it
    // (and sees it is no longer shown) instead of freed memory.
    const auto self = shared_from_this();
    loading_ = true;
    rebuild();
    common::SourceResult<common::Fetched<Data>> answer = co_await behaviour_.fetch();
    if (!shown_) co_return;
    issues_.clearIssueLog();
    if (!answer) {
      failure_ = answer.error().outcome();
      issues_.addIssueError(behaviour_.texts.outcome(*failure_));
    } else {
      failure_.reset();
      answeredAt_ = answer->fetchedAt ? *answer->fetchedAt : behaviour_.now();
      data_ = behaviour_.merge(std::move(data_), std::move(answer->value));
      savedAt_ = answer->fromCache ? answer->fetchedAt : std::nullopt;
      if (behaviour_.warningRule) {
        if (answer->fromCache) {
          issues_.addIssueWarning(behaviour_.texts.outcome(common::FetchOutcome::offline));
          warning_.reset();
        } else {
          warning_ = feedWarningFor(behaviour_.newestTime(data_), *behaviour_.warningRule, behaviour_.texts,
                                    behaviour_.now());
          if (warning_) issues_.addIssueWarning(*warning_);
        }
      }
    }
    loading_ = false;
    rebuild();
  }

 private:
  SpaceWeatherCardCycle(Behaviour behaviour, Data initial)
      : behaviour_(std::move(behaviour)), data_(std::move(initial)) {}

  Behaviour behaviour_;
  Data data_;
  std::optional<common::FetchOutcome> failure_;
  std::optional<base::DateTime> answeredAt_;
};

}  // namespace orvane::weather
