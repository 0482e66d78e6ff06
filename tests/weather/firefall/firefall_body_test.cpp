/*
 * Checks what the forecast body shows for a set of candidate days: headline, detail line, score
 * tiles, reason chips, candidate bars and the switch between Sun and Moon. Most tests put
 * hand-made days and a selected kind into a shared state, build a body from it and read the
 * widgets back by name or type. A tap on the switch writes the chosen kind to that state and asks
 * for a rebuild, which is only counted here, so the body on screen stays as it was. Thresholds,
 * reasons and bar geometry are also tested directly, at and just beside their limits.
 */
#include "weather/firefall/ui/firefall_body.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "weather/firefall/ui/firefall_body_parts.h"

namespace orvane::weather {
namespace {

FirefallDay sunDay(int day, double score, bool known = true) {
  return FirefallDay{.kind = FirefallKind::sun,
                           .time = base::WallClock{2027, 2, day, 17, 42},
                           .bodyAzimuth = 254.6,
                           .azimuthError = 0.4,
                           .cloudCover = 12.4,
                           .geometryScore = 0.96,
                           .clearSkyScore = 0.82,
                           .flowScore = 0.61,
                           .score = score,
                           .weatherKnown = known};
}

// The flow score keeps its default, as the Moon's layout shows the lit share in its place. A cover
// of 46 lies just past the chip's limit of 45.
FirefallDay moonNight(int day, double score, bool known = true) {
  return FirefallDay{.kind = FirefallKind::moon,
                           .time = base::WallClock{2027, 1, day, 5, 10},
                           .bodyAzimuth = 257.5,
                           .azimuthError = 2.5,
                           .cloudCover = 46,
                           .moonIllumination = 0.934,
                           .geometryScore = 0.88,
                           .clearSkyScore = 0.34,
                           .score = score,
                           .weatherKnown = known};
}

// The body is a child of the host, which deletes it at the end of the test. The host is declared
// first and so is destroyed last, after the fixture has let go of its state and theme.
class FirefallBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Theme and messages are provided on the host before a body is built under it, so its colours
    // and texts can be resolved from the parent.
    platform::ui::provideScope(&host, theme);
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 520);
    // The card's surface behind the content, as in the card.
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, theme->colors().surface);
    host.setPalette(palette);
    (new QVBoxLayout(&host))->addStretch(1);
    // Stands in for the card's rebuild. It only counts, so a test can tell a tap that was taken
    // from one that was ignored.
    state->rebuild = [this] { ++rebuilds; };
  }
  // The old body is deleted before the new one is built, so lookups by name cannot find stale
  // widgets. Pointers taken from an earlier body are dead after a second call.
  void show(std::vector<FirefallDay> candidates, FirefallKind selected = FirefallKind::sun) {
    state->forecast = std::make_shared<const FirefallForecast>(FirefallForecast{std::move(candidates)});
    state->selectedKind = selected;
    delete body;
    body = new FirefallBody(state, &host);
    // Index 0 places the body above the stretch, which takes up the spare height below it.
    static_cast<QVBoxLayout*>(host.layout())->insertWidget(0, body);
    host.show();
    body->show();
  }
  // The card views have no meta-object of their own: told apart by type.
  template <typename T = QLabel>
  T* named(const char* name) const {
    for (QWidget* widget : body->findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (auto* view = dynamic_cast<T*>(widget)) return view;
    }
    // Null is a result in its own right: tests use it to check that a part is absent. Those that
    // expect the part must not pass a name that may be missing and then follow the pointer.
    return nullptr;
  }
  QString text(const char* name) const {
    QLabel* label = named(name);
    // A missing label reads as an empty string, so a text comparison fails with a message and does
    // not crash.
    return label ? label->text() : QString();
  }
  common::StatTile* tile(const char* name) const { return named<common::StatTile>(name); }
  // Chips carry no name here and are found by type. They come in the order of the widget tree, and
  // the tests index them: alignment first, then weather and flow for the Sun, or moonlight and
  // cloud for the Moon.
  std::vector<FirefallReason> reasons() const {
    std::vector<FirefallReason> out;
    for (QWidget* widget : body->findChildren<QWidget*>()) {
      if (auto* chip = dynamic_cast<FirefallReasonChip*>(widget)) out.push_back(chip->reason());
    }
    return out;
  }
  // The grab includes the host's painted surface. A picture that cannot be saved fails the test,
  // so the snapshot directory has to exist and be writable.
  void snapshot(const char* name) {
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/firefall_body_" + name + ".png"));
  }

  QWidget host;
  std::shared_ptr<platform::ui::Theme> theme = std::make_shared<platform::ui::Theme>();
  std::shared_ptr<FirefallForecastState> state = std::make_shared<FirefallForecastState>();
  FirefallBody* body = nullptr;
  int rebuilds = 0;
};

