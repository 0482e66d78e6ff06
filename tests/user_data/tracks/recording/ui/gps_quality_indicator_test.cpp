/*
 * Shows a snapshot with a fresh fix of 30 m accuracy in the quality indicator and reads its label
 * back. Running it once in English and once in traditional Chinese proves that the text follows
 * the messages provided on the window.
 */
#include "user_data/tracks/recording/ui/gps_quality_indicator.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::user_data {
namespace {

TEST(GpsQualityIndicatorTest, ShowsTheShortLabelOfTheGradeInTheMessagesLanguage) {
  const base::DateTime now = base::DateTime::utc(2024, 5, 3, 7);
  RecordingSnapshot snapshot;
  snapshot.startedAt = now;
  // The fix is as old as the time passed to the indicator, so its age is zero.
  snapshot.lastFixAt = now;
  snapshot.lastAccuracyMeters = 30;
  for (const auto& [locale, text] : {std::pair{"en", "GPS poor"}, std::pair{"zh_Hant", "GPS 较差"}}) {
    QWidget window;
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    // Owned by the window, which deletes it at the end of each pass.
    auto* indicator = new GpsQualityIndicator(&window);
    indicator->setSnapshot(snapshot, now);
    const auto* label = indicator->findChild<QLabel*>("gpsQualityLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), text);
    EXPECT_EQ(label->font().pixelSize(), 12);
  }
}

}  // namespace
}  // namespace orvane::user_data
