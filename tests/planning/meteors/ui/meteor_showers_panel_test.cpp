/*
 * Drives the meteor showers panel through its widgets, found by object name, and checks the listed
 * year, the year picker, the footer, the selection in the sky and the way to the details page. The
 * panel reads its planning inputs through a callback, so a test changes the fixture's copy and
 * then refreshes the panel. Selection state is shared by all panels, and tests that need a sky
 * fill its port with lambdas over local variables. The fixture resets the shared state before and
 * after a test, since a leftover selection would change which rows a panel lists.
 */
#include "planning/meteors/ui/meteor_showers_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/catalogue_messages.h"
#include "common/l10n/message_lookup.h"
#include "common/net/back_online_signal.h"
#include "common/net/network_log.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/ui/meteor_shower_details_page.h"
#include "planning/meteors/ui/meteor_year_picker.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

using base::DateTime;

class MeteorShowersPanelTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    // The details pages opened here ask the local server, which has nothing.
    meteorNetworkSettings().baseUrl = server.url("");
    meteorNetworkSettings().dataStoreUrl = server.url("");
    openWindow({480, 1400});
    common::LocalizationScope::provide(
        window.get(),
        std::make_shared<common::CatalogueMessages>(::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn,
                                                    ::orvane::l10n::cards::kTextsEn),
        std::make_shared<common::CatalogueMessages>(::orvane::l10n::viviz::kCatalogue, ::orvane::l10n::viviz::kTextsEn,
                                                    ::orvane::l10n::viviz::kTextsEn));
    // With this hook off the rows offer no button for selecting a shower in the sky. Tests that
    // need the button set the hook before they open a panel.
    EphemerisSlots::instance().viewHooks.meteors = false;
    clearMeteorSkySelection();
  }
  // The shared state is reset while the fixture still stands, and the base fixture goes last. The
  // network settings return to their default values.
  void TearDown() override {
    EphemerisSlots::instance().viewHooks.meteors = false;
    clearMeteorSkySelection();
    common::PlanningContext::instance().clearPlanningTime();
    meteorNetworkSettings() = MeteorNetworkSettings{};
    ViewTest::TearDown();
  }
  MeteorShowersPanel* openPanel() {
    // The callback reads the fixture's planning inputs each time it is called, so later changes
    // reach the panel, but only when it asks again. The event round lets pending layout work
    // finish before a test clicks or takes a picture.
    auto* panel = new MeteorShowersPanel(home, [this] { return planning; });
    panel->resize(480, 1350);
    panel->show();
    QCoreApplication::processEvents();
    return panel;
  }
  static QString pillText(const MeteorShowersPanel* panel) {
    return panel->findChild<common::DropdownPill*>("meteorYearPill")->params().label;
  }
  // Null means that no picker is open, which the tests use to check that it has closed.
  static MeteorYearPickerSheet* sheetIn(QWidget* root) {
    return dynamic_cast<MeteorYearPickerSheet*>(root->findChild<QWidget*>(QStringLiteral("meteorYearPicker")));
  }
  // The picker has to be open. Row 0 is ten years before the planning year, so with 2025 index 12
  // is 2027, and an index beyond the rows throws. The panel is settled again after the event round
  // because handling the tap can start further timed work.
  void tapYear(std::size_t index) {
    QWidget* row = sheetIn(window.get())->rows().at(index);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    settle();
    QCoreApplication::processEvents();
    settle();
  }
  void openPicker(MeteorShowersPanel* panel) {
    QTest::mouseClick(panel->findChild<common::DropdownPill*>("meteorYearPill"), Qt::LeftButton);
    settle();
    QCoreApplication::processEvents();
    settle();
  }

  orvane::testing::LocalHttpServer server;
  MeteorPlanningInputs planning{DateTime::utc(2025, 8, 1, 21), 48.14, 11.58, false};
};