TEST_F(FirefallBodyTest, ASolarChanceWithWeatherShowsItsVerdictLinesTilesAndReasons) {
  // The Moon night is there to be left out of the solar layout. The day with unknown weather still
  // counts as a bar.
  show({sunDay(14, 0.81), moonNight(9, 0.7), sunDay(15, 0.5), sunDay(16, 0.3, false)});
  const platform::ui::ThemeColors& colors = theme->colors();
  EXPECT_EQ(text("firefallHeadlineVerdict"), "Good");
  EXPECT_EQ(text("firefallHeadlineScore"), "81") << "no percent sign";
  // 0.81 lies above the verdict limit of 0.72, and the number takes the colour of the verdict.
  EXPECT_EQ(named("firefallHeadlineScore")->palette().color(QPalette::WindowText), colors.statusGood);
  EXPECT_EQ(text("firefallBestLine"), "Best solar chance: 02/14");
  EXPECT_EQ(text("firefallDetailLine"), "Sunset 17:42 · sun az 255°");
  EXPECT_EQ(named("firefallWeatherNote"), nullptr);
  EXPECT_EQ(tile("firefallTileGeometry")->label(), "Alignment");
  EXPECT_EQ(tile("firefallTileGeometry")->value(), "96%");
  EXPECT_EQ(tile("firefallTileClearSky")->label(), "Clear sky");
  EXPECT_EQ(tile("firefallTileClearSky")->value(), "82%");
  EXPECT_EQ(tile("firefallTileThird")->label(), "Flow");
  EXPECT_EQ(tile("firefallTileThird")->value(), "61%");
  // 0.61 lies between the tile limits 0.40 and 0.70.
  EXPECT_EQ(tile("firefallTileThird")->valueColor(), colors.statusCaution);
  auto* strip = named<FirefallCandidateStrip>("firefallCandidateStrip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->barCount(), 3u) << "the solar days only";
  const std::vector<FirefallReason> chips = reasons();
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[0].text, "az error 0.4°");
  // The chip prints the azimuth error, but its mark follows the geometry score: 0.96 against a
  // limit of 0.65.
  EXPECT_TRUE(chips[0].ok);
  EXPECT_EQ(chips[1].text, "cloud 12%");
  EXPECT_TRUE(chips[1].ok);
  EXPECT_EQ(chips[2].text, "flow proxy");
  // The flow score of 0.61 reaches the chip's limit of 0.55.
  EXPECT_TRUE(chips[2].ok);
  auto* toggle = named<FirefallKindToggle>("firefallKindToggle");
  EXPECT_TRUE(toggle->isSegmentEnabled(FirefallKind::sun));
  EXPECT_TRUE(toggle->isSegmentEnabled(FirefallKind::moon));
  snapshot("sun");
}

