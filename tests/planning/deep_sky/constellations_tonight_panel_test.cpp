/*
 * Drives the panel that lists the night's constellations, from the loaded stars to the rows, the
 * timeline and the views of a selected constellation. The fixture gives the panel services that
 * answer from its own star list and flags, sets a January evening in Paris and empties the port of
 * detail views, so a test changes one condition and then shows the panel. The list appears after
 * an asynchronous load, hence waitForLayout before rows are read. Clicks act through shared
 * objects such as the planning time and the selected constellation, which the fixture clears
 * afterwards. The last test goes through module registration instead.
 */
#include "planning/deep_sky/ui/constellations_tonight_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/night_timeline_bar.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ports.h"
#include "home/front_page/card_panel_hooks.h"
#include "root/locales/message_classes.h"
#include "planning/planning_module.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;
using Content = ConstellationsPanelFrame::Content;

constexpr std::int64_t kHour = 3600000;

// Paris clock time as UTC milliseconds: the time is first read as UTC, then moved back by the
// winter offset of one hour, so 21:00 on 18 January gives 20:00 UTC. This fits the January dates
// used here; summer time would need two hours.
std::int64_t parisMs(int year, int month, int day, int hour) {
  return DateTime::utc(year, month, day, hour).millisecondsSinceEpoch() - kHour;
}

// Bright stars of a few constellations (J2000, hours and degrees).
const std::vector<common::CatalogueStar> kStars = {
    {std::nullopt, 5.9195, 7.4071, 0.45},    {std::nullopt, 5.2423, -8.2016, 0.18},
    {std::nullopt, 6.7525, -16.7161, -1.46}, {std::nullopt, 14.2610, 19.1825, -0.05},
    {std::nullopt, 18.6156, 38.7837, 0.03},  {std::nullopt, 0.1398, 29.0904, 2.07},
    {std::nullopt, 2.1195, 23.4624, 2.01},   {std::nullopt, 3.4054, 49.8612, 1.79},
    {std::nullopt, 7.7553, 28.0262, 1.14},   {std::nullopt, 10.1395, 11.9672, 1.36},
    {std::nullopt, 0.6751, 56.5373, 2.24},
};

template <typename T>
std::vector<T*> findAll(const QObject* root) {
  std::vector<T*> found;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// Collects the texts that would be seen if root were shown. isVisibleTo leaves out hidden labels
// without requiring the window to be on screen, and pending events run first so that late changes
// count.
QStringList textsUnder(const QWidget* root) {
  QCoreApplication::processEvents();
  QStringList found;
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const common::ThemedText*>(child);
    if (text != nullptr && text->isVisibleTo(root)) found << text->text();
  }
  return found;
}

class ConstellationsTonightPanelTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    window->resize(560, 1600);
    navigator->resize(window->size());
    common::EphemerisSettings::instance().resetForTesting();
    AstroTargetSlots::instance().resetForTesting();
    selectedConstellation().setValue(std::nullopt);
    // Takes the views out of the port and keeps them for TearDown, so a panel starts without them
    // and a test fills in just the ones it watches.
    savedViews = constellationPanelViewsPort.exchange(std::nullopt);
    auto& context = common::PlanningContext::instance();
    context.setPlanningLocation({48.85, 2.35});
    context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(parisMs(2026, 1, 18, 21), true));
  }

  void TearDown() override {
    // Views filled in by a test may refer to that test's locals, so the saved ones go back before
    // a later test can call them.
    constellationPanelViewsPort.exchange(savedViews);
    selectedConstellation().setValue(std::nullopt);
    AstroTargetSlots::instance().resetForTesting();
    common::EphemerisSettings::instance().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    ViewTest::TearDown();
  }

  // The lambdas hold this and read the flags when they are called, not when the panel is made.
  // failLoad therefore has to be set before the load starts, while ephemerisOpened can be switched
  // on a panel already showing.
  ConstellationsPanelServices services() {
    ConstellationsPanelServices s;
    s.loadStars = [this]() -> QCoro::Task<std::vector<common::CatalogueStar>> {
      // The co_return below makes the lambda a coroutine: the exception is stored in the returned
      // task and comes out where that task is awaited, not at the call.
      if (failLoad) throw std::runtime_error("the bright-star list is unreadable");
      co_return kStars;
    };
    s.planning = [] {
      const std::int64_t ms = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
      return ConstellationPlanning{base::ZonedDateTime::fromMillisecondsSinceEpoch(ms, 3600), 48.85, 2.35};
    };
    s.planningReady = [this] { return planningReady; };
    s.ephemerisOpened = [this] { return ephemerisOpened; };
    return s;
  }

  // The panel on a route of its own under the real messages of `locale`.
  ConstellationsTonightPanel* showPanel(const char* locale = "en", bool showTitle = true) {
    // The messages are provided on the holder before the panel is built beneath it, and the route
    // is pushed last. A panel for a selected constellation is read straight after this call,
    // without waitForLayout.
    auto* holder = new QWidget;
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName(locale)),
                                       root::lookupAppLocalizations(common::parseLocaleName(locale)));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* panel = new ConstellationsTonightPanel(showTitle, {}, holder, services());
    column->addWidget(panel);
    column->addStretch(1);
    navigator->push(
        std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "constellations"}));
    return panel;
  }

  // Two things have to end: the star load, seen in the content leaving loading, and a layout still
  // queued after it. ASSERT_TRUE returns from this helper alone, so after a timeout the calling
  // test goes on with its own checks.
  void waitForLayout(ConstellationsTonightPanel* panel) {
    ASSERT_TRUE(runLoopUntil([&] { return panel->shownContent() != Content::loading && !panel->layoutPending(); }));
    settle();
    QCoreApplication::processEvents();
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // As a member, the zone holds from before SetUp until after TearDown.
  orvane::testing::ScopedTimeZone zone{"Europe/Paris"};
  std::optional<ConstellationPanelViews> savedViews;
  bool failLoad = false;
  bool planningReady = true;
  bool ephemerisOpened = false;
};

