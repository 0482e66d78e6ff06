/*
 * Loads the 27-day outlook for a card through a replaceable source. load() marks the card as
 * loading, waits for the answer, notes its status, judges its age and hands the warning to
 * finishAddingLoad. The days last shown stay when an answer fails or is empty.
 */
#include "weather/space_weather/kp_outlook_card.h"

#include <optional>
#include <string>
#include <utility>

#include "weather/space_weather/geomagnetic_forecast_source.h"

namespace orvane::weather {
namespace {

const FeedWarningRule kOutlookRule{.source = "NOAA", .staleAfter = kKpOutlookStaleAfter, .warnsWhenEmpty = false};

}  // namespace

KpOutlookCard::KpOutlookCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now, Source source)
    : SpaceWeatherCardState(/*clearsIssuesOnRefresh=*/true),
      texts_(std::move(texts)),
      now_(std::move(now)),
      source_(std::move(source)) {}

std::shared_ptr<KpOutlookCard> KpOutlookCard::create(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now,
                                                     Source source) {
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<KpOutlookCard>(new KpOutlookCard(std::move(texts), std::move(now), std::move(source)));
}

KpOutlookCard::Source KpOutlookCard::defaultSource() {
  return [] { return fetchKpOutlook27Day(); };
}

QCoro::Task<> KpOutlookCard::load() {
  if (!shown_) co_return;
  // Keeps the card alive over the wait, even if its owner lets go of it.
  const auto self = shared_from_this();
  loading_ = true;
  rebuild();
  common::SourceResult<common::Fetched<std::vector<KpPoint>>> answer = co_await source_();
  if (!shown_) co_return;

  const bool failed = !answer.ok();
  const bool fromCache = noteAnswerStatus(answer, texts_.outcome);

  // The outlook is issued weekly; its first day, not its last, tells how old
  // the issue is, since the later days always lie ahead.
  std::optional<std::string> warning;
  // Must run before the list is moved away below. A first day 10 days back is past the 9-day limit
  // and warns; one 8 days back does not.
  if (!failed && !fromCache && !answer->value.empty()) {
    warning = feedWarningFor(answer->value.front().time, kOutlookRule, texts_, now_());
  }
  if (!failed && !answer->value.empty()) days_ = std::move(answer->value);
  finishAddingLoad(std::move(warning));
}

}  // namespace orvane::weather
