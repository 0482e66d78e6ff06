/*
 * Builds the night deep-sky page as real widgets and checks what a user sees and can click: the
 * list with its chart and controls, expanded rows, the single-target view and the messages for
 * empty or failed cases. The fixture pushes the page on a route under real message tables and runs
 * real ranking jobs, counting them to show when work is or is not repeated. Loading, ranking and
 * layout finish on the event loop, so tests go through waitForList() or runLoopUntil() before they
 * look at widgets. Shared settings, ports and selections are cleared between tests.
 */
#include "planning/deep_sky/ui/night_deep_sky_page.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <stdexcept>

#include "base/civil_calendar.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/ui/night_exposure_details_view.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/night_target_row.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ports.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "root/locales/message_classes.h"
#include "planning/planning_module.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;

constexpr std::int64_t kHour = 3600000;

// Paris's winter zone, UTC+1.
astro::sky::LocalClock parisClock() {
  // The hour is added before the time is read as UTC, and the inverse below takes it off again, so
  // the two must change together.
  return {[](std::int64_t ms) {
            return base::WallClock::of(base::DateTime::fromMillisecondsSinceEpoch(ms + kHour, true));
          },
          [](const base::WallClock& reading) {
            return base::floorDivide<std::int64_t>(reading.asUtcMicroseconds(), 1000) - kHour;
          }};
}

// Hour and minute are Paris winter wall time: 21:00 gives 20:00 UTC.
std::int64_t parisMs(int year, int month, int day, int hour, int minute = 0) {
  return DateTime::utc(year, month, day, hour, minute).millisecondsSinceEpoch() - kHour;
}

common::DeepSkyObject object(const char* id, const char* type, const char* constellation, double raDeg,
                             double decDeg, std::optional<double> magnitude, std::optional<double> size) {
  common::DeepSkyObject o;
  o.id = id;
  o.type = type;
  o.constellation = constellation;
  o.raDeg = raDeg;
  o.decDeg = decDeg;
  // Magnitude and size may both be absent, which the subtitle test uses.
  o.magnitude = magnitude;
  o.majorAxis = size;
  return o;
}

// The widgets of type T under root (most have no meta-object of their own, so
// findChild cannot tell them apart).
template <typename T>
std::vector<T*> findAll(const QObject* root) {
  std::vector<T*> found;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

template <typename T>
T* findOne(const QObject* root, const QString& name = {}) {
  // Gives the first match, or null when there is none. An empty name accepts any widget of the
  // type.
  for (T* widget : findAll<T>(root)) {
    if (name.isEmpty() || widget->objectName() == name) return widget;
  }
  return nullptr;
}

QStringList textsUnder(const QWidget* root) {
  // Lets widgets that are waiting for their show event appear before the texts are read.
  QCoreApplication::processEvents();
  QStringList found;
  // ThemedText has no meta-object of its own, so findChildren cannot tell it apart.
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const common::ThemedText*>(child);
    // Asks whether the text would show if root were shown, so parts hidden on purpose are left out
    // even when root itself is not on screen.
    if (text != nullptr && text->isVisibleTo(root)) found << text->text();
  }
  return found;
}

class NightDeepSkyPageTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    window->resize(560, 1500);
    // The navigator is sized by hand to match the window, which is tall enough for the list and
    // its details.
    navigator->resize(window->size());
    common::EphemerisSettings::instance().resetForTesting();
    platform::Preferences::instance().remove(kFaintestMagnitudePreference);
    auto& context = common::PlanningContext::instance();
    context.setPlanningLocation({48.85, 2.35});
    // Keeps the shared planning clock at the same moment as the inputs handed to the page.
    context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(planning.timeMs, true));
    // Every object here is brighter than the default limit of 8, so only darkness and altitude can
    // keep one off the list.
    catalogue->objects = {
        object("NGC1976", "HII", "Ori", 83.82, -5.39, 4, 85),
        object("NGC0224", "G", "And", 10.68, 41.27, 3.4, 190),
        object("NGC1499", "EmN", "Per", 60.2, 36.4, 6, 145),
        object("NGC2237", "Cl+N", "Mon", 97.98, 4.95, 4.8, 80),
        object("NGC7000", "HII", "Cyg", 314.7, 44.3, 4, 120),
    };
  }

  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    // The ports belong to the process, so builders installed by one test would otherwise appear in
    // the next.
    deepSkyTargetViewsPort.fill({});
    selectedDeepSkyObject().setValue(std::nullopt);
    AstroTargetSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

  NightDeepSkyPageServices services() {
    NightDeepSkyPageServices s;
    // Ranks for real within the call, and the counter shows how often the page asked for it.
    s.runJob = [this](NightTargetJob job) -> QCoro::Task<NightTargetJobResult> {
      ++jobs;
      co_return runNightTargetJob(job);
    };
    // A flat horizon: zero altitude for all 360 entries, so no terrain hides a target.
    s.horizon = [](double, double) -> QCoro::Task<std::vector<double>> { co_return std::vector<double>(360, 0.0); };
    // The pointer is copied when services() runs. A test that resets the catalogue must do so
    // before it builds the page, while changes to the objects inside are still seen through the
    // shared pointer.
    s.loadCatalogue = [loaded = catalogue]() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
      // A null catalogue stands for a failed load. The throw is inside a coroutine, so the page
      // meets it when it awaits the task.
      if (!loaded) throw DeepSkyCatalogueError("the packaged catalogue is unreadable");
      co_return loaded;
    };
    s.clock = parisClock();
    s.planning = [this] { return planning; };
    s.planningReady = [] { return false; };
    s.workspaceActive = [this] { return workspaceActive; };
    return s;
  }

  // The page on a route of its own under the real English messages.
  NightDeepSkyPage* showPage() {
    auto* holder = new QWidget;
    // The messages are attached to the holder before the page is created beneath it, so the page
    // can find them while it is being built.
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* page = new NightDeepSkyPage(true, holder, services());
    column->addWidget(page);
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "night"}));
    return page;
  }

  // Waits for the list (no loading ring left turning) and runs the transitions.
  void waitForList(NightDeepSkyPage* page) {
    // All four conditions are needed: the catalogue has settled, no job is running, no layout is
    // waiting, and the loading line has left the widget tree.
    ASSERT_TRUE(runLoopUntil([&] {
      return page->state().cataloguePhase() != NightDeepSkyPageState::CataloguePhase::loading &&
             !page->state().running() && !page->layoutPending() &&
             page->findChild<QWidget*>("catalogueLoadingLine") == nullptr;
    }));
    settle();
    // Views a layout adds are shown on the next turn of the loop.
    QCoreApplication::processEvents();
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    QCoreApplication::processEvents();
    // Saves a picture for a person to look at. The test fails only if the file cannot be written;
    // nothing is compared.
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Sets the process zone as well, so anything that reads local time agrees with the injected
  // Paris clock.
  orvane::testing::ScopedTimeZone zone{"Europe/Paris"};
  std::shared_ptr<DeepSkyCatalogue> catalogue = std::make_shared<DeepSkyCatalogue>();
  // A winter evening in Paris: a long dark night.
  NightPlanningInputs planning{parisMs(2026, 1, 18, 21), 48.85, 2.35};
  int jobs = 0;
  bool workspaceActive = false;
};

// Stand-ins for the object views the app installs, named by their object.
QWidget* namedView(const char* kind, const common::DeepSkyObject& object, QWidget* parent) {
  auto* view = new common::ThemedText(QString("%1 of %2").arg(kind, QString::fromStdString(object.id)), {}, parent);
  // Named by kind, not by object, so tests find the view by its role and then read the object's id
  // from its text.
  view->setObjectName(kind);
  return view;
}