TEST_F(ConstellationsTonightPanelTest, ListsTonightsConstellationsUnderTheirTimeline) {
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  ASSERT_EQ(panel->shownContent(), Content::list);
  const QStringList shown = textsUnder(panel);
  EXPECT_TRUE(shown.contains("Constellations")) << shown.join(" | ").toStdString();
  EXPECT_EQ(shown.filter(QRegularExpression("^Local night starting Jan 18 \\d")).size(), 1)
      << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("When they're shootable tonight"));

  // The winter sky of Paris: Orion, Gemini, Taurus' neighbours and the
  // autumn constellations are up; Boötes and Lyra only at dawn or not at all.
  const std::vector<ConstellationRowView*>& rows = panel->rows();
  ASSERT_GE(rows.size(), 6u);
  std::vector<std::string> abbreviations;
  for (const ConstellationRowView* row : rows) abbreviations.push_back(row->row().key);
  EXPECT_NE(std::find(abbreviations.begin(), abbreviations.end(), "Ori"), abbreviations.end());
  // Equal neighbours are allowed; a score may just not rise from one row to the next.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i - 1]->row().ranking.score, rows[i]->row().ranking.score);
  }
  const ConstellationRow& orion =
      (*std::find_if(rows.begin(), rows.end(), [](auto* row) { return row->row().key == "Ori"; }))->row();
  EXPECT_EQ(orion.title, "Orion");
  EXPECT_EQ(orion.shortTitle, "Orion");
  ASSERT_EQ(orion.subtitleParts.size(), 2u);
  EXPECT_EQ(orion.subtitleParts[0], "Constellations");
  // Rigel's magnitude: of the two Orion stars in kStars, 0.45 and 0.18, the brighter one stands
  // for the constellation.
  EXPECT_EQ(orion.subtitleParts[1], "mag 0.18");
  ASSERT_EQ(orion.chips.size(), 3u);
  EXPECT_EQ(orion.chips[0].icon, "schedule");
  EXPECT_EQ(orion.chips[0].colour, SummaryChipColour::statusGood);
  EXPECT_TRUE(orion.chips[1].text.startsWith("Alt ")) << orion.chips[1].text.toStdString();
  EXPECT_TRUE(orion.chips[2].text.startsWith("Moon ")) << orion.chips[2].text.toStdString();

  // The timeline: night, Moon and the five best.
  ASSERT_EQ(findAll<NightTimelineBar>(panel).size(), 1u);
  const NightTimelineBar* bar = findAll<NightTimelineBar>(panel).front();
  // 2 + 5 = 7 although at least six rows exist: the lanes stop at five constellations while the
  // list goes on. Lane 2 + i belongs to row i, so both follow the same ranking.
  ASSERT_EQ(bar->lanes().size(), 7u);
  EXPECT_EQ(bar->lanes()[0]->label(), "Night");
  EXPECT_TRUE(QRegularExpression("^Moon \\d+% lit$").match(bar->lanes()[1]->label()).hasMatch())
      << bar->lanes()[1]->label().toStdString();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->lanes()[2 + i]->label(), rows[i]->row().shortTitle);
  EXPECT_GE(bar->labelWidth(), 82);
  EXPECT_LE(bar->labelWidth(), 132);
  snapshot(panel, "constellations_tonight_panel");
}

