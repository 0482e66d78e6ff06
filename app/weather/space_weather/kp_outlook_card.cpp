#include "weather/space_weather/kp_outlook_card.h"

#include <utility>

#include "platform/core/async.h"
#include "weather/space_weather/geomagnetic_forecast_source.h"

namespace orvane::weather {
namespace {

const FeedWarningRule kOutlookRule{.source = "NOAA", .staleAfter = kKpOutlookStaleAfter, .warnsWhenEmpty = false};

}  // namespace

KpOutlookCard::KpOutlookCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now, Source source)
    : texts(std::move(texts)), now(std::move(now)), source(std::move(source)) {}

KpOutlookCard::Source KpOutlookCard::defaultSource() {
  return [] { return fetchKpOutlook27Day(); };
}

QCoro::Task<> loadKpOutlookCard(std::shared_ptr<KpOutlookCard> card) {
  if (!card->shown) co_return;
  card->loading = true;
  card->changed();
  common::FetchResult<std::vector<KpPoint>> answer = co_await card->source();
  if (!card->shown) co_return;

  const bool failed = answer.outcome.has_value() || !answer.value;
  if (failed) card->issues.addIssueError(card->texts.outcome(answer.outcome.value_or(common::FetchOutcome::unknown)));
  card->savedAt = !failed && answer.fromCache ? answer.fetchedAt : std::nullopt;
  if (!failed && answer.fromCache) card->issues.addIssueWarning(card->texts.outcome(common::FetchOutcome::offline));

  // The outlook is issued weekly; its first day, not its last, tells how old
  // the issue is, since the later days always lie ahead.
  std::optional<std::string> warning;
  if (!failed && !answer.fromCache && !answer.value->empty()) {
    warning = feedWarningFor(answer.value->front().time, kOutlookRule, card->texts, card->now());
  }
  if (!failed && !answer.value->empty()) card->days = std::move(*answer.value);
  card->loading = false;
  card->warning = warning;
  if (warning) card->issues.addIssueWarning(*warning);
  card->changed();
}

QCoro::Task<> refreshKpOutlookCard(std::shared_ptr<KpOutlookCard> card) {
  card->refreshing = true;
  card->changed();
  card->issues.clearIssueLog();
  co_await loadKpOutlookCard(card);
  if (!card->shown) co_return;
  card->refreshing = false;
  card->changed();
}

QCoro::Task<> startKpOutlookCard(std::shared_ptr<KpOutlookCard> card, platform::ValueNotifier<int>& connectivityRestored) {
  card->shown = true;
  const std::weak_ptr<KpOutlookCard> weak = card;
  card->connectivityListener = connectivityRestored.addListener([weak] {
    if (const auto shown = weak.lock(); shown && shown->shown) platform::runDetached(loadKpOutlookCard(shown));
  });
  co_await loadKpOutlookCard(std::move(card));
}

void disposeKpOutlookCard(KpOutlookCard& card) {
  card.shown = false;
  card.connectivityListener.remove();
}

}  // namespace orvane::weather