TEST_F(MeteorShowersPanelTest, ListsTheYearsShowersByPeakDateAndFollowsThePlanningYear) {
  MeteorShowersPanel* panel = openPanel();
  EXPECT_EQ(panel->year(), 2025);
  EXPECT_EQ(pillText(panel), "This year (2025)");
  const std::vector<std::string> codes = panel->rowCodes();
  ASSERT_EQ(codes.size(), 11u);
  // The order is by peak date within the year, so the list starts with the January shower and ends
  // with the December one.
  EXPECT_EQ(codes.front(), "QUA");
  EXPECT_EQ(codes.back(), "URS");
  EXPECT_EQ(panel->findChild<QWidget*>("selectInSky_PER"), nullptr) << "selecting is offered only in the workspace";
  ASSERT_NE(panel->findChild<QWidget*>("meteorPanelGlyph"), nullptr) << "the header starts with the meteor glyph";
  QTest::mouseClick(panel->findChild<QWidget*>("meteorPanelInfoButton"), Qt::LeftButton);
  settle();
  auto* infoText = window->findChild<QLabel*>("infoText");
  ASSERT_NE(infoText, nullptr) << "the info button opens the panel's info sheet";
  EXPECT_TRUE(infoText->text().contains("Each row shows a shower"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/meteor_showers_panel.png"));

  // Choosing the planning year clears the choice: the panel follows the planning time.
  panel->chooseYear(2023);
  EXPECT_EQ(panel->year(), 2023);
  EXPECT_EQ(panel->state().chosenYear, 2023);
  EXPECT_EQ(pillText(panel), "2023");
  panel->chooseYear(2025);
  EXPECT_FALSE(panel->state().chosenYear.has_value());
  planning.planningTime = DateTime::utc(2026, 2, 1);
  // The panel is not told about the new planning time, so it is refreshed by hand. With no chosen
  // year it then moves to 2026.
  panel->refreshPanel();
  EXPECT_EQ(panel->year(), 2026);
  EXPECT_EQ(pillText(panel), "This year (2026)");
  panel->chooseYear(2020);
  QTest::mouseClick(panel->findChild<QWidget*>("meteorPanelRefresh"), Qt::LeftButton);
  EXPECT_EQ(panel->year(), 2026) << "refresh goes back to the planning year";
  panel->chooseYear(2021);
  // The signal carries a counter, and raising it by one makes sure that the value differs and
  // listeners are told.
  common::backOnlineSignal().setValue(common::backOnlineSignal().value() + 1);
  EXPECT_EQ(panel->year(), 2026) << "so does the app-wide refresh signal";
  EXPECT_EQ(pillText(panel), "This year (2026)");
}

TEST_F(MeteorShowersPanelTest, TheFooterCountsTheMeteorNetworksFetchesAndThePanelsIssues) {
  MeteorShowersPanel* panel = openPanel();
  auto* footer = panel->findChild<common::DataStatusFooter*>("meteorPanelFooter");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->issueCount(), 0) << "a new panel starts with an empty log";
  // The network log is shared by the app and may already hold fetches, so the test compares with
  // this starting count. Of the two fetches recorded next, only the one under the meteor network's
  // source may raise it.
  const int before = footer->fetchCount();
  common::networkLog().recordNetworkFetch(kMeteorNetworkLogSource, true, 40, "GMN tally HTTP 200");
  common::networkLog().recordNetworkFetch("comets", true, 40, "COBS HTTP 200");
  EXPECT_EQ(footer->fetchCount(), before + 1) << "only the meteor network's requests";
  panel->state().issues.addIssueError("The meteor network did not answer.");
  EXPECT_EQ(footer->issueCount(), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/meteor_showers_panel_footer_issue.png"));
  // Opening the meteor panel for the sky starts it again, with an empty log.
  meteorSkySelection().panelOpen.setValue(!meteorSkySelection().panelOpen.value());
  EXPECT_TRUE(panel->state().issues.issueLogEntries().empty());
  EXPECT_EQ(panel->findChild<common::DataStatusFooter*>("meteorPanelFooter")->issueCount(), 0);
}

TEST_F(MeteorShowersPanelTest, ThePillsPickerOffersTwentyOneYearsAroundThePlanningYearAndSetsThePanelYear) {
  MeteorShowersPanel* panel = openPanel();
  panel->chooseYear(2030);
  openPicker(panel);
  MeteorYearPickerSheet* sheet = sheetIn(window.get());
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->rows().size(), 21u) << "centred on the planning year whatever year is chosen";
  // Row i stands for 2015 + i: ten years before 2025, the year itself at row 10, and ten after.
  // The chosen year 2030 is therefore row 15, and the tap on row 12 gives 2027.
  EXPECT_EQ(static_cast<common::SettingsOptionRow*>(sheet->rows()[0])->label(), "2015");
  EXPECT_EQ(static_cast<common::SettingsOptionRow*>(sheet->rows()[10])->label(), "This year (2025)");
  EXPECT_TRUE(static_cast<common::SettingsOptionRow*>(sheet->rows()[15])->isSelected());
  tapYear(12);
  EXPECT_EQ(sheetIn(window.get()), nullptr);
  EXPECT_EQ(panel->year(), 2027);
  EXPECT_EQ(panel->rowCodes().size(), 11u);

  openPicker(panel);
  tapYear(10);
  EXPECT_FALSE(panel->state().chosenYear.has_value()) << "the planning year is no choice";
  planning.planningTime = DateTime::utc(2026, 3, 1);
  panel->refreshPanel();
  EXPECT_EQ(panel->year(), 2026);
}

TEST_F(MeteorShowersPanelTest, AYearPickedAfterThePanelClosedIsDropped) {
  MeteorShowersPanel* panel = openPanel();
  openPicker(panel);
  ASSERT_NE(sheetIn(window.get()), nullptr);
  // The picker hangs in the window, not in the panel, and so outlives it. The tap then delivers a
  // year that no panel can take; the sheet must still close, and nothing may touch the deleted
  // panel.
  delete panel;
  tapYear(3);
  EXPECT_EQ(sheetIn(window.get()), nullptr);
}

TEST_F(MeteorShowersPanelTest, ATapOpensTheShowersDetailsForThePanelYear) {
  MeteorShowersPanel* panel = openPanel();
  // The chosen year differs from the planning year 2025, so the check on the page's year shows
  // which of the two is passed on.
  panel->chooseYear(2024);
  QCoreApplication::processEvents();
  QWidget* row = panel->findChild<QWidget*>("meteorRow_GEM");
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
  clock.advance(std::chrono::seconds(1));
  auto* page = dynamic_cast<MeteorShowerDetailsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state()->shower().code, "GEM");
  EXPECT_EQ(page->state()->year(), 2024);
}

