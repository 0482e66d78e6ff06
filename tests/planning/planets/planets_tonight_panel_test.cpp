/*
 * Runs the panel of tonight's planets in a real widget window and checks its list, chart,
 * selected-planet card and expandable rows. Most tests call showPanel(), which hands the panel
 * service callbacks that read the fixture's fields, so place, time and night are set through those
 * fields. Clicks travel back through the same callbacks and through a planet selection shared by
 * the whole process. Layout finishes asynchronously, so after an action that changes the panel a
 * test calls waitForLayout() before reading the widgets again.
 */
#include "planning/planets/ui/planets_tonight_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include "base/zoned_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/planets/planet_selection.h"
#include "planning/planets/ui/night_visibility_chart_view.h"
#include "planning/planets/ui/planet_row_view.h"
#include "planning/planning_module.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;

constexpr std::int64_t kHourMs = 3'600'000;

// Pending events are handled first so that queued updates reach the labels. isVisibleTo(root) asks
// whether a label would show if root were shown, so texts hidden inside the panel are left out
// even when root itself is not on screen.
QStringList textsUnder(const QWidget* root) {
  QCoreApplication::processEvents();
  QStringList found;
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const common::ThemedText*>(child);
    if (text != nullptr && text->isVisibleTo(root)) found << text->text();
  }
  return found;
}

// Returns the first themed text with that object name, or an empty string if there is none, so a
// missing label shows up as a failed comparison rather than a crash.
QString textNamed(const QWidget* root, const char* name) {
  for (const QWidget* child : root->findChildren<QWidget*>(name)) {
    if (const auto* text = dynamic_cast<const common::ThemedText*>(child)) return text->text();
  }
  return {};
}

// The selection and the target slots outlive a single test, so both are cleared before and after
// each one. Otherwise a planet chosen in one test could open the next test's panel on its card.
class PlanetsTonightPanelTest : public common::testing::ViewTest {
 protected:
  // The base SetUp must run first, since window and navigator are used right after it.
  void SetUp() override {
    ViewTest::SetUp();
    window->resize(600, 2000);
    navigator->resize(window->size());
    clearPlanetSelection();
    AstroTargetSlots::instance().resetForTesting();
  }

  void TearDown() override {
    clearPlanetSelection();
    AstroTargetSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

  // The callbacks capture the fixture and read its fields at call time, so changing latitude or
  // planningMs later affects the next call without rebuilding the panel. The fixture must
  // therefore outlive whatever holds these services.
  PlanetsPanelServices services() {
    PlanetsPanelServices s;
    s.planning = [this] { return PlanetsPlanning{planningMs, latitude, longitude}; };
    // The night from local noon (the zone is London, UTC in winter and summer noon at 11 UTC in June).
    s.nightWindow = [this](std::int64_t) { return PlanetsNightWindow{windowStartMs, windowStartMs + 24 * kHourMs}; };
    s.homePresent = [this] { return homePresent; };
    // Records the move for the test to inspect and also applies it, so the panel reads the new
    // time back through planning().
    s.setPlanningTime = [this](std::int64_t ms) {
      movedTo = ms;
      planningMs = ms;
    };
    return s;
  }

  // Builds the panel in a localized holder, pushes it as a page and returns once its layout has
  // settled. A test that needs another place, time or homePresent value must set it before this
  // call.
  PlanetsTonightPanel* showPanel(bool selection = false, bool showHeader = true, const char* locale = "en") {
    auto* holder = new QWidget;
    // The localization goes onto the holder before the panel is created, so the panel can already
    // find it through its parent while it is being constructed.
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName(locale)),
                                       root::lookupAppLocalizations(common::parseLocaleName(locale)));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* panel = new PlanetsTonightPanel(selection, showHeader, holder, services());
    column->addWidget(panel);
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "planets"}));
    waitForLayout(panel);
    return panel;
  }

  // Settles, waits until the panel reports no pending layout, then settles again for work that the
  // layout itself queued. A failed ASSERT leaves only this helper, so the calling test carries on
  // after the failure is recorded.
  void waitForLayout(PlanetsTonightPanel* panel) {
    settle();
    ASSERT_TRUE(runLoopUntil([&] { return !panel->layoutPending(); }));
    settle();
    QCoreApplication::processEvents();
  }

  // Only a failed save fails the test; the picture is not compared with anything.
  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  orvane::testing::ScopedTimeZone zone{"Europe/London"};
  // Greenwich on the evening of 15 January 2025, Mars at opposition the next day.
  double latitude = 51.4769;
  double longitude = 0.0005;
  std::int64_t planningMs = base::ZonedDateTime::utc(2025, 1, 15, 21).millisecondsSinceEpoch();
  std::int64_t windowStartMs = base::ZonedDateTime::utc(2025, 1, 15, 12).millisecondsSinceEpoch();
  bool homePresent = true;
  // Stays empty until the panel asks for a new planning time, which tells "never moved" apart from
  // "moved to the same time".
  std::optional<std::int64_t> movedTo;
};