TEST_F(NightDeepSkyPageTest, ListsTheNightsTargetsUnderTheirChartAndControls) {
  NightDeepSkyPage* page = showPage();
  waitForList(page);
  const QStringList shown = textsUnder(page);
  EXPECT_TRUE(shown.contains("Nebulae & Galaxies")) << shown.join(" | ").toStdString();
  // The pattern stops at the first digit after the date, leaving the rest of the line free.
  // Exactly one text may match.
  EXPECT_TRUE(shown.filter(QRegularExpression("^Local night starting Jan 18 \\d")).size() == 1)
      << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("Show bright targets up to"));
  EXPECT_TRUE(shown.contains("Minimum Target Altitude (Degrees)"));
  EXPECT_TRUE(shown.contains("OpenNGC CC-BY-SA-4.0"));
  auto* magnitude = findOne<common::DropdownPill>(page, "magnitudeLimitRowPill");
  ASSERT_NE(magnitude, nullptr);
  EXPECT_EQ(magnitude->params().label, "mag 8");
  auto* altitude = findOne<common::DropdownPill>(page, "minAltitudeRowPill");
  ASSERT_NE(altitude, nullptr);
  // Built from the setting itself, so the check does not depend on what its default is.
  EXPECT_EQ(altitude->params().label,
            QString::fromStdString(formatDecimalTrimmed(common::ephemerisSetting("minTargetAltitude"), 1)) + "°");
  for (const char* icon : {"auto_awesome", "tune", "height", "filter_alt"}) {
    // Looks each name up in the icon table, since an unknown one would have no glyph to draw.
    EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  }

  // The winter sky of Paris: Orion, the Rosette, California and Andromeda are up; the
  // North America Nebula too, early. One chart lane and one row per target.
  ASSERT_FALSE(page->rows().empty());
  EXPECT_LE(page->rows().size(), 7u);
  const auto* chart = findOne<NightTimelineChart>(page);
  ASSERT_NE(chart, nullptr);
  // The list's chart has one lane per row. The chart inside an expanded row is the same type with
  // singleTarget set.
  EXPECT_FALSE(chart->input().singleTarget);
  EXPECT_EQ(chart->input().targets.size(), page->rows().size());
  EXPECT_EQ(jobs, 1);
  snapshot(page, "night_deep_sky_page");

  // Expanding keeps the rows: only the chevron turns and the details fade in.
  const std::vector<NightTargetRow*> rows = page->rows();
  ASSERT_GE(rows.size(), 2u);
  click(rows[0]->chevron());
  settle();
  EXPECT_EQ(page->rows(), rows);
  EXPECT_EQ(page->state().expandedObjectId(), rows[0]->result().object.id);
  EXPECT_TRUE(rows[0]->expanded());
  // A quarter turn back marks an open row; a folded one stays at 0.
  EXPECT_DOUBLE_EQ(rows[0]->chevron()->rotationTurns(), -0.25) << "points down";
  EXPECT_DOUBLE_EQ(rows[1]->chevron()->rotationTurns(), 0) << "points left";
  ASSERT_NE(rows[0]->details(), nullptr);
  const auto* single = findOne<NightTimelineChart>(rows[0]->details());
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->input().singleTarget);
  ASSERT_EQ(single->input().targets.size(), 1u);
  // The exposure plan is added to the details later than the click, so it has to be waited for.
  ASSERT_TRUE(runLoopUntil([&] { return rows[0]->details()->findChild<QWidget*>("nightExposurePlan") != nullptr; }));
  settle();
  snapshot(page, "night_deep_sky_page_expanded");

  // Another row takes the expansion; its own chevron folds it again.
  click(rows[1]->chevron());
  settle();
  EXPECT_FALSE(rows[0]->expanded());
  // Folding removes the details instead of hiding them, so a pointer to them must not be kept
  // across a click.
  EXPECT_EQ(rows[0]->details(), nullptr);
  EXPECT_TRUE(rows[1]->expanded());
  click(rows[1]->chevron());
  settle();
  EXPECT_FALSE(page->state().expandedObjectId());
  EXPECT_FALSE(rows[1]->expanded());
  EXPECT_EQ(jobs, 1) << "expanding ranks nothing anew";
}