TEST_F(MeteorShowersPanelTest, InTheWorkspaceASelectedShowerMovesTheTimeToItsPeakAndThePanelShowsOnlyIt) {
  std::optional<std::string> skyShower;
  // The lambdas hold references to skyShower, so it is declared before the port is filled and is
  // destroyed after it. They play the sky's part: the panel reads and writes the selection through
  // them.
  orvane::testing::ScopedPortFill sky(meteorsSkyShowerPort, [&](MeteorsSkyShowerPort& port) {
    port.selectedShower = [&] { return skyShower; };
    port.selectShower = [&](std::optional<std::string> code) { skyShower = std::move(code); };
  });
  common::markHomeScreenStateCreated();
  planning.hasPlanningContext = true;
  EphemerisSlots::instance().viewHooks.meteors = true;
  MeteorShowersPanel* panel = openPanel();
  panel->chooseYear(2026);
  auto* select = dynamic_cast<common::RoundIconButton*>(panel->findChild<QWidget*>("selectInSky_PER"));
  ASSERT_NE(select, nullptr);
  // One click sets the shower in the sky, the selected year and the open flag, moves the app's
  // planning time to the peak, and limits the panel to that shower.
  select->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(skyShower, "PER");
  EXPECT_EQ(meteorSkySelection().selectedYear.value(), 2026);
  EXPECT_TRUE(meteorSkySelection().panelOpen.value());
  const MeteorShowerRecord& perseids = *std::find_if(meteorShowerTable().begin(), meteorShowerTable().end(),
                                                     [](const auto& shower) { return shower.code == "PER"; });
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime(), showerPeakInstant(perseids, 2026));
  EXPECT_TRUE(panel->state().showSelectedOnly) << "the shown panel starts again on the selection";
  EXPECT_EQ(panel->rowCodes(), std::vector<std::string>{"PER"});

  // A second panel gets no year and no choice from the test, so what it shows comes from the
  // shared selection.
  MeteorShowersPanel* again = openPanel();
  EXPECT_TRUE(again->state().showSelectedOnly);
  QTest::mouseClick(again->findChild<QWidget*>("meteorRow_PER"), Qt::LeftButton, {}, QPoint(20, 20));
  clock.advance(std::chrono::seconds(1));
  auto* page = dynamic_cast<MeteorShowerDetailsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  // The fixture's planning time is still in 2025 and this panel had no year chosen, so 2026 can
  // only come from the selection.
  EXPECT_EQ(page->state()->year(), 2026) << "the selected shower's details open for the selected year";

  // Clearing works through the port as well, and the first panel, still open, has to go back to
  // the full list.
  clearMeteorSkySelection();
  EXPECT_FALSE(skyShower.has_value());
  EXPECT_FALSE(meteorSkySelection().selectedYear.value().has_value());
  EXPECT_FALSE(panel->state().showSelectedOnly);
  EXPECT_EQ(panel->rowCodes().size(), 11u);
}