TEST_F(ConstellationsTonightPanelTest, ItalianTitlesCarryTheTranslationAndTheTimelineTheItalianName) {
  ConstellationsTonightPanel* panel = showPanel("it");
  waitForLayout(panel);
  const auto orion = std::find_if(panel->rows().begin(), panel->rows().end(),
                                  [](auto* row) { return row->row().key == "Ori"; });
  ASSERT_NE(orion, panel->rows().end());
  EXPECT_EQ((*orion)->row().title, "Orion (Orione)");
  EXPECT_EQ((*orion)->row().shortTitle, "Orione");
  const std::vector<NightTimelineBar*> bars = findAll<NightTimelineBar>(panel);
  ASSERT_EQ(bars.size(), 1u);
  QStringList lanes;
  for (const TimelineLaneRow* lane : bars.front()->lanes()) lanes << lane->label();
  EXPECT_FALSE(lanes.contains("Orion (Orione)"));
  const auto index = std::distance(panel->rows().begin(), orion);
  // Orion's rank is not asserted, and only the first five rows have a lane, so its name is
  // required there just when it ranks among them.
  if (index < 5) EXPECT_TRUE(lanes.contains("Orione")) << lanes.join(" | ").toStdString();
}

TEST_F(ConstellationsTonightPanelTest, DarknessWithoutAUsableConstellationShowsTheHeaderAndTheNoDarknessText) {
  // Full Moon on 3 January 2026 under the below-horizon policy.
  common::setEphemerisSetting("moonlightPolicy", static_cast<double>(common::MoonlightPolicy::belowHorizon));
  // Replaces the evening chosen in SetUp. Both this and the policy are set before the panel
  // exists, so its first ranking already sees them.
  common::PlanningContext::instance().applyPlanningTime(
      DateTime::fromMillisecondsSinceEpoch(parisMs(2026, 1, 3, 21), true));
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  const QStringList shown = textsUnder(panel);
  EXPECT_TRUE(shown.contains("Constellations"));
  EXPECT_EQ(shown.filter(QRegularExpression("^Local night starting Jan 3 \\d")).size(), 1)
      << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("No astronomical darkness tonight"));
  EXPECT_TRUE(panel->rows().empty());
  EXPECT_TRUE(findAll<NightTimelineBar>(panel).empty());
}

TEST_F(ConstellationsTonightPanelTest, AFailedLoadKeepsAnEmptyTableAndStillShowsTheHeader) {
  // The failed load still has to end the loading state, or waitForLayout would time out. With no
  // stars the panel then shows the same text as a night with nothing usable.
  failLoad = true;
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  EXPECT_TRUE(panel->state().constellations().empty());
  const QStringList shown = textsUnder(panel);
  EXPECT_TRUE(shown.contains("Constellations"));
  EXPECT_EQ(shown.filter(QRegularExpression("^Local night starting")).size(), 1);
  EXPECT_TRUE(shown.contains("No astronomical darkness tonight"));
  EXPECT_TRUE(panel->rows().empty());
}

TEST_F(ConstellationsTonightPanelTest, WithoutAPlanningContextOnlyTheNoDarknessTextShows) {
  planningReady = false;
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  EXPECT_EQ(panel->shownContent(), Content::noPlanning);
  // Comparing the whole list rules out a title or a night line as well.
  EXPECT_EQ(textsUnder(panel), QStringList{"No astronomical darkness tonight"});
}

