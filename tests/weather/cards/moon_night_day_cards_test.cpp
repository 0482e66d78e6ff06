#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "support/scoped_time_zone.h"
#include "weather/cards/core/moon_day.h"
#include "weather/cards/core/night_darkness.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/moon_day_card.h"
#include "weather/cards/ui/night_day_card.h"

namespace orvane::weather {
namespace {

constexpr double kMeccaLat = 21.4225;
constexpr double kMeccaLon = 39.8262;

// The descendants of a type; the card views have no meta-object of their
// own, so findChildren cannot tell them apart.
template <typename T>
std::vector<T*> allOf(QWidget* parent) {
  std::vector<T*> found;
  for (auto* child : parent->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

class MoonNightDayCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    useLocale("en");
  }
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void useLocale(const char* locale) {
    window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
    window->setPalette(palette);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    window->resize(400, 760);
  }

  QWidget* show(QWidget* card, const char* name) {
    card->setGeometry(window->rect());
    window->show();
    QApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    return card;
  }

  // The label-value pairs of the card's rows, in order.
  static std::vector<std::pair<QString, QString>> rowsOf(QWidget* card) {
    std::vector<std::pair<QString, QString>> rows;
    for (auto* row : allOf<CardInfoRow>(card)) rows.emplace_back(row->label(), row->value());
    return rows;
  }

  static QString valueOf(QWidget* card, const QString& label) {
    for (const auto& [l, v] : rowsOf(card)) {
      if (l == label) return v;
    }
    return {};
  }

  static QStringList textsOf(QWidget* card) {
    QStringList texts;
    for (auto* text : allOf<common::ThemedText>(card)) texts << text->text();
    return texts;
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(MoonNightDayCardsTest, TheMoonCardOfAYoungCrescentEvening) {
  const testing::ScopedTimeZone tz("Asia/Riyadh");
  const base::CalendarDate date{2024, 3, 11};
  const MoonDayData day = computeMoonDay(date, kMeccaLat, kMeccaLon);
  QWidget* card = show(buildMoonDayCard(date, &day, kMeccaLat, kMeccaLon, window.get()), "moon_day_card_crescent");
  const auto rows = rowsOf(card);
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[0].first, "Phase");
  EXPECT_EQ(rows[0].second, "Waxing Crescent");  // a day and a quarter after the new moon
  EXPECT_EQ(rows[1].first, "Age");
  EXPECT_EQ(rows[1].second, QString::number(day.ageDays, 'f', 1) + " days");
  EXPECT_EQ(valueOf(card, "Illumination"), QString::number(std::lround(day.illumination * 100)) + "%");
  EXPECT_TRUE(valueOf(card, "Distance").endsWith(" km"));
  EXPECT_EQ(valueOf(card, "Distance").count(','), 1);
  EXPECT_FALSE(valueOf(card, "Moonset").isEmpty());
  // The crescent panel: an evening result with q to two decimals.
  const QStringList texts = textsOf(card);
  EXPECT_TRUE(texts.contains("Yallop Crescent Visibility"));
  const auto after = std::find_if(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("After sunset · best at "); });
  ASSERT_NE(after, texts.end());
  EXPECT_TRUE(after->contains(" · q = ")) << after->toStdString();
}

TEST_F(MoonNightDayCardsTest, TheMoonCardNearFullHasNoCrescentPanel) {
  const testing::ScopedTimeZone tz("Europe/Paris");
  const base::CalendarDate date{2024, 3, 25};
  const MoonDayData day = computeMoonDay(date, 48.85, 2.35);
  QWidget* card = show(buildMoonDayCard(date, &day, 48.85, 2.35, window.get()), "moon_day_card_full");
  EXPECT_EQ(rowsOf(card)[0].second, "Full Moon");
  EXPECT_FALSE(textsOf(card).contains("Yallop Crescent Visibility"));
}

TEST_F(MoonNightDayCardsTest, PolarMoonBelowTheHorizonShowsNeitherRiseNorSet) {
  const testing::ScopedTimeZone tz("UTC");
  // Svalbard near the Moon's southern standstill: it stays down all day.
  const base::CalendarDate date{2025, 1, 29};
  const MoonDayData day = computeMoonDay(date, 85, 15);
  QWidget* card = buildMoonDayCard(date, &day, 85, 15, window.get());
  for (const auto& [label, value] : rowsOf(card)) {
    EXPECT_NE(label, "Moonrise");
    EXPECT_NE(label, "Moonset");
  }
}

TEST_F(MoonNightDayCardsTest, CardsOfAnotherKindShowTheNoDataText) {
  const NightDarknessData night;
  const MoonDayData moon;
  QWidget* moonCard = show(buildMoonDayCard({2024, 3, 11}, &night, 0, 0, window.get()), "moon_day_card_no_data");
  EXPECT_TRUE(textsOf(moonCard).contains("No data"));
  delete moonCard;
  QWidget* nightCard = buildNightDayCard({2024, 3, 11}, &moon, 0, 0, window.get());
  EXPECT_TRUE(textsOf(nightCard).contains("No data"));
  delete nightCard;
  EXPECT_TRUE(textsOf(buildNightDayCard({2024, 3, 11}, nullptr, 0, 0, window.get())).contains("No data"));
}

TEST_F(MoonNightDayCardsTest, MoonTextsFollowTheRules) {
  EXPECT_EQ(apparentSizeText(window.get(), kMeanMoonDistanceKm), "About average");
  EXPECT_EQ(apparentSizeText(window.get(), kMeanMoonDistanceKm * 0.94), "6% larger");
  EXPECT_EQ(apparentSizeText(window.get(), kMeanMoonDistanceKm * 1.05), "5% smaller");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::a), "Easily visible");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::b), "Visible in a clear sky");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::c), "Hard to see — optical aid helps");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::d), "Hard to see — optical aid helps");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::e), "Below naked-eye visibility");
  EXPECT_EQ(crescentVerdict(window.get(), astro::sky::YallopZone::f), "Below naked-eye visibility");
  const auto& colors = platform::ui::Theme::application().colors();
  using Z = astro::sky::YallopZone;
  const std::pair<Z, QColor> zones[] = {{Z::a, colors.statusGood},    {Z::b, colors.statusGood},
                                        {Z::c, colors.statusCaution}, {Z::d, colors.statusCaution},
                                        {Z::e, colors.statusBad},     {Z::f, colors.statusBad}};
  for (const auto& [zone, colour] : zones) EXPECT_EQ(crescentZoneColor(zone, colors), colour);
  MoonDayData day;
  day.constellationAbbreviation = "Sgr";
  day.constellationName = "Sagittarius";
  EXPECT_EQ(constellationLabel(window.get(), day), "Sagittarius");
  useLocale("zh");
  EXPECT_EQ(constellationLabel(window.get(), day), QString::fromUtf8("人马座"));
  day.constellationAbbreviation = "And";
  day.constellationName = "Andromeda";
  EXPECT_EQ(constellationLabel(window.get(), day), "Andromeda");
}

