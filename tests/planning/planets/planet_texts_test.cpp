/*
 * Checks the short texts shown for a planet: feature chips, status, altitude and azimuth, and the
 * best and peak moments. The fixture supplies English messages and a widget carrying the same
 * localization, and the tests pass both to the text functions. Each test builds its input by hand,
 * so no ephemeris runs. The second test reuses one row and changes it step by step, which means
 * its later expectations depend on the earlier assignments.
 */
#include "planning/planets/ui/planet_texts.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

class PlanetTextsTest : public ::testing::Test {
 protected:
  // The initialiser for texts dereferences messages, so messages must stay declared above texts in
  // the class.
  PlanetTextsTest() : messages(root::lookupCardMessages(common::parseLocaleName("en"))), texts(*messages) {
    common::LocalizationScope::provide(&view, messages, root::lookupAppLocalizations(common::parseLocaleName("en")));
  }

  // A clock text in either clock format: "21:40" or "9:40 PM".
  static bool isClock(const QString& shown, const QString& twentyFour, const QString& twelve) {
    // The twelve-hour form may put a narrow no-break space (U+202F) before AM or PM. It is turned
    // into a plain space on a copy, because replace() edits the string in place.
    return shown == twentyFour || QString(shown).replace(QChar(0x202F), ' ') == twelve;
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  std::shared_ptr<const common::AppLocalizations> messages;
  l10n::cards::Messages texts;
  QWidget view;
  // 21:40 UTC on 9 March 2025. With the zone pinned to UTC it reads as "21:40" and "Mar 9"
  // whatever zone the machine uses.
  std::int64_t evening = base::ZonedDateTime::utc(2025, 3, 9, 21, 40).millisecondsSinceEpoch();
};

TEST_F(PlanetTextsTest, EveryChipKindReadsAsWritten) {
  using Kind = PlanetFeatureKind;
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::phase, .percent = 6}), "Phase 6%");
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::jupiterMoons, .span = 31}), "Moons spread 31J");
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::saturnRings, .degrees = 10}), "Rings 10°");
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::brightNow, .magnitude = -1.0}), "Extra bright -1.0");
  // With no magnitude the placeholder becomes empty and the space before it stays, so the expected
  // text ends in a blank.
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::brightNow}), "Extra bright ");
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::venusPeak, .timeMs = evening}), "Brightest Mar 9");
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::venusPeak}), "Brightening");
  EXPECT_TRUE(isClock(planetFeatureText(&view, texts, {.kind = Kind::greatRedSpot, .timeMs = evening}),
                      "Red Spot 21:40", "Red Spot 9:40 PM"));
  EXPECT_EQ(planetFeatureText(&view, texts, {.kind = Kind::greatRedSpot}), "Red Spot front");
}

TEST_F(PlanetTextsTest, StatusAndDetailsFollowTheRow) {
  PlanetNightRow row{.altitudeNow = -0.4, .azimuthNow = 247.6, .bestAltitude = 35.4};
  EXPECT_EQ(planetStatus(row), PlanetStatus::notTonight);
  row.visibleLater = true;
  EXPECT_EQ(planetStatus(row), PlanetStatus::later);
  // visibleLater is still true here, so this shows that being above the horizon takes precedence
  // over it.
  row.altitudeNow = 0.1;
  EXPECT_EQ(planetStatus(row), PlanetStatus::upNow);
  EXPECT_EQ(planetStatusText(texts, PlanetStatus::upNow), "Up now");
  EXPECT_EQ(planetStatusText(texts, PlanetStatus::later), "Later");
  EXPECT_EQ(planetStatusText(texts, PlanetStatus::notTonight), "Not tonight");

  row.altitudeNow = -0.4;
  // -0.4 rounds to zero but keeps its sign, written as U+2212 rather than a hyphen. 247.6 rounds
  // to 248, which lies in the western sector.
  EXPECT_EQ(planetAltAzText(row), QString::fromUtf8("−0°, 248° (W)"));
  // No best moment and no culmination inside the night: dashes.
  EXPECT_EQ(planetBestText(&view, texts, row), "--");
  EXPECT_EQ(planetPeakText(&view, texts, row), "--");
  row.bestTimeMs = evening;
  row.peakTimeMs = evening;
  EXPECT_TRUE(
      isClock(planetBestText(&view, texts, row), QString::fromUtf8("21:40 · 35°"), QString::fromUtf8("9:40 PM · 35°")));
  EXPECT_TRUE(isClock(planetPeakText(&view, texts, row), "21:40", "9:40 PM"));
  // Until this is set the peak shows the time alone. 48.6 then rounds up to 49°, while the best
  // altitude of 35.4 above rounded down to 35°.
  row.peakAltitude = 48.6;
  EXPECT_TRUE(
      isClock(planetPeakText(&view, texts, row), QString::fromUtf8("21:40 · 49°"), QString::fromUtf8("9:40 PM · 49°")));
  EXPECT_EQ(planetClockText(&view, texts, std::nullopt), "--");
}

}  // namespace
}  // namespace orvane::planning