TEST_F(ConstellationsTonightPanelTest, UsingARowMovesThePlanningTimeAndSelectsItOnceTheEphemerisPageIsOpen) {
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  ASSERT_GE(panel->rows().size(), 2u);
  // A copy, not a reference: the click makes the panel rebuild its rows, and the row view holding
  // this data goes away.
  const ConstellationRow second = panel->rows()[1]->row();
  const std::int64_t best = second.ranking.best.timeMs;
  // QPointer turns null when the row is destroyed, which the wait below uses as the sign that the
  // rows were rebuilt.
  const QPointer<ConstellationRowView> before = panel->rows()[1];
  QTest::mouseClick(panel->rows()[1]->head(), Qt::LeftButton);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), best);
  // Before the ephemeris page has been opened nothing is selected.
  EXPECT_FALSE(selectedConstellation().value());
  // The panel ranks again for the new planning time: its rows are made anew.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return before.isNull() && !panel->layoutPending();
  }));
  ASSERT_FALSE(panel->rows().empty());

  // The panel from above is kept: its service reads the flag when called, so the same kind of
  // click now selects as well as moving the time.
  ephemerisOpened = true;
  ConstellationRowView* row = panel->rows().front();
  const std::string abbreviation = row->row().key;
  QTest::mouseClick(row->head(), Qt::LeftButton);
  ASSERT_TRUE(selectedConstellation().value());
  EXPECT_EQ(selectedConstellation().value()->abbreviation, abbreviation);
  EXPECT_EQ(selectedConstellation().value()->bestTime.millisecondsSinceEpoch(), row->row().ranking.best.timeMs);
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  EXPECT_TRUE(flags.constellationsShown);
  EXPECT_TRUE(flags.constellationChosen);
}

TEST_F(ConstellationsTonightPanelTest, TheChevronExpandsTheRowsFactsAndCollapsesThemAgain) {
  // Each call of the facts view is recorded, so the size of built tells how often the details were
  // made: once for one expansion.
  std::vector<ConstellationFactsInput> built;
  constellationPanelViewsPort.fill({.facts = [&built](const ConstellationFactsInput& facts, QWidget* parent) {
    built.push_back(facts);
    auto* label = new QLabel(QString::fromStdString(facts.title), parent);
    label->setObjectName("constellationFacts");
    return static_cast<QWidget*>(label);
  }});
  ConstellationsTonightPanel* panel = showPanel();
  waitForLayout(panel);
  ASSERT_FALSE(panel->rows().empty());
  const std::string abbreviation = panel->rows().front()->row().key;
  // Shows whether the row was rebuilt: opening the details leaves the night as it is, so this very
  // object must survive, unlike after a click on a row's head.
  const QPointer<ConstellationRowView> first = panel->rows().front();
  QTest::mouseClick(panel->rows().front()->chevron(), Qt::LeftButton);
  // The state changes within the click; the row itself is examined after the wait, once the layout
  // has caught up.
  EXPECT_EQ(panel->state().expandedAbbreviation(), abbreviation);
  waitForLayout(panel);
  // The same night: the rows stay, only the expansion moves.
  ASSERT_FALSE(first.isNull());
  ConstellationRowView* expanded = panel->rows().front();
  EXPECT_EQ(expanded, first.data());
  EXPECT_TRUE(expanded->isExpanded());
  ASSERT_NE(expanded->details(), nullptr);
  ASSERT_EQ(built.size(), 1u);
  const ConstellationFactsInput& facts = built.front();
  EXPECT_EQ(facts.target.id, "con:" + abbreviation);
  EXPECT_DOUBLE_EQ(facts.raDegrees, facts.target.raDegrees);
  EXPECT_EQ(facts.best.timeMs, expanded->row().ranking.best.timeMs);
  EXPECT_EQ(facts.title, expanded->row().shortTitle.toStdString());
  // In English the localised name is the English name: only the abbreviation is an alias.
  EXPECT_EQ(facts.aliases, std::vector<std::string>{abbreviation});
  for (std::size_t i = 1; i < panel->rows().size(); ++i) EXPECT_FALSE(panel->rows()[i]->isExpanded());

  QTest::mouseClick(expanded->chevron(), Qt::LeftButton);
  EXPECT_FALSE(panel->state().expandedAbbreviation());
  waitForLayout(panel);
  EXPECT_FALSE(panel->rows().front()->isExpanded());
  // After collapsing, details() is null, so the facts are gone from the row and not merely hidden.
  EXPECT_EQ(panel->rows().front()->details(), nullptr);
}