TEST_F(MeteorShowersPanelTest, ACardSaysWhetherTheShowerIsActiveWhereItsRadiantIsAndItsChevronOpensIt) {
  planning.planningTime = DateTime::utc(2025, 8, 12, 22);
  MeteorShowersPanel* panel = openPanel();
  QWidget* perseids = panel->findChild<QWidget*>("meteorRow_PER");
  QWidget* geminids = panel->findChild<QWidget*>("meteorRow_GEM");
  ASSERT_NE(perseids, nullptr);
  ASSERT_NE(perseids->findChild<QWidget*>("activeNowBadge"), nullptr);
  EXPECT_EQ(geminids->findChild<QWidget*>("activeNowBadge"), nullptr);
  // Finds the caption by its separator, a dot between double spaces, and gives an empty string
  // when no text has it, so the checks for expected wording then fail.
  const auto captionOf = [](QWidget* row) {
    for (QWidget* child : row->findChildren<QWidget*>()) {
      auto* text = dynamic_cast<common::ThemedText*>(child);
      if (text != nullptr && text->text().contains(QStringLiteral("  ·  "))) return text->text();
    }
    return QString();
  };
  // At 00:00 CEST the Perseids' radiant stands in the north-east, the
  // Geminids' (in Gemini) is still below the horizon.
  const MeteorShowerRecord& per = *std::find_if(meteorShowerTable().begin(), meteorShowerTable().end(),
                                                [](const auto& shower) { return shower.code == "PER"; });
  // The expected angle comes from the same model and is rounded to whole degrees, so 27.6 would be
  // expected as 28. It has to be above zero, as the caption names no angle for a radiant below the
  // horizon.
  const double altitude = computeRadiantPosition(per, planning.planningTime, 48.14, 11.58).altitude;
  ASSERT_GT(altitude, 0);
  EXPECT_TRUE(captionOf(perseids).endsWith(QStringLiteral("  ·  Radiant %1°").arg(std::lround(altitude))))
      << captionOf(perseids).toStdString();
  // The peak may fall on the planning date or on the day after, depending on how the days are
  // counted, so both wordings pass.
  EXPECT_TRUE(captionOf(perseids).contains(QStringLiteral("(today)")) ||
              captionOf(perseids).contains(QStringLiteral("(in 1d)")))
      << captionOf(perseids).toStdString();
  EXPECT_TRUE(captionOf(geminids).endsWith(QStringLiteral("  ·  below horizon"))) << captionOf(geminids).toStdString();
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/meteor_shower_cards_active.png"));
  // In any other year no shower is active, the one at its peak on this date neither.
  for (const int year : {2024, 2026}) {
    panel->chooseYear(year);
    // The row is looked up again after each change of year, because the panel may have replaced
    // the earlier widgets.
    QWidget* shown = panel->findChild<QWidget*>("meteorRow_PER");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QWidget*>("activeNowBadge"), nullptr) << year;
    EXPECT_FALSE(captionOf(shown).contains(QStringLiteral("(today)"))) << year;
  }
  panel->chooseYear(2025);
  perseids = panel->findChild<QWidget*>("meteorRow_PER");
  geminids = panel->findChild<QWidget*>("meteorRow_GEM");
  EXPECT_NE(perseids->findChild<QWidget*>("activeNowBadge"), nullptr);

  auto* chevron = dynamic_cast<common::RoundIconButton*>(panel->findChild<QWidget*>("openShower_GEM"));
  ASSERT_NE(chevron, nullptr);
  chevron->click();
  clock.advance(std::chrono::seconds(1));
  auto* page = dynamic_cast<MeteorShowerDetailsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state()->shower().code, "GEM");
}

