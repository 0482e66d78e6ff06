/*
 * Makes the sentences that cards show about their feeds. spaceWeatherCardTexts binds the localized
 * messages into callbacks, and feedWarningFor uses these to turn a feed's newest time into a
 * warning or none.
 */
#include "weather/space_weather/space_weather_card_cycle.h"

#include "common/widgets/cards/card_elements.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::weather {

SpaceWeatherCardTexts spaceWeatherCardTexts(std::shared_ptr<const common::AppLocalizations> messages) {
  // Each callback holds its own shared pointer, so the messages live as long as the texts do.
  return {
      .outcome =
          [messages](common::FetchOutcome outcome) {
            return common::describeFetchOutcome([&](std::string_view key) { return messages->message(key); }, outcome);
          },
      .stale =
          [messages](const std::string& source, const std::string& elapsed) {
            return l10n::cards::Messages(*messages).cardFeedStaleWarning(source, elapsed);
          },
      .empty = [messages](const std::string& source) { return l10n::cards::Messages(*messages).cardFeedEmptyWarning(source); },
      .localeName = messages->localeName(),
  };
}

std::optional<std::string> feedWarningFor(const std::optional<base::DateTime>& newest, const FeedWarningRule& rule,
                                          const SpaceWeatherCardTexts& texts, const base::DateTime& now) {
  // Without a time there is no age to measure, so the rule alone decides whether an empty feed
  // warns.
  if (!newest) {
    if (rule.warnsWhenEmpty) return texts.empty(rule.source);
    return std::nullopt;
  }
  const auto elapsed = common::elapsedTextIfOlder(newest, rule.staleAfter, texts.localeName, now);
  if (!elapsed) return std::nullopt;
  return texts.stale(rule.source, *elapsed);
}

}  // namespace orvane::weather
