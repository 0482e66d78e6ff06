#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/scoped_time_zone.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/kp_day_card.h"
#include "weather/cards/ui/sky_calendar_legends.h"

namespace orvane::weather {
namespace {

GeomagneticDay stormDay() {
  GeomagneticDay day;
  day.year = 2026;
  day.dayOfYear = 32;
  day.kp = {2.0, 2.33, 3.67, 5.33, 6.0, 4.67, 3.0, 2.67};
  day.ap = {7, 9, 22, 56, 80, 39, 15, 12};
  day.dailyAp = 30;
  day.sunspotNumber = 0;
  day.bartelsDay = 14;
  day.source = "GFZ";
  return day;
}

class KpDayCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
    window->setPalette(palette);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window->resize(400, 720);
  }
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* show(QWidget* card, const char* name) {
    card->setGeometry(window->rect());
    window->show();
    QApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    return card;
  }

  static QStringList texts(QWidget* card) {
    QStringList all;
    for (auto* child : card->findChildren<QWidget*>()) {
      if (auto* text = dynamic_cast<common::ThemedText*>(child)) all << text->text();
    }
    return all;
  }
  // The rows have no meta-object of their own: dynamic_cast tells them apart.
  static std::vector<CardInfoRow*> rows(QWidget* card) {
    std::vector<CardInfoRow*> all;
    for (auto* child : card->findChildren<QWidget*>()) {
      if (auto* row = dynamic_cast<CardInfoRow*>(child)) all.push_back(row);
    }
    return all;
  }
  static QStringList rowLabels(QWidget* card) {
    QStringList all;
    for (auto* row : rows(card)) all << row->label();
    return all;
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(KpDayCardTest, ADayWithRecordShowsItsBadgeChartsAndRows) {
  const orvane::testing::ScopedTimeZone zone("UTC");
  GeomagneticDay day = stormDay();
  day.issuedAt = base::DateTime::utc(2026, 2, 1, 12, 30).millisecondsSinceEpoch();
  QWidget* card = show(buildKpDayCardBody(day, KpArchiveYears{1932, 2026}, window.get()), "kp_day_card");
  auto* badge = card->findChild<QWidget*>("kpBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_NE(card->findChild<QWidget*>("kpStatusObserved"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("kpChart"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("apChart"), nullptr);
  // The badge is in the colour of Kp 6.
  const QImage image = badge->grab().toImage();
  bool orange = false;
  for (int x = 0; x < image.width() && !orange; ++x) {
    for (int y = 0; y < image.height() && !orange; ++y) orange = image.pixelColor(x, y).rgb() == 0xFFFFC800u;
  }
  EXPECT_TRUE(orange);
  EXPECT_EQ(rowLabels(card), (QStringList{"Sunspot Number", "Solar Activity Cycle Day"})) << "a sunspot number 0 shows";
  EXPECT_TRUE(texts(card).contains("Data source: GFZ"));
  EXPECT_TRUE(texts(card).contains("Kp"));
  bool issued = false;
  for (const QString& text : texts(card)) issued = issued || (text.startsWith("Issued: ") && text.contains("12"));
  EXPECT_TRUE(issued) << texts(card).join(" | ").toStdString();
}

TEST_F(KpDayCardTest, AGapInTheApValuesFallsBackToTheDailyAp) {
  GeomagneticDay day = stormDay();
  day.ap = {3, std::nullopt, 5};
  day.sunspotNumber = -1;
  day.bartelsDay.reset();
  day.isForecast = true;
  day.source.clear();
  QWidget* card = show(buildKpDayCardBody(day, std::nullopt, window.get()), "kp_day_card_forecast");
  EXPECT_EQ(card->findChild<QWidget*>("apChart"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("kpStatusForecast"), nullptr);
  EXPECT_EQ(rowLabels(card), QStringList{"ap"}) << "no sunspot row for -1";
  ASSERT_EQ(rows(card).size(), 1u);
  auto* ap = rows(card).front();
  EXPECT_EQ(ap->value(), "30");
  EXPECT_NE(ap->infoButton(), nullptr);
  for (const QString& text : texts(card)) EXPECT_FALSE(text.startsWith("Data source")) << "empty source";

  GeomagneticDay single = day;
  single.kp = {4.0};
  single.dailyAp.reset();
  QWidget* narrow = buildKpDayCardBody(single, std::nullopt, window.get());
  EXPECT_EQ(narrow->findChild<QWidget*>("kpChart"), nullptr) << "one Kp value draws no chart";
  EXPECT_TRUE(rowLabels(narrow).isEmpty());
}

TEST_F(KpDayCardTest, ADayWithoutRecordSaysNoDataWithTheArchiveYears) {
  QWidget* card = show(buildKpDayCardBody(std::nullopt, KpArchiveYears{1932, 2026}, window.get()), "kp_day_card_empty");
  EXPECT_TRUE(texts(card).contains(QString("No data") + QChar(QChar::LineSeparator) + "History available 1932–2026"))
      << texts(card).join(" | ").toStdString();
  KpDayData empty;
  QWidget* other = buildKpDayCard({2026, 2, 1}, &empty, 47, 8, window.get());
  EXPECT_NE(other->findChild<QWidget*>("cardNoData"), nullptr);
  QWidget* none = buildKpDayCard({2026, 2, 1}, nullptr, 47, 8, window.get());
  EXPECT_NE(none->findChild<QWidget*>("cardNoData"), nullptr);
}

TEST_F(KpDayCardTest, ASparklineWithAnEndValueLiftsItsLastBarToIt) {
  const KpSparkline plain({1, 2, 4, 6, 5, 3, 2, 1});
  EXPECT_EQ(plain.shownValues().size(), 8u);
  EXPECT_EQ(plain.shownValues()[3], 6);
  const KpSparkline ending({1, 2, 3}, 9);
  ASSERT_EQ(ending.shownValues().size(), 3u);
  EXPECT_DOUBLE_EQ(*ending.shownValues()[0], 8.8);
  EXPECT_DOUBLE_EQ(*ending.shownValues()[1], 8.9);
  EXPECT_DOUBLE_EQ(*ending.shownValues()[2], 9);
  EXPECT_EQ(ending.sizeHint(), QSize(32, 16));
}

TEST_F(KpDayCardTest, TheLegendsListTheirRowsInOrder) {
  const auto aurora = auroraLegendEntries(window.get());
  ASSERT_EQ(aurora.size(), 8u);
  EXPECT_EQ(aurora[0].text, "Each bar is one 3-hour Kp reading — taller means stronger geomagnetic activity");
  EXPECT_FALSE(aurora[0].colour);
  const QRgb levels[] = {0xFF92D050u, 0xFFF6EB14u, 0xFFFFC800u, 0xFFFF9600u, 0xFFFF0000u, 0xFFC80000u};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(aurora[1 + i].colour);
    EXPECT_EQ(aurora[1 + i].colour->rgb(), levels[i]);
    EXPECT_TRUE(aurora[1 + i].mark);
  }
  EXPECT_EQ(aurora[1].text, "Kp 0–4 · quiet to active");
  EXPECT_EQ(aurora[6].text, "Kp 9 · G5 extreme storm");
  EXPECT_EQ(aurora[7].text, "Dashed underline — forecast, not yet observed");

  const auto weather = weatherLegendEntries(window.get());
  ASSERT_EQ(weather.size(), 11u);
  EXPECT_EQ(weather[0].text, "Clear");
  EXPECT_EQ(weather[4].text, "Drizzle");
  EXPECT_EQ(weather[9].text, "Thunderstorm");
  for (const auto& entry : weather) EXPECT_FALSE(entry.colour);

  const auto night = nightLegendEntries(window.get());
  ASSERT_EQ(night.size(), 6u);
  const char* nightTexts[] = {"Moonless dark sky for at least 30m",
                              "Moonless dark sky for at least 2h",
                              "Moonless dark sky for at least 4h",
                              "Milky Way Center up in a moonless dark sky for at least 20m",
                              "Milky Way Center up in a moonless dark sky for at least 1h 30m",
                              "Milky Way Center up in a moonless dark sky for at least 3h"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(night[i].text, nightTexts[i]);
    ASSERT_TRUE(night[i].colour);
    EXPECT_EQ(night[i].colour->rgb(), i < 3 ? 0xFFFFC93Cu : 0xFF4ED47Au);
  }

  const auto moon = moonLegendEntries(window.get());
  ASSERT_EQ(moon.size(), 4u);
  EXPECT_FALSE(moon[0].colour);
  EXPECT_EQ(moon[1].colour, platform::ui::Theme::application().colors().statusGood);
  EXPECT_EQ(moon[3].text, "Thin crescent too faint to see (Yallop E–F)");
}

TEST_F(KpDayCardTest, TheLegendMarksLookRight) {
  // Every legend's marks beside their texts, the way the calendar's legend sheet lays them out.
  auto* column = new QWidget(window.get());
  auto* layout = new QVBoxLayout(column);
  std::vector<common::CalendarLegendEntry> all;
  for (auto entries : {moonLegendEntries(window.get()), nightLegendEntries(window.get()),
                       auroraLegendEntries(window.get()), weatherLegendEntries(window.get())}) {
    all.insert(all.end(), entries.begin(), entries.end());
  }
  for (const auto& entry : all) {
    auto* row = new QHBoxLayout;
    auto* box = new QWidget(column);
    box->setFixedWidth(48);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    ASSERT_TRUE(entry.mark);
    boxLayout->addWidget(entry.mark(box), 0, Qt::AlignCenter);
    row->addWidget(box);
    auto* text = new QLabel(entry.text, column);
    text->setStyleSheet(QString("color: %1;").arg(entry.colour.value_or(Qt::white).name()));
    row->addWidget(text, 1);
    layout->addLayout(row);
  }
  window->resize(560, 960);
  column->setGeometry(window->rect());
  show(column, "sky_calendar_legend_marks");
}

TEST_F(KpDayCardTest, AMoonLegendRowInTheTextColourLeavesItsColourAbsent) {
  platform::ui::Theme theme;
  platform::ui::ThemeColors colours = theme.colors();
  colours.text = colours.statusCaution;
  theme.setColors(colours);
  platform::ui::provideScope(window.get(), &theme);
  const auto moon = moonLegendEntries(window.get());
  EXPECT_TRUE(moon[1].colour);
  EXPECT_FALSE(moon[2].colour) << "the aid row's colour is the text colour";
  EXPECT_TRUE(moon[3].colour);
}

}  // namespace
}  // namespace orvane::weather