TEST_F(FirefallBodyTest, TheMoonLayoutShowsItsLightAndTheToggleSwitchesKinds) {
  // The solar day scores higher than both Moon nights, yet the selected kind decides whose best
  // candidate fills the headline.
  show({sunDay(14, 0.81), moonNight(9, 0.6), moonNight(11, 0.5)}, FirefallKind::moon);
  EXPECT_EQ(text("firefallHeadlineVerdict"), "Possible");
  EXPECT_EQ(text("firefallHeadlineScore"), "60");
  EXPECT_EQ(text("firefallBestLine"), "Best moonlit chance: 01/09");
  // 257.5 rounds up to 258 and a lit share of 0.934 reads 93%.
  EXPECT_EQ(text("firefallDetailLine"), "Moon 05:10 · az 258° · lit 93%");
  EXPECT_EQ(tile("firefallTileThird")->label(), "Moonlight");
  EXPECT_EQ(tile("firefallTileThird")->value(), "93%");
  // The tile's text and colour come from different numbers: the text is the lit share, the colour
  // the score made from it, which here clears the 0.70 for good.
  EXPECT_EQ(tile("firefallTileThird")->valueColor(), theme->colors().statusGood) << "moonlight score 0.81 of 0.934";
  const std::vector<FirefallReason> chips = reasons();
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[1].text, "Moon 93% lit");
  EXPECT_TRUE(chips[1].ok);
  EXPECT_EQ(chips[2].text, "cloud 46%");
  EXPECT_FALSE(chips[2].ok) << "46 % is more than 45";
  snapshot("moon");

  auto* toggle = named<FirefallKindToggle>("firefallKindToggle");
  // The segments are laid out from the toggle's size, so the size is set before asking where to
  // tap.
  toggle->resize(300, 40);
  const QPointF sun = toggle->segmentRect(FirefallKind::sun).center();
  // The release alone is sent, without a press before it, so this also fixes that the toggle acts
  // on release.
  QMouseEvent release(QEvent::MouseButtonRelease, sun, toggle->mapToGlobal(sun), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(toggle, &release);
  EXPECT_EQ(state->selectedKind, FirefallKind::sun);
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(FirefallBodyTest, WithoutMoonCandidatesTheMoonCannotBeChosenAndTheBestSolarDayStands) {
  // The better day comes second, so taking the first candidate in place of the best would show
  // 02/14.
  show({sunDay(14, 0.5), sunDay(20, 0.9)}, FirefallKind::moon);
  auto* toggle = named<FirefallKindToggle>("firefallKindToggle");
  EXPECT_TRUE(toggle->isSegmentEnabled(FirefallKind::sun));
  EXPECT_FALSE(toggle->isSegmentEnabled(FirefallKind::moon));
  EXPECT_EQ(text("firefallBestLine"), "Best solar chance: 02/20") << "the overall best, in the Sun's layout";
  EXPECT_EQ(text("firefallDetailLine"), "Sunset 17:42 · sun az 255°");
  EXPECT_EQ(tile("firefallTileThird")->label(), "Flow");
  // The bars follow the selected kind, which is still the Moon, while headline and tiles fall back
  // to the best day overall.
  EXPECT_EQ(named<FirefallCandidateStrip>("firefallCandidateStrip"), nullptr) << "no bars of the Moon";
  snapshot("no_candidates");

  toggle->resize(300, 40);
  const QPointF moon = toggle->segmentRect(FirefallKind::moon).center();
  QMouseEvent release(QEvent::MouseButtonRelease, moon, toggle->mapToGlobal(moon), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(toggle, &release);
  EXPECT_EQ(rebuilds, 0) << "a disabled segment takes no tap";
}

TEST_F(FirefallBodyTest, UnknownWeatherAsksToCheckBackAndLeavesTheWeatherTilesPending) {
  // Score and geometry are set apart, 0.9 and 1.0, so the headline tells which one it shows: 100
  // and not 90.
  FirefallDay day = sunDay(24, 0.9, false);
  day.geometryScore = 1.0;
  show({day});
  const platform::ui::ThemeColors& colors = theme->colors();
  EXPECT_EQ(text("firefallHeadlineVerdict"), "Check Weather");
  EXPECT_EQ(text("firefallHeadlineScore"), "100") << "the geometry";
  // Without weather the verdict stays at the caution colour, although a value this high would
  // otherwise count as good.
  EXPECT_EQ(named("firefallHeadlineVerdict")->palette().color(QPalette::WindowText), colors.statusCaution);
  EXPECT_EQ(text("firefallWeatherNote"),
            "Geometry is promising, but solar Firefall still needs clear sunset sky and enough water. Check again "
            "when weather enters the forecast window.");
  EXPECT_EQ(tile("firefallTileClearSky")->value(), "soon");
  EXPECT_EQ(tile("firefallTileClearSky")->valueColor(), colors.dimText);
  EXPECT_EQ(tile("firefallTileThird")->value(), "soon");
  EXPECT_EQ(tile("firefallTileThird")->valueColor(), colors.dimText);
  const std::vector<FirefallReason> chips = reasons();
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[1].text, "weather pending");
  EXPECT_TRUE(chips[1].ok);
  EXPECT_TRUE(chips[2].ok) << "the flow waits for the weather";
  // The bar is held to caution too: its score of 0.9 would be drawn in the good colour if the
  // weather were known.
  EXPECT_EQ(named<FirefallCandidateStrip>("firefallCandidateStrip")->barColor(0),
            platform::ui::withAlpha(colors.statusCaution, 0.9));
  snapshot("pending");

  // This replaces the body, so everything read above belongs to the old one. The Moon has its own
  // wording of the note.
  show({moonNight(3, 0.7, false)}, FirefallKind::moon);
  EXPECT_EQ(text("firefallWeatherNote"),
            "Geometry and moonlight are promising, but moonlit Firefall still needs clear sky and enough water. Check "
            "again when weather enters the forecast window.");
  EXPECT_EQ(tile("firefallTileThird")->value(), "93%") << "moonlight needs no forecast";
}

TEST(FirefallBodyParts, VerdictsAndTileColoursHaveTheirOwnThresholds) {
  const platform::ui::ThemeColors colors;
  struct Case {
    double score;
    FirefallVerdict verdict;
    QColor tile;
  };
  const Case cases[] = {
      {0.72, FirefallVerdict::good, colors.statusGood},         {0.7199, FirefallVerdict::possible, colors.statusGood},
      {0.70, FirefallVerdict::possible, colors.statusGood},     {0.6999, FirefallVerdict::possible, colors.statusCaution},
      {0.45, FirefallVerdict::possible, colors.statusCaution},  {0.4499, FirefallVerdict::poor, colors.statusCaution},
      {0.40, FirefallVerdict::poor, colors.statusCaution},      {0.3999, FirefallVerdict::poor, colors.statusBad},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firefallVerdictFor(c.score), c.verdict) << c.score;
    EXPECT_EQ(scoreColor(colors, c.score), c.tile) << c.score;
  }
  // Labels are message keys, still to be looked up. The poor verdict uses a general key without
  // the firefall prefix.
  EXPECT_EQ(firefallVerdictLabel(FirefallVerdict::good), "firefall_verdict_good");
  EXPECT_EQ(firefallVerdictLabel(FirefallVerdict::possible), "firefall_verdict_possible");
  EXPECT_EQ(firefallVerdictLabel(FirefallVerdict::poor), "text_poor");
  EXPECT_EQ(firefallVerdictColor(colors, FirefallVerdict::good), colors.statusGood);
  EXPECT_EQ(firefallVerdictColor(colors, FirefallVerdict::possible), colors.statusCaution);
  EXPECT_EQ(firefallVerdictColor(colors, FirefallVerdict::poor), colors.statusBad);
  EXPECT_EQ(formatHourMinute(base::WallClock{2027, 2, 3, 5, 7}), "05:07");
  EXPECT_EQ(formatHourMinute(base::WallClock{2027, 2, 3, 0, 0}), "00:00");
  EXPECT_EQ(formatMonthDaySlash(base::WallClock{2027, 2, 3, 5, 7}), "02/03");
}