TEST_F(NightDeepSkyPageTest, AnExpandedRowEndsWithTheObjectsNamesRow) {
  // Supplies just the one view that this test looks for; the other builder in the port stays
  // empty.
  deepSkyTargetViewsPort.fill({.yearVisibilityCard = [](const common::DeepSkyObject& o, QWidget* parent) {
    return namedView("yearVisibility", o, parent);
  }});
  NightDeepSkyPage* page = showPage();
  waitForList(page);
  ASSERT_FALSE(page->rows().empty());
  NightTargetRow* row = page->rows().front();
  click(row->chevron());
  settle();
  ASSERT_NE(row->details(), nullptr);
  const auto* names = row->details()->findChild<QWidget*>("yearVisibility");
  ASSERT_NE(names, nullptr);
  // The text carries the id, which shows that the row passed on its own object and not another
  // one.
  EXPECT_EQ(dynamic_cast<const common::ThemedText*>(names)->text(),
            QString::fromStdString("yearVisibility of " + row->result().object.id));
}

TEST_F(NightDeepSkyPageTest, ANightSelectionOnTheWorkspaceShowsTheTargetAlone) {
  deepSkyTargetViewsPort.fill({
      .targetHeader = [](const common::DeepSkyObject& o, bool showTitle, QWidget* parent) {
        // The name records the flag received, so finding "header" proves that showTitle arrived as
        // false.
        return namedView(showTitle ? "headerWithTitle" : "header", o, parent);
      },
      .yearVisibilityCard = [](const common::DeepSkyObject& o, QWidget* parent) {
        return namedView("yearVisibility", o, parent);
      },
  });
  const common::DeepSkyObject orion = catalogue->objects.front();
  // The selection and the active workspace have to be in place before the page is built, because
  // that is when it chooses between the list and the single target.
  selectDeepSkyObject(orion, kDeepSkySourceNight);
  workspaceActive = true;
  common::markHomeScreenStateCreated();
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  auto* column = new QVBoxLayout(holder);
  auto* page = new NightDeepSkyPage(false, holder, services());
  column->addWidget(page);
  column->addStretch(1);
  navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "night"}));
  // waitForList() is not needed here, as no list is laid out or ranked.
  settle();

  QWidget* selected = page->selectedTargetColumn();
  ASSERT_NE(selected, nullptr);
  const auto* header = selected->findChild<QWidget*>("header");
  ASSERT_NE(header, nullptr) << "the page's flag goes to the header rows";
  EXPECT_EQ(dynamic_cast<const common::ThemedText*>(header)->text(), "header of NGC1976");
  auto* details = findOne<NightExposureDetailsView>(selected);
  ASSERT_NE(details, nullptr);
  ASSERT_NE(selected->findChild<QWidget*>("yearVisibility"), nullptr);
  // The recommendation arrives after the first layout, so wait for it before checking that the
  // full plan is absent.
  ASSERT_TRUE(runLoopUntil([&] { return selected->findChild<QWidget*>("nightExposureRecommendation") != nullptr; }));
  settle();
  EXPECT_EQ(selected->findChild<QWidget*>("nightExposurePlan"), nullptr) << "compact: the recommendation alone";
  EXPECT_TRUE(page->rows().empty());
  EXPECT_EQ(page->findChild<QWidget*>("nightDeepSkyTitle"), nullptr);
  EXPECT_EQ(jobs, 0) << "nothing is ranked for the list";
  snapshot(page, "night_deep_sky_selected_target");

  // A later layout (the planning clock moved) keeps the details and the card.
  common::PlanningContext::instance().applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(planning.timeMs + kHour, true));
  page->state().settings().setSingleExposureSeconds(120);
  settle();
  EXPECT_EQ(page->selectedTargetColumn(), selected);
  EXPECT_EQ(findOne<NightExposureDetailsView>(selected), details);
}

