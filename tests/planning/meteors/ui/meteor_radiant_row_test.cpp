#include "planning/meteors/ui/meteor_radiant_row.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <algorithm>

#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/catalogue_messages.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_panel_rules.h"
#include "planning/meteors/ui/meteor_showers_panel.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

const MeteorShowerRecord& showerOf(std::string_view code) {
  return *std::find_if(meteorShowerTable().begin(), meteorShowerTable().end(),
                       [code](const MeteorShowerRecord& shower) { return shower.code == code; });
}

QColor paletteColour(common::ArgbColor colour) { return QColor::fromRgba(colour.value); }

class MeteorRadiantRowTest : public common::testing::ViewTest {
 protected:
  void SetUp() override { openWindow({420, 400}); }

  MeteorRadiantRow* openRow(const MeteorShowerRecord& shower, DateTime reference, bool showHeader = true) {
    auto* row = new MeteorRadiantRow(messages, {.shower = &shower, .year = 2025, .reference = reference,
                                                .latitude = 48.14, .longitude = 11.58, .showHeader = showHeader,
                                                .onClose = [this] { ++closes; }},
                                     accumulate, hours, aim, home);
    row->resize(400, 200);
    row->show();
    QCoreApplication::processEvents();
    return row;
  }
  static QString tileValue(QWidget* row, const char* tile) {
    return row->findChild<QWidget*>(tile)->findChild<common::ThemedText*>("tileValue")->text();
  }

  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  common::CatalogueMessages messages{::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn,
                                     ::orvane::l10n::cards::kTextsEn};
  platform::ValueNotifier<bool> accumulate{false};
  platform::ValueNotifier<std::optional<double>> hours{2.0};
  std::vector<std::pair<double, double>> aims;
  std::function<void(double, double)> aim = [this](double altitude, double azimuth) {
    aims.emplace_back(altitude, azimuth);
  };
  int closes = 0;
};