TEST_F(PlanetsTonightPanelTest, ListsTheSevenPlanetsUnderTheNightsChart) {
  PlanetsTonightPanel* panel = showPanel();
  const QStringList shown = textsUnder(panel);
  EXPECT_TRUE(shown.contains("Planets")) << shown.join(" | ").toStdString();
  // Astronomical dusk at Greenwich on 15 January 2025 falls at about 18:20 UTC.
  EXPECT_TRUE(QRegularExpression("^Local night starting Jan 15 (18:[12]\\d|6:[12]\\d.PM)$")
                  .match(textNamed(panel, "planetsSubtitle"))
                  .hasMatch())
      << textNamed(panel, "planetsSubtitle").toStdString();

  ASSERT_NE(panel->chart(), nullptr);
  const std::vector<TimelineLaneRow*>& lanes = panel->chart()->rows();
  // Two lanes, the night and the Moon, come before the seven planets, so planet i sits in lane 2 +
  // i.
  ASSERT_EQ(lanes.size(), 9u);
  EXPECT_EQ(lanes[0]->label(), "Night");
  EXPECT_TRUE(QRegularExpression("^Moon Phase \\d+%$").match(lanes[1]->label()).hasMatch())
      << lanes[1]->label().toStdString();
  const QStringList planets = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
  for (int i = 0; i < planets.size(); ++i) EXPECT_EQ(lanes[2 + i]->label(), planets[i]);

  ASSERT_EQ(panel->rows().size(), 7u);
  for (int i = 0; i < planets.size(); ++i) {
    EXPECT_EQ(textNamed(panel->rows()[i], "planetRowName"), planets[i]);
    // A rise may be missing within the night, so "--" is accepted in place of a time.
    EXPECT_TRUE(QRegularExpression("^Rise (\\S+|--).* · Set ")
                    .match(textNamed(panel->rows()[i], "planetRowRiseSet"))
                    .hasMatch());
    EXPECT_NE(panel->rows()[i]->head(), nullptr);
  }
  // At 21:00 Mars is high in the east, Mercury (a morning star) has not risen.
  const PlanetRowView* mars = panel->rows()[2];
  EXPECT_EQ(textNamed(mars, "planetRowStatus"), "Up now");
  EXPECT_EQ(textNamed(panel->rows()[0], "planetRowStatus"), "Later");
  EXPECT_EQ(textNamed(mars, "planetRowMagnitude"), "Mag -1.4");
  QStringList chips;
  // The chip's wording is read from its accessible name rather than from a label inside it.
  for (const QWidget* chip : mars->findChildren<QWidget*>("planetFeatureChip")) chips << chip->accessibleName();
  EXPECT_TRUE(chips.contains("Extra bright -1.4")) << chips.join(" | ").toStdString();
  snapshot(panel, "planets_tonight_panel");
}

TEST_F(PlanetsTonightPanelTest, ATapMovesThePlanningTimeToTheBestMomentAndSelectsThePlanet) {
  PlanetsTonightPanel* panel = showPanel();
  const PlanetRowView* jupiter = panel->rows()[3];
  // Copied before the click, because the tap moves the planning time and the rows are then worked
  // out anew.
  const PlanetNightRow row = jupiter->row();
  ASSERT_TRUE(row.bestTimeMs.has_value());
  QTest::mouseClick(jupiter->head(), Qt::LeftButton);
  // Comparing the two optionals also fails if the callback never ran, since bestTimeMs is known to
  // hold a value.
  EXPECT_EQ(movedTo, row.bestTimeMs);
  ASSERT_TRUE(selectedPlanetSlot().value().has_value());
  EXPECT_EQ(selectedPlanetSlot().value()->body.name, "Jupiter");
  EXPECT_TRUE(showSelectedPlanetSlot().value());
  EXPECT_TRUE(AstroTargetSlots::instance().flags().planetChosen);
  EXPECT_TRUE(AstroTargetSlots::instance().flags().planetsShown);
  // The list panel keeps its list; the rows follow the new planning time.
  waitForLayout(panel);
  EXPECT_FALSE(panel->showsSelected());
  EXPECT_EQ(panel->rows().size(), 7u);
}