TEST_F(NightDeepSkyPageTest, APageBuiltBeforeItSitsUnderTheMessagesLaysOutOnceShown) {
  // The tonight's-sky card builds its sections before it is put on screen.
  auto* page = new NightDeepSkyPage(true, nullptr, services());
  EXPECT_EQ(page->findChild<QWidget*>("nightDeepSkyTitle"), nullptr);
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  auto* column = new QVBoxLayout(holder);
  column->addWidget(page);
  // Being put under the holder and shown is what sets off the first layout.
  navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "night"}));
  waitForList(page);
  EXPECT_TRUE(textsUnder(page).contains("Nebulae & Galaxies"));
  EXPECT_FALSE(page->rows().empty());
}

TEST(NightTargetSubtitle, JoinsTypeConstellationMagnitudeAndSize) {
  const auto en = root::lookupCardMessages(common::parseLocaleName("en"));
  const auto de = root::lookupCardMessages(common::parseLocaleName("de"));
  const struct {
    common::DeepSkyObject object;
    // A reference, so the two message objects above must live as long as the table.
    const common::AppLocalizations& messages;
    const char* subtitle;
  } rows[] = {
      {object("NGC1976", "HII", "Ori", 83.82, -5.39, 4, 85), *en, "HII region  Orion  mag 4  85'"},
      {object("NGC1976", "HII", "Ori", 83.82, -5.39, 4, 85), *de, "HII region  Orion  mag 4  85'"},
      {object("NGC0224", "G", "And", 10.68, 41.27, 3.44, 12.5), *en, "Galaxy  Andromeda  mag 3.4  13'"},
      {object("IC0434", "DrkN", "", 85.25, -2.46, std::nullopt, std::nullopt), *en, "Dark nebula  mag 0"},
  };
  // Magnitudes keep one decimal and sizes are rounded to whole minutes: 3.44 gives 3.4 and 12.5
  // gives 13'. An empty constellation or a missing size is left out, while a missing magnitude
  // reads as 0. German keeps the same words for the first object.
  for (const auto& row : rows) {
    EXPECT_EQ(nightTargetSubtitle(row.messages, row.object), row.subtitle) << row.object.id;
  }
}

TEST_F(NightDeepSkyPageTest, FaintestMagnitudePickOffersFiveToTwelveAndRanksAgain) {
  NightDeepSkyPage* page = showPage();
  waitForList(page);
  click(findOne<common::DropdownPill>(page, "magnitudeLimitRowPill"));
  settle();
  // Searched from the window, since the choice list opens outside the page's own widgets.
  auto* list = findOne<common::ChoiceListView>(window.get());
  ASSERT_NE(list, nullptr);
  // The limits 5 through 12 make eight rows, so row n stands for magnitude 5 + n and row 5 for 10.
  ASSERT_EQ(list->rowCount(), 8);
  EXPECT_EQ(list->row(0).label, "mag 5");
  EXPECT_EQ(list->row(7).label, "mag 12");
  const int row = 5;  // mag 10
  // Rows are painted in a scrolling viewport and are not widgets. The click therefore aims at the
  // row's middle: its top, less the scrolled distance, plus half its height.
  click(list->viewport(), QPoint(40, list->rowTop(row) - list->scrollOffset() + list->rowHeight(row) / 2));
  settle();
  ASSERT_TRUE(runLoopUntil([&] { return page->state().faintestMagnitude() == 10; }));
  waitForList(page);
  EXPECT_EQ(platform::Preferences::instance().getDouble(kFaintestMagnitudePreference), 10);
  EXPECT_EQ(findOne<common::DropdownPill>(page, "magnitudeLimitRowPill")->params().label, "mag 10");
  // One ranking for the first list and one for the new limit; opening the sheet adds none.
  EXPECT_EQ(jobs, 2);
}