TEST_F(FirefallBodyTest, TheWeatherAndAlignmentChipsMeetTheirLimitsOnBothSides) {
  struct Case {
    double cloud;
    double geometry;
    bool weatherOk;
    bool alignmentOk;
  };
  // Both limits are inclusive, 45 for the cloud and 0.65 for the geometry. A cover of 45.4 would
  // print as 45% and is still refused.
  const Case cases[] = {{45, 0.65, true, true}, {46, 0.6499, false, false}, {45.4, 0.9, false, true}};  // the cover itself, not its rounded text
  for (const Case& c : cases) {
    FirefallDay day = sunDay(14, 0.8);
    day.cloudCover = c.cloud;
    day.geometryScore = c.geometry;
    // Just under the flow limit of 0.55, and the same in every case, so the third chip must fail
    // whatever the other two do.
    day.flowScore = 0.5499;
    const std::vector<FirefallReason> chips = firefallReasons(day, &host);
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].ok, c.alignmentOk) << c.geometry;
    EXPECT_EQ(chips[1].ok, c.weatherOk) << c.cloud;
    EXPECT_FALSE(chips[2].ok) << "flow under 0.55 with the weather known";
  }
  FirefallDay lit = moonNight(3, 0.8);
  // The moonlight chip turns at 0.65, inclusive, and reads the lit share itself: 0.6499 would
  // print as 65% and still fails.
  lit.moonIllumination = 0.6499;
  EXPECT_FALSE(firefallReasons(lit, &host)[1].ok);
  lit.moonIllumination = 0.65;
  EXPECT_TRUE(firefallReasons(lit, &host)[1].ok);
  lit.moonIllumination = 0;
  lit.bodyAzimuth = 0.4;
  EXPECT_EQ(firefallReasons(lit, &host)[1].text, "Moon 0% lit") << "a zero keeps its digit";
}