TEST_F(MoonNightDayCardsTest, MoonTimeLabelsCarryTheDateOfAnotherDay) {
  const testing::ScopedTimeZone tz("UTC");
  const std::int64_t sameDay = base::DateTime::utc(2024, 3, 11, 18, 5).millisecondsSinceEpoch();
  const std::int64_t dayBefore = base::DateTime::utc(2024, 3, 10, 23, 40).millisecondsSinceEpoch();
  const QString clock = moonTimeLabel(window.get(), sameDay, {2024, 3, 11});
  EXPECT_FALSE(clock.contains(' ')) << clock.toStdString();
  const QString earlier = moonTimeLabel(window.get(), dayBefore, {2024, 3, 11});
  EXPECT_TRUE(earlier.contains("10")) << earlier.toStdString();
  EXPECT_TRUE(earlier.contains(' '));
}

TEST_F(MoonNightDayCardsTest, MoonBadgeDots) {
  MoonDayData day;
  day.principalPhaseDay = true;
  day.crescentZone = astro::sky::YallopZone::e;
  const auto& colors = platform::ui::Theme::application().colors();
  EXPECT_EQ(MoonDayBadge(day, window.get()).dotColour(), colors.text);
  day.principalPhaseDay = false;
  EXPECT_EQ(MoonDayBadge(day, window.get()).dotColour(), colors.statusBad);
  day.crescentZone.reset();
  EXPECT_FALSE(MoonDayBadge(day, window.get()).dotColour().has_value());
}

