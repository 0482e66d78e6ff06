/*
 * Checks the texts shown for eclipse exposure events against the real message catalogues. A locale
 * name is turned into its card messages, these are wrapped as a key lookup, and the label
 * functions are called with that lookup and an event. The expected English texts are spelled out
 * per event, while other locales are only compared with English. Percent labels take another path,
 * through the generated message class handed in as a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "planning/eclipse_planner/core/eclipse_exposure_event.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

// The returned lookup keeps a reference, not a copy, so the messages object must outlive it;
// callers hold the shared pointer in a local for that reason.
base::MessageLookup lookupOf(const common::AppLocalizations& messages) {
  return [&messages](std::string_view key) { return messages.message(key); };
}

TEST(EclipseExposureEventLabelsTest, EnglishLabelsOfEveryEvent) {
  using S = SolarEclipseExposureEvent;
  using L = LunarEclipseExposureEvent;
  const auto en = cards("en");
  const base::MessageLookup lookup = lookupOf(*en);
  const std::vector<std::pair<S, std::string>> solar = {
      {S::partialBegin, "Solar partial starts"},       {S::partialGreatest, "Solar partial greatest"},
      {S::partialEnd, "Solar partial ends"},           {S::totalBegin, "Solar totality starts"},
      {S::totalGreatest, "Solar totality greatest"},   {S::totalEnd, "Solar totality ends"},
      {S::annularBegin, "Solar annularity starts"},    {S::annularGreatest, "Solar annularity greatest"},
      {S::annularEnd, "Solar annularity ends"},
  };
  const std::vector<std::pair<L, std::string>> lunar = {
      {L::penumbralBegin, "Lunar penumbral starts"},   {L::penumbralGreatest, "Lunar penumbral greatest"},
      {L::penumbralEnd, "Lunar penumbral ends"},       {L::partialBegin, "Lunar partial starts"},
      {L::partialGreatest, "Lunar partial greatest"},  {L::partialEnd, "Lunar partial ends"},
      {L::totalBegin, "Lunar totality starts"},        {L::totalGreatest, "Lunar totality greatest"},
      {L::totalEnd, "Lunar totality ends"},
  };
  for (const auto& [event, text] : solar) EXPECT_EQ(solarEventLabel(lookup, event), text);
  for (const auto& [event, text] : lunar) EXPECT_EQ(lunarEventLabel(lookup, event), text);
  // The keys are pinned as well as the texts, since a renamed key would no longer match the
  // entries of the catalogues.
  EXPECT_EQ(solarEventLabelKey(S::annularEnd), "eclipse_exposure_event_solar_annular_end");
  EXPECT_EQ(lunarEventLabelKey(L::penumbralBegin), "eclipse_exposure_event_lunar_penumbral_begin");
}

TEST(EclipseExposureEventLabelsTest, EveryLocaleHasItsOwnTexts) {
  const auto en = cards("en");
  for (const char* locale : {"de", "fr", "ja", "ar", "zh_Hant"}) {
    const auto messages = cards(locale);
    const std::string label = lunarEventLabel(lookupOf(*messages), LunarEclipseExposureEvent::totalBegin);
    EXPECT_FALSE(label.empty()) << locale;
    // A text equal to the English one would mean the locale has no translation of its own or fell
    // back to English.
    EXPECT_NE(label, lunarEventLabel(lookupOf(*en), LunarEclipseExposureEvent::totalBegin)) << locale;
  }
}

TEST(EclipseExposureEventLabelsTest, ProgressKeyframesLabelledFromTheCatalogue) {
  const auto en = cards("en");
  const l10n::cards::Messages messages(*en);
  // Captures `messages` by reference, so both it and `en` have to stay alive while keyframes are
  // being added.
  const PartialProgressLabel label = [&messages](const std::string& percent) {
    return messages.eclipseExposurePartialProgress(percent);
  };
  std::vector<EclipseExposureKeyframe> keyframes;
  const std::int64_t partial = base::DateTime::utc(2025, 3, 14, 6, 15).millisecondsSinceEpoch();
  // The fraction reaches the callback as finished percent text: 0.95 becomes "95%", sign included,
  // and the message only adds the words around it.
  addPartialProgressKeyframe(keyframes, label, "lunar_partial_ingress", 0.95, {partial, 40});
  addPartialProgressKeyframe(keyframes, label, "lunar_partial_ingress", 0.3, {partial, 40});
  EXPECT_EQ(keyframes[0].label, "95% partial eclipse");
  EXPECT_EQ(keyframes[1].label, "30% partial eclipse");
  const auto de = cards("de");
  EXPECT_EQ(l10n::cards::Messages(*de).eclipseExposurePartialProgress("95%"), "95% partielle Finsternis");
}

}  // namespace
}  // namespace orvane::planning