TEST_F(NightDeepSkyPageTest, SaysWhenTheNightHasNoDarknessOrNoTargets) {
  // Midsummer at 65° north: the Sun stays above -18°.
  planning = {parisMs(2026, 6, 21, 22), 65, 25};
  NightDeepSkyPage* page = showPage();
  waitForList(page);
  QStringList shown = textsUnder(page);
  EXPECT_TRUE(shown.contains("No astronomical darkness tonight")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("The Sun does not get below -18° for this local night, so faint nebulae and galaxies "
                             "are not rated."));
  // Without a dark window no job is started, so the message does not come from an empty ranking.
  EXPECT_EQ(jobs, 0);
  snapshot(page, "night_deep_sky_page_no_darkness");

  // Darkness, but every object fainter than the limit.
  planning = {parisMs(2026, 1, 18, 21), 48.85, 2.35};
  // Magnitude 11 is beyond the default limit of 8. The first page stays on the navigator, so the
  // texts are read from the new page only.
  catalogue->objects = {object("NGC2403", "G", "Cam", 114.2, 65.6, 11, 20)};
  NightDeepSkyPage* faint = showPage();
  waitForList(faint);
  shown = textsUnder(faint);
  EXPECT_TRUE(shown.contains("No nebulae or galaxies match this magnitude and altitude limit tonight."))
      << shown.join(" | ").toStdString();
  EXPECT_TRUE(faint->rows().empty());
}

TEST_F(NightDeepSkyPageTest, ACatalogueThatCannotBeLoadedShowsTheErrorLineAlone) {
  // Must come before showPage(), which copies the pointer into the loader.
  catalogue.reset();
  NightDeepSkyPage* page = showPage();
  waitForList(page);
  // Compares the whole list of texts, so a leftover title, control or chart label would fail it
  // too.
  EXPECT_EQ(textsUnder(page), QStringList{"Could not load the deep-sky catalog."});
  EXPECT_EQ(jobs, 0);
}

TEST_F(NightDeepSkyPageTest, TheAstroTabListsTheNightCard) {
  // Fills the port with the real builders. This page uses the app's own services and not the
  // fixture's.
  planning::registerPlanningModule();
  const AstroTabFeatures& features = astroTabFeaturesPort.get();
  ASSERT_TRUE(features.listView);
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // The holder never goes on the navigator, so this owner deletes it and the pages below it when
  // the test ends.
  std::unique_ptr<QWidget> owner(holder);
  auto* page = dynamic_cast<NightDeepSkyPage*>(features.listView(AstroTargetKind::deepSky, true, holder));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->headerRowsFlag());
  // Only the deep-sky kind together with the night flag leads to this page. Each of these pairs
  // must give some other widget.
  for (const auto& [kind, night] : {std::pair{AstroTargetKind::deepSky, false}, std::pair{AstroTargetKind::planets, false}}) {
    QWidget* other = features.listView(kind, night, holder);
    EXPECT_EQ(dynamic_cast<NightDeepSkyPage*>(other), nullptr);
    // Deleted at once, which also takes it off the holder, so it does no work during the waits
    // below.
    delete other;
  }
  // The astro-target panel's page for a target picked from the night list.
  ASSERT_TRUE(features.embeddedView);
  auto* keyed = dynamic_cast<NightDeepSkyPage*>(features.embeddedView(AstroTargetKind::deepSky, true, holder));
  ASSERT_NE(keyed, nullptr);
  // The embedded page is built without header rows, unlike the one in the list tab.
  EXPECT_FALSE(keyed->headerRowsFlag());
  // The packaged catalogue loads and the night is ranked in the background.
  ASSERT_TRUE(runLoopUntil(
      [&] { return page->state().cataloguePhase() == NightDeepSkyPageState::CataloguePhase::ready; }, std::chrono::seconds(60)));
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().running(); }, std::chrono::seconds(60)));
  // Both pages load and rank on their own. Each is waited for, so neither is still busy when the
  // holder is deleted.
  ASSERT_TRUE(runLoopUntil(
      [&] {
        return keyed->state().cataloguePhase() == NightDeepSkyPageState::CataloguePhase::ready &&
               !keyed->state().running() && !keyed->layoutPending();
      },
      std::chrono::seconds(60)));
}

}  // namespace
}  // namespace orvane::planning