TEST_F(ConstellationsTonightPanelTest, TheSelectedConstellationShowsItsHeaderAndYearVisibilityInstead) {
  struct Header {
    ConstellationTarget target;
    bool showTitle = false;
  };
  std::optional<Header> header;
  std::optional<std::tuple<SkyTargetRef, std::string, std::vector<std::string>>> year;
  // Both views record their arguments and return plain labels: the checks concern what the panel
  // hands over, not how the real views look.
  constellationPanelViewsPort.fill({
      .header = [&header](const ConstellationTarget& target, bool showTitle, QWidget* parent) -> QWidget* {
        header = Header{target, showTitle};
        return new QLabel("header", parent);
      },
      .yearVisibilityCard = [&year](const SkyTargetRef& ref, const std::string& title,
                                    const std::vector<std::string>& aliases, QWidget* parent) -> QWidget* {
        year.emplace(ref, title, aliases);
        return new QLabel("year", parent);
      },
  });
  // Flag and selection are in place before showPanel, since the content is checked right after it,
  // with no wait.
  ephemerisOpened = true;
  const ConstellationTarget orion{
      "Ori", "Orion", 5.2423, -8.2016, 0.18, DateTime::fromMillisecondsSinceEpoch(parisMs(2026, 1, 18, 22), true)};
  selectConstellation(orion);
  ConstellationsTonightPanel* panel = showPanel("it", false);
  EXPECT_TRUE(panel->state().showEmbedded());
  EXPECT_EQ(panel->shownContent(), Content::selected);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->target, orion);
  EXPECT_FALSE(header->showTitle);
  ASSERT_TRUE(year);
  EXPECT_EQ(std::get<0>(*year).id, "con:Ori");
  // The selection holds hours, the target reference degrees: 5.2423 × 15 = 78.6345.
  EXPECT_DOUBLE_EQ(std::get<0>(*year).raDegrees, 5.2423 * 15);
  EXPECT_DOUBLE_EQ(std::get<0>(*year).decDegrees, -8.2016);
  EXPECT_EQ(std::get<1>(*year), "Orione");
  // The Italian name is the title, so the English name counts as an alias next to the
  // abbreviation; in English it would equal the title and drop out.
  EXPECT_EQ(std::get<2>(*year), (std::vector<std::string>{"Orion", "Ori"}));

  // Without the ephemeris page's flag the selection is not shown.
  ephemerisOpened = false;
  // The selection is still set here; the flag alone makes the new panel fall back to the list.
  ConstellationsTonightPanel* list = showPanel();
  EXPECT_FALSE(list->state().showEmbedded());
  waitForLayout(list);
  EXPECT_EQ(list->shownContent(), Content::list);
}

TEST_F(ConstellationsTonightPanelTest, StartUpPutsThePanelInTheAstroTabAndTheToolCard) {
  planning::registerPlanningModule();
  const AstroTabFeatures& features = astroTabFeaturesPort.get();
  ASSERT_TRUE(features.listView && features.embeddedView);
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // The holder is on no route here, so this pointer owns it and, through Qt parenting, the panels
  // made under it.
  std::unique_ptr<QWidget> owner(holder);
  auto* listed =
      dynamic_cast<ConstellationsTonightPanel*>(features.listView(AstroTargetKind::constellations, false, holder));
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(listed->showTitle());
  auto* embedded =
      dynamic_cast<ConstellationsTonightPanel*>(features.embeddedView(AstroTargetKind::constellations, false, holder));
  ASSERT_NE(embedded, nullptr);
  EXPECT_FALSE(embedded->showTitle());
  QWidget* other = features.listView(AstroTargetKind::planets, false, holder);
  EXPECT_EQ(dynamic_cast<ConstellationsTonightPanel*>(other), nullptr);
  delete other;

  const home::CardPanelFactory& tool = home::featureCardPageFactory("constellations");
  ASSERT_TRUE(tool);
  // Declared after owner and so destroyed first: the page then leaves the holder before the holder
  // deletes its children. In the reverse order it would be deleted twice.
  std::unique_ptr<QWidget> page(tool());
  auto* panel = dynamic_cast<ConstellationsTonightPanel*>(page.get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->showTitle());
  // Made before it is placed, it lays out once it sits under the messages.
  page->setParent(holder);
  // The panel comes from the registered factory, not from services(), so kStars and the fixture's
  // flags play no part; the wait may last up to 60 seconds.
  ASSERT_TRUE(runLoopUntil([&] { return panel->shownContent() != Content::loading && !panel->layoutPending(); },
                           std::chrono::seconds(60)));
}

}  // namespace
}  // namespace orvane::planning