TEST_F(MeteorRadiantRowTest, ShowsTheRatesAndTheRadiantAndAimsAtARadiantAboveTheHorizon) {
  // The Perseids' radiant stands high in the north-east before dawn on 13 August.
  const DateTime night = DateTime::utc(2025, 8, 13, 1);
  MeteorRadiantRow* row = openRow(showerOf("PER"), night);
  EXPECT_EQ(row->findChild<QWidget*>("meteorActivityBars") != nullptr, true);
  EXPECT_EQ(tileValue(row, "zhrTile"), "100");
  const HorizonDirection radiant = computeRadiantPosition(showerOf("PER"), night, 48.14, 11.58);
  ASSERT_GT(radiant.altitude, 30);
  EXPECT_EQ(tileValue(row, "radiantTile"),
            QString::fromStdString(common::formatSignedWholeDegrees(radiant.altitude) + ", " +
                                   std::to_string(std::lround(radiant.azimuth)) + "° (" +
                                   common::compassPointAbbrev(radiant.azimuth) + ")"));
  EXPECT_EQ(tileValue(row, "zhrNowTile"),
            QString::number(std::lround(visibleHourlyRate(showerOf("PER"), night, std::nullopt, 48.14, 11.58))));
  EXPECT_TRUE(row->radiantTileTappable());
  QTest::mouseClick(row->findChild<QWidget*>("radiantTile"), Qt::LeftButton);
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_DOUBLE_EQ(aims[0].first, radiant.altitude);
  EXPECT_DOUBLE_EQ(aims[0].second, radiant.azimuth);
  QTest::mouseClick(row->findChild<QWidget*>("meteorRadiantClose"), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(row->grab().save(common::testing::snapshotDir() + "/meteor_radiant_row.png"));
}

TEST_F(MeteorRadiantRowTest, ARadiantAtOrBelowTheHorizonCannotBeTapped) {
  // The Geminids' radiant is below the Munich horizon at noon.
  MeteorRadiantRow* below = openRow(showerOf("GEM"), DateTime::utc(2025, 12, 14, 11), false);
  ASSERT_LE(below->radiant().altitude, 0);
  EXPECT_EQ(tileValue(below, "radiantTile"), "below horizon");
  EXPECT_FALSE(below->radiantTileTappable());
  below->tapRadiant();
  EXPECT_TRUE(aims.empty());
  EXPECT_EQ(tileValue(below, "zhrNowTile"), "0");
  EXPECT_EQ(below->findChild<QWidget*>("meteorActivityBars"), nullptr) << "no header";
  QTest::mouseClick(below->findChild<QWidget*>("meteorRadiantClose"), Qt::LeftButton);
  EXPECT_EQ(closes, 1) << "the chevron beside the content closes it";
  EXPECT_TRUE(below->grab().save(common::testing::snapshotDir() + "/meteor_radiant_row_below_horizon.png"));

  aim = nullptr;
  MeteorRadiantRow* noAim = openRow(showerOf("PER"), DateTime::utc(2025, 8, 13, 1));
  EXPECT_FALSE(noAim->radiantTileTappable()) << "without the application's aim action";
}

TEST_F(MeteorRadiantRowTest, ThePickerOffersWhatTheNightLeavesRoomForAndChoosingTurnsItOn) {
  // Munich in mid-December: a long night, every span is offered.
  MeteorAccumulationPicker picker(messages, 48.14, 11.58, DateTime::utc(2025, 12, 14, 20), accumulate, hours, home);
  ASSERT_EQ(picker.choices().size(), 5u);
  QComboBox* dropDown = picker.dropDown();
  EXPECT_EQ(dropDown->itemText(0), "1h");
  EXPECT_EQ(dropDown->itemText(3), "6h");
  EXPECT_TRUE(dropDown->itemText(4).startsWith("All night  ·  13.")) << dropDown->itemText(4).toStdString();
  EXPECT_EQ(dropDown->currentIndex(), 1) << "2 h stored";
  EXPECT_EQ(dropDown->itemData(0, Qt::SizeHintRole).toSize().height(), 40);

  EXPECT_FALSE(picker.toggle()->isChecked());
  picker.toggle()->click();
  EXPECT_TRUE(accumulate.value());
  EXPECT_TRUE(picker.toggle()->isChecked());
  picker.toggle()->click();
  EXPECT_FALSE(accumulate.value());

  picker.choose(4);
  EXPECT_EQ(hours.value(), std::nullopt);
  EXPECT_TRUE(accumulate.value()) << "choosing all night while off turns accumulation on";
  EXPECT_EQ(dropDown->currentIndex(), 4);
  hours.setValue(6.0);
  EXPECT_EQ(dropDown->currentIndex(), 3) << "follows the stored span";
}

TEST_F(MeteorRadiantRowTest, AStoredSpanTheShortNightDoesNotOfferBecomesAllNightAfterAFrame) {
  // London at midsummer: the Sun is below −12° for a few hours only, so 1 and 2 h.
  const DateTime midsummer = DateTime::utc(2025, 6, 21, 22);
  const std::optional<double> night = nightLengthHours(base::ZonedDateTime(midsummer), 51.5, -0.1);
  ASSERT_TRUE(night.has_value());
  ASSERT_GT(*night, 2.25);
  ASSERT_LE(*night, 4.25);
  hours.setValue(4.0);
  MeteorAccumulationPicker picker(messages, 51.5, -0.1, midsummer, accumulate, hours, home);
  ASSERT_EQ(picker.choices(), (std::vector<std::optional<double>>{1.0, 2.0, std::nullopt}));
  EXPECT_EQ(picker.dropDown()->currentIndex(), 2) << "shown as all night at once";
  EXPECT_EQ(hours.value(), 4.0) << "kept for the current frame";
  QCoreApplication::processEvents();
  EXPECT_EQ(hours.value(), std::nullopt);
}

TEST(MeteorCardColours, TheEffectiveRateColourChangesAtFortyAndTwelve) {
  const common::ThemePalette& palette = common::currentPalette();
  const std::pair<double, common::ArgbColor> cases[] = {{100 * 0.55, palette.statusGood}, {40, palette.statusGood},
                                                        {39.9, palette.statusCaution}, {12, palette.statusCaution},
                                                        {20 * 0.55, palette.statusBad}, {0, palette.statusBad}};
  for (const auto& [rate, colour] : cases) EXPECT_EQ(effectiveZhrColour(rate), paletteColour(colour)) << rate;
}

}  // namespace
}  // namespace orvane::planning