TEST_F(MoonNightDayCardsTest, TheNightCardOfADarkNight) {
  const testing::ScopedTimeZone tz("America/Santiago");
  const base::CalendarDate date{2024, 5, 5};
  const NightDarknessData night = computeNightOf(date, -24.6, -70.4);
  QWidget* card = show(buildNightDayCard(date, &night, -24.6, -70.4, window.get()), "night_day_card_dark");
  const QStringList texts = textsOf(card);
  EXPECT_FALSE(texts.contains("No astronomical darkness this night"));
  EXPECT_TRUE(texts.contains("Moonless night"));
  EXPECT_TRUE(texts.contains("Moonless MWC"));
  EXPECT_TRUE(texts.contains(formatMinutesDuration(window.get(), night.moonlessMinutes)));
  EXPECT_TRUE(texts.contains(*formatClockSpan(window.get(), night.moonlessStart, night.moonlessEnd)));
  EXPECT_EQ(valueOf(card, "Illumination"), QString::number(std::lround(night.moonIllumination * 100)) + "%");
  const auto marks = allOf<RatingMarks>(card);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->count(), 3);
  ASSERT_EQ(allOf<NightAltitudeChart>(card).size(), 1u);
}

TEST_F(MoonNightDayCardsTest, TheNightCardOfAWhiteNight) {
  const testing::ScopedTimeZone tz("Europe/Helsinki");
  const base::CalendarDate date{2024, 6, 21};
  const NightDarknessData night = computeNightOf(date, 60.17, 24.94);
  QWidget* card = show(buildNightDayCard(date, &night, 60.17, 24.94, window.get()), "night_day_card_no_darkness");
  const QStringList texts = textsOf(card);
  EXPECT_TRUE(texts.contains("No astronomical darkness this night"));
  EXPECT_EQ(texts.count("0h"), 2);
  EXPECT_EQ(allOf<RatingMarks>(card)[0]->count(), 0);
}

TEST_F(MoonNightDayCardsTest, DurationsAndSpans) {
  const std::pair<int, const char*> cases[] = {{120, "2h"}, {125, "2h 5m"}, {25, "25m"}, {0, "0h"}, {-5, "0h"}, {60, "1h"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(formatMinutesDuration(window.get(), minutes), text) << minutes;
  EXPECT_FALSE(formatClockSpan(window.get(), 1, std::nullopt));
  EXPECT_FALSE(formatClockSpan(window.get(), std::nullopt, 1));
  EXPECT_TRUE(formatClockSpan(window.get(), 0, 600000)->contains(QStringLiteral(" – ")));
}

TEST_F(MoonNightDayCardsTest, RatingMarksSnapshot) {
  auto* legend = new QWidget(window.get());
  auto* column = new QVBoxLayout(legend);
  for (int count = 0; count <= 3; ++count) {
    column->addWidget(buildRatingMarks(count, QColor::fromRgba(kMoonlessRatingColour), true));
    column->addWidget(buildRatingDots(count, QColor::fromRgba(kCoreRatingColour), false));
  }
  show(legend, "night_rating_marks");
  EXPECT_EQ(allOf<RatingMarks>(legend).size(), 8u);
}

}  // namespace
}  // namespace orvane::weather