TEST_F(FirefallBodyTest, TheStripDrawsTheFirstTwelveCandidatesAsBarsWithTheirDates) {
  std::vector<FirefallDay> days;
  // Nineteen days with scores rising evenly from 0 to 1, so each bar has a height of its own. The
  // day with unknown weather is the last and falls outside the twelve that are drawn.
  for (int day = 10; day <= 28; ++day) days.push_back(sunDay(day, (day - 10) / 18.0, day != 28));
  days[0].score = 0.8;
  FirefallCandidateStrip strip(days, &host);
  // Twelve bars of 20 pixels and eleven gaps of 3 give 273 pixels, which makes the expected bar
  // width a whole number.
  strip.resize(12 * 20 + 11 * 3, FirefallCandidateStrip::kHeight);
  ASSERT_EQ(strip.barCount(), 12u);
  const platform::ui::ThemeColors& colors = theme->colors();
  // Bars stand on the line at 42 and are 14 pixels high plus up to 26 for the score. For 0.8 that
  // is 34.8, so the top lies at 7.2.
  EXPECT_EQ(strip.barRect(0), QRectF(0, 42 - (14 + 26 * 0.8), 20, 14 + 26 * 0.8));
  EXPECT_EQ(strip.barRect(1).left(), 23) << "3 pixels apart";
  // The second day scores 1/18, about 0.056, which gives a height of about 15.4 and, being under
  // 0.40, the bad colour.
  EXPECT_EQ(strip.barRect(1).height(), 14 + 26 * (1 / 18.0));
  EXPECT_EQ(strip.barColor(0), platform::ui::withAlpha(colors.statusGood, 0.9));
  EXPECT_EQ(strip.barColor(1), platform::ui::withAlpha(colors.statusBad, 0.9));
  // Index 11 is the eleventh day after the 10th. The strip keeps the order it is given and cuts
  // after twelve, though the later days score higher.
  EXPECT_EQ(strip.barTooltip(11), "02/21");
  EXPECT_EQ(FirefallCandidateStrip({}, &host).sizeHint().height(), 0) << "nothing without candidates";
}

}  // namespace
}  // namespace orvane::weather