TEST_F(PlanetsTonightPanelTest, WithoutTheHomePageTheRowsCannotBeTapped) {
  homePresent = false;
  // The selection flag is on, so the absent home page is the only thing that keeps the list in
  // place below.
  PlanetsTonightPanel* panel = showPanel(true);
  for (const PlanetRowView* row : panel->rows()) EXPECT_EQ(row->head(), nullptr);
  // Not even a selection made elsewhere replaces the list.
  selectPlanet(panel->rows()[4]->row());
  waitForLayout(panel);
  EXPECT_FALSE(panel->showsSelected());
}

TEST_F(PlanetsTonightPanelTest, WithTheSelectionFlagTheSelectedPlanetReplacesTheList) {
  PlanetsTonightPanel* panel = showPanel(true, true);
  EXPECT_FALSE(panel->showsSelected());
  // Row 4 is Saturn. The rows are gone once the card replaces the list, so no pointer to one may
  // be kept past this click.
  QTest::mouseClick(panel->rows()[4]->head(), Qt::LeftButton);
  waitForLayout(panel);
  ASSERT_TRUE(panel->showsSelected());
  EXPECT_TRUE(panel->rows().empty());
  EXPECT_EQ(panel->chart(), nullptr);
  ASSERT_NE(panel->findChild<QWidget*>("selectedPlanetHeader"), nullptr);
  const auto* magnitude = dynamic_cast<common::LabeledValueRow*>(panel->findChild<QWidget*>("selectedPlanetMagnitude"));
  ASSERT_NE(magnitude, nullptr);
  EXPECT_EQ(magnitude->params().label, "Magnitude");
  const auto* altAz = dynamic_cast<common::LabeledValueRow*>(panel->findChild<QWidget*>("selectedPlanetAltAz"));
  ASSERT_NE(altAz, nullptr);
  // The sign is required and is either a plus or U+2212. Both angles are whole degrees, and the
  // azimuth is followed by its compass point in brackets.
  EXPECT_TRUE(QRegularExpression("^[+−]\\d+°, \\d+° \\([NESW]+\\)$").match(altAz->params().value).hasMatch())
      << altAz->params().value.toStdString();
  const QWidget* card = panel->findChild<QWidget*>("selectedPlanetCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->property("imageKey").toString(), "body:Saturn");
  snapshot(panel, "planets_selected_saturn");

  // Without the header flag the card starts with the cells.
  PlanetsTonightPanel* headless = showPanel(true, false);
  ASSERT_TRUE(headless->showsSelected());
  EXPECT_EQ(headless->findChild<QWidget*>("selectedPlanetHeader"), nullptr);

  // Clearing the shared selection is enough to bring the list back in the first panel, which is
  // still alive beneath the second page.
  clearPlanetSelection();
  waitForLayout(panel);
  EXPECT_FALSE(panel->showsSelected());
  EXPECT_EQ(panel->rows().size(), 7u);
}

TEST_F(PlanetsTonightPanelTest, TheChevronShowsAndHidesOneRowsDetails) {
  PlanetsTonightPanel* panel = showPanel();
  PlanetRowView* venus = panel->rows()[1];
  QTest::mouseClick(venus->chevron(), Qt::LeftButton);
  waitForLayout(panel);
  ASSERT_EQ(panel->rows()[1], venus);  // the same rows, only the expansion moved
  EXPECT_TRUE(venus->isExpanded());
  ASSERT_NE(venus->details(), nullptr);
  QStringList labels;
  for (const auto* line : venus->details()->findChildren<common::LabeledValueRow*>()) labels << line->params().label;
  EXPECT_EQ(labels, (QStringList{"Magnitude", "Alt / Az", "Best tonight", "Local peak", "Elongation", "Phase"}));
  snapshot(panel, "planets_venus_expanded");

  // Opening Mars has to close Venus, as at most one row is expanded at a time. A second click on
  // the same chevron then closes Mars as well, leaving none open.
  QTest::mouseClick(panel->rows()[2]->chevron(), Qt::LeftButton);
  waitForLayout(panel);
  EXPECT_FALSE(venus->isExpanded());
  EXPECT_TRUE(panel->rows()[2]->isExpanded());
  QTest::mouseClick(panel->rows()[2]->chevron(), Qt::LeftButton);
  waitForLayout(panel);
  EXPECT_FALSE(panel->rows()[2]->isExpanded());
  EXPECT_EQ(venus->details(), nullptr);
}

TEST_F(PlanetsTonightPanelTest, RowsAreKeptWithinTheMinuteAndTheChartWithinTheNight) {
  // Drives the state object directly, without a widget, so that consecutive frames can be
  // compared.
  PlanetsTonightPanelState state(services(), false, [] {});
  const PlanetsPanelFrame first = state.frame();
  // Starting from 21:00:00, this gives 21:00:30, still the same minute. The next step of 60
  // seconds gives 21:01:30, where new rows are expected.
  planningMs += 30'000;
  const PlanetsPanelFrame sameMinute = state.frame();
  EXPECT_EQ(sameMinute.rows, first.rows);
  planningMs += 60'000;
  const PlanetsPanelFrame nextMinute = state.frame();
  EXPECT_NE(nextMinute.rows, first.rows);
  ASSERT_TRUE(first.chart && nextMinute.chart);
  // Dereferenced so that the contents of the two charts are compared, not their addresses.
  EXPECT_EQ(*nextMinute.chart, *first.chart);
}

TEST_F(PlanetsTonightPanelTest, InAPolarDayThereIsNoChartAndTheSubtitleGivesTheDateOfNoon) {
  // At this latitude the Sun stays up around the June solstice, so the night has no dusk to put in
  // the subtitle and no dark span to chart.
  latitude = 78.22;
  longitude = 15.65;
  // 11:00 UTC is noon in London during summer time. Ten hours later the planning time is 21:00
  // UTC.
  windowStartMs = base::ZonedDateTime::utc(2025, 6, 21, 11).millisecondsSinceEpoch();
  planningMs = windowStartMs + 10 * kHourMs;
  PlanetsTonightPanel* panel = showPanel();
  EXPECT_EQ(panel->chart(), nullptr);
  EXPECT_FALSE(textsUnder(panel).contains("When they're up tonight"));
  EXPECT_EQ(textNamed(panel, "planetsSubtitle"), "Local night starting Jun 21");
  // No dark sample at all: the best altitude is the current one, never "Later".
  for (const PlanetRowView* row : panel->rows()) {
    EXPECT_NE(textNamed(row, "planetRowStatus"), "Later");
    EXPECT_FALSE(row->row().bestTimeMs.has_value());
  }
}

TEST_F(PlanetsTonightPanelTest, TheAstroTabShowsThePanelAndClosingThePaneClearsTheSelection) {
  // Must come before the port is read, since registering the module is what supplies the tab's
  // views.
  registerPlanningModule();
  const AstroTabFeatures& features = astroTabFeaturesPort.get();
  ASSERT_TRUE(features.listView && features.embeddedView);
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // This holder is never pushed as a page, so the test owns it. Deleting it also deletes its child
  // widgets.
  std::unique_ptr<QWidget> owner(holder);
  auto* listed = dynamic_cast<PlanetsTonightPanel*>(features.listView(AstroTargetKind::planets, false, holder));
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->rows().size(), 7u);
  auto* embedded = dynamic_cast<PlanetsTonightPanel*>(features.embeddedView(AstroTargetKind::planets, false, holder));
  ASSERT_NE(embedded, nullptr);

  selectPlanet(listed->rows()[3]->row());
  EXPECT_EQ(currentPlanetSelection()->body.name, "Jupiter");
  const auto& cleanUp = ephemerisToolCleanUp(EmbedKind::astroTargets);
  ASSERT_TRUE(cleanUp);
  // One call has to reset the selected planet, the flag that shows it and the current selection
  // derived from them, as the three checks below confirm.
  cleanUp();
  EXPECT_FALSE(selectedPlanetSlot().value().has_value());
  EXPECT_FALSE(showSelectedPlanetSlot().value());
  EXPECT_FALSE(currentPlanetSelection().has_value());
}

}  // namespace
}  // namespace orvane::planning