TEST_F(MeteorShowersPanelTest, TheSelectedShowerShowsItsRadiantPanelWhoseChevronEndsTheSelection) {
  std::optional<std::string> skyShower = "PER";
  // The port keeps the addresses of these two notifiers, so like skyShower they are declared
  // before it is filled and live longer than the filling.
  platform::ValueNotifier<bool> accumulate{false};
  platform::ValueNotifier<std::optional<double>> hours{2.0};
  orvane::testing::ScopedPortFill sky(meteorsSkyShowerPort, [&](MeteorsSkyShowerPort& port) {
    port.selectedShower = [&] { return skyShower; };
    port.selectShower = [&](std::optional<std::string> code) { skyShower = std::move(code); };
    port.accumulate = &accumulate;
    port.accumulationHours = &hours;
  });
  planning.planningTime = DateTime::utc(2025, 8, 12, 22);
  // The selection is set up by hand before the panel exists, so the panel has to find it when it
  // is built, without any click.
  meteorSkySelection().selectedYear.setValue(2025);
  meteorSkySelection().panelOpen.setValue(true);
  MeteorShowersPanel* panel = openPanel();
  EXPECT_EQ(panel->rowCodes(), std::vector<std::string>{"PER"});
  QWidget* radiantRow = panel->findChild<QWidget*>("meteorRadiantRow");
  ASSERT_NE(radiantRow, nullptr);
  EXPECT_TRUE(panel->grab().save(common::testing::snapshotDir() + "/meteor_selected_shower_panel.png"));
  // The chevron must end the whole selection: the shower in the sky, the open flag and the limit
  // to one row.
  dynamic_cast<common::RoundIconButton*>(radiantRow->findChild<QWidget*>("meteorRadiantClose"))->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(skyShower.has_value());
  EXPECT_FALSE(meteorSkySelection().panelOpen.value());
  EXPECT_EQ(panel->rowCodes().size(), 11u);
}

TEST_F(MeteorShowersPanelTest, TheNetworkChipOpensTheDetailsInTheWorkspaceToo) {
  std::optional<std::string> skyShower;
  orvane::testing::ScopedPortFill sky(meteorsSkyShowerPort, [&](MeteorsSkyShowerPort& port) {
    port.selectedShower = [&] { return skyShower; };
    port.selectShower = [&](std::optional<std::string> code) { skyShower = std::move(code); };
  });
  common::markHomeScreenStateCreated();
  EphemerisSlots::instance().viewHooks.meteors = true;
  MeteorShowersPanel* panel = openPanel();
  panel->chooseYear(2024);
  QCoreApplication::processEvents();
  // The chip lies inside the row, and in the workspace a shower can also be selected from there.
  // The click goes to the chip itself and must open the details while the sky's selection stays
  // empty.
  QWidget* chip = panel->findChild<QWidget*>("meteorRow_PER")->findChild<QWidget*>("networkBadge");
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(3, 3));
  clock.advance(std::chrono::seconds(1));
  EXPECT_FALSE(skyShower.has_value());
  auto* page = dynamic_cast<MeteorShowerDetailsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state()->shower().code, "PER");
  EXPECT_EQ(page->state()->year(), 2024);
}

}  // namespace
}  // namespace orvane::planning
