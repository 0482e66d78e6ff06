/*
 * Exercises the sky-object picker and the plain functions under it, from the opening tab and query
 * matching to the deep-sky rows and the star dot size. The fixture opens a picker in an English
 * window and waits until it has loaded; the tests then read its rows, chips and note and type into
 * its search field. Planets and stars come without set-up, while deep-sky objects reach the picker
 * through the alignment services port, which a test fills with its own loader or through the tab's
 * registration. The port and the sky catalogue are shared by the process, so a test has to set
 * them before it opens the picker.
 */
#include "planning/alignment/ui/alignment_sky_object_picker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/alignment/alignment_deep_sky_choices.h"
#include "planning/alignment/alignment_tab_registration.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/alignment/ui/sky_object_kind_chips.h"
#include "planning/alignment/ui/sky_object_row.h"
#include "support/scoped_port_fill.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using map::AlignmentSkyObjectKind;

// Holds the window the picker lives in. The window is a member, so it is destroyed after TearDown
// has run, and the picker still exists while the catalogue is reset there.
class AlignmentSkyObjectPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Has to come before open(), because the tests compare literal English texts such as "Nothing
    // matches." and "mag -1.4".
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 520);
  }
  void TearDown() override {
    // One test points the catalogue at a path that does not exist. Without this reset that setting
    // would carry over to the next test in the process.
    map::resetSkyCatalogueForTesting();
    platform::drainMicrotasks();
    // Qt does not run deleteLater() deletions in a plain processEvents(), so they are sent by
    // hand. This follows the microtasks so that widgets they schedule for deletion go as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Makes a picker with `current` as the chosen object and runs the loop until it reports
  // loaded(). A failed load has to end in loaded() too, or the tests of failures would stop here.
  // A wait that runs out is recorded as a failure, but the picker is still returned.
  AlignmentSkyObjectPicker* open(std::optional<SkyObjectEntry> current) {
    auto* picker = new AlignmentSkyObjectPicker(&window_, std::move(current), &window_);
    picker->resize(window_.size());
    window_.show();
    EXPECT_TRUE(orvane::testing::runLoopUntil([picker] { return picker->loaded(); }));
    return picker;
  }
  // Saves an image of the picker alone. Since the window behind it is not part of the grab, the
  // theme's surface colour is made the picker's own background first; it stays set for later
  // snapshots of the same picker.
  void snapshot(QWidget* picker, const char* name) {
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(picker).colors().surface);
    picker->setPalette(palette);
    picker->setAutoFillBackground(true);
    QCoreApplication::processEvents();  // rows added to a shown list appear with the next events
    EXPECT_TRUE(picker->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Titles in the order shown. During a query this runs through the sections one after another,
  // without their headers.
  static std::vector<QString> titles(const AlignmentSkyObjectPicker* picker) {
    std::vector<QString> out;
    for (const SkyObjectRow* row : picker->rows()) out.push_back(row->title());
    return out;
  }
  QWidget window_;
};

// Tabs are numbered planets 0, stars 1, deep sky 2 and Milky Way centre 3. Without a chosen object
// the picker opens on 0.
TEST(AlignmentSkyObjectTabsTest, TheOpeningTabFollowsTheChosenKindAndSearchesLookEverywhere) {
  const struct {
    std::optional<AlignmentSkyObjectKind> kind;
    int tab;
  } cases[] = {{std::nullopt, 0}, {AlignmentSkyObjectKind::planet, 0}, {AlignmentSkyObjectKind::star, 1},
               {AlignmentSkyObjectKind::deepSky, 2}, {AlignmentSkyObjectKind::milkyWayCenter, 3}};
  for (const auto& entry : cases) {
    std::optional<SkyObjectEntry> current;
    // The name "x" and the zero coordinates are fillers: the kind alone decides the tab.
    if (entry.kind) current = SkyObjectEntry{*entry.kind, "x", 0, 0, std::nullopt};
    EXPECT_EQ(initialSkyObjectTab(current), entry.tab);
  }
  // A row has three texts to search: the entry's English name, the translated label and the extra
  // search text.
  const SkyObjectPickerRow row{{AlignmentSkyObjectKind::deepSky, "M31 - Andromeda Galaxy", 0, 0, 3.4},
                               QStringLiteral("Andromedanebel"),
                               QStringLiteral("NGC224 M31")};
  // An empty query matches. "  ANDROMEDA " shows that case and outer spaces do not count, "nebel"
  // is found only in the label and "ngc224" only in the search text.
  for (const char* query : {"", "  ANDROMEDA ", "nebel", "ngc224"}) EXPECT_TRUE(skyObjectRowMatches(row, query)) << query;
  EXPECT_FALSE(skyObjectRowMatches(row, "orion"));
}

TEST_F(AlignmentSkyObjectPickerTest, TabsShowTheirSectionAndAQuerySearchesThemAll) {
  auto* picker = open(SkyObjectEntry{AlignmentSkyObjectKind::planet, "Jupiter", 0, 0, std::nullopt});
  EXPECT_EQ(picker->shownTab(), 0);
  const std::vector<QString> planets = titles(picker);
  // Stops the test on a wrong count, since the lines below index into the list. The eight rows run
  // from Mercury to Pluto without the Earth, which puts Mars at 2 and Jupiter at 3.
  ASSERT_EQ(planets.size(), 8u);
  EXPECT_EQ(planets.front(), "Mercury");
  EXPECT_EQ(planets.back(), "Pluto");
  // Jupiter, the current object, is checked.
  EXPECT_TRUE(picker->rows()[3]->isSelected());
  EXPECT_FALSE(picker->rows()[0]->isSelected());
  ASSERT_NE(picker->kindChips(), nullptr);
  // One chip for each tab, in tab order, so a chip's index is also its tab number.
  ASSERT_EQ(picker->kindChips()->chips().size(), 4u);
  EXPECT_TRUE(picker->kindChips()->chips()[0]->isSelected());
  snapshot(picker, "alignment_sky_object_picker");

  picker->showTab(1);
  ASSERT_FALSE(picker->rows().empty()) << "the packaged list has named stars";
  EXPECT_EQ(picker->rows().front()->title(), "Sirius") << "the brightest named star comes first";
  // XHIP gives Sirius V = −1.44.
  EXPECT_EQ(picker->rows().front()->magnitudeText(), "mag -1.4") << "stars show their magnitude";

  // Typing leaves the tabs: while there is a query no tab is shown and the chips are gone.
  QTest::keyClicks(picker->searchField(), "sirius");
  EXPECT_EQ(picker->shownTab(), std::nullopt);
  EXPECT_EQ(picker->kindChips(), nullptr);
  EXPECT_EQ(titles(picker), (std::vector<QString>{"Sirius"}));
  picker->searchField()->clear();
  QTest::keyClicks(picker->searchField(), "zzzz");
  EXPECT_TRUE(picker->rows().empty());
  EXPECT_EQ(picker->noteText(), "Nothing matches.");
  snapshot(picker, "alignment_sky_object_picker_none");
  // Empties the field by keys, as a user would. The picker opened on tab 0 and was moved to 1, so
  // getting 1 back shows that it remembers the last tab and not the opening one.
  picker->searchField()->selectAll();
  QTest::keyClick(picker->searchField(), Qt::Key_Backspace);
  EXPECT_EQ(picker->shownTab(), 1) << "an emptied query returns to the tab shown before";
}

TEST_F(AlignmentSkyObjectPickerTest, AListThatDoesNotLoadSaysSo) {
  // Set before open(), because the picker begins to load once it is made.
  map::resetSkyCatalogueForTesting(":/no/such/sky.json");
  auto* picker = open(std::nullopt);
  EXPECT_TRUE(picker->rows().empty());
  EXPECT_EQ(picker->noteText(), "Could not load the sky catalogue.");
  snapshot(picker, "alignment_sky_object_picker_failed");
}

// Builds a catalogue choice by hand. The position is the same for each object, so the order of the
// rows can come only from the other fields.
AlignDeepSkyChoice deepSky(std::string id, std::optional<double> magnitude, std::optional<std::string> common,
                           bool wellKnown) {
  AlignDeepSkyChoice choice;
  choice.object.id = id;
  choice.object.raDeg = 10.68;
  choice.object.decDeg = 41.27;
  choice.object.magnitude = magnitude;
  choice.designation = id;
  choice.commonName = std::move(common);
  // Reads choice.commonName because `common` has been moved from by now. "M31" with a common name
  // gives "M31 - Andromeda Galaxy"; "NGC2" without one stays "NGC2".
  choice.displayTitle = choice.commonName ? id + " - " + *choice.commonName : id;
  choice.nameVariants = {id, "variant-" + id};
  choice.wellKnown = wellKnown;
  return choice;
}

TEST(AlignmentSkyObjectDeepSkyTest, WellKnownNebulaeAndObjectsToMagnitudeNineAreOfferedBrightestFirst) {
  const std::vector<AlignDeepSkyChoice> catalogue{
      deepSky("NGC7000", std::nullopt, "North America Nebula", true),  // no magnitude, but well known
      deepSky("NGC1", 9.4, std::nullopt, false),                      // too faint
      deepSky("NGC2", 9.0, std::nullopt, false),                      // just bright enough
      deepSky("IC5", std::nullopt, std::nullopt, false),               // no magnitude, not known
      deepSky("M31", 3.4, "Andromeda Galaxy", false),
      deepSky("M1", 8.4, "Crab Nebula", true),
      deepSky("SH2-276", 12.0, "Barnard's Loop", true),  // faint, but well known
  };
  // A choice is kept if its magnitude is at most 9.0 or it is well known, so NGC1 at 9.4 and IC5
  // drop out. The rest sort by rising magnitude, 3.4, 8.4, 9.0 and 12.0, and NGC7000, which has
  // none, goes last.
  const std::vector<SkyObjectPickerRow> rows = deepSkyPickerRows(catalogue);
  std::vector<std::string> names;
  for (const SkyObjectPickerRow& row : rows) names.push_back(row.entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"M31 - Andromeda Galaxy", "M1 - Crab Nebula", "NGC2",
                                             "SH2-276 - Barnard's Loop", "NGC7000 - North America Nebula"}));
  EXPECT_EQ(rows.front().entry.kind, AlignmentSkyObjectKind::deepSky);
  EXPECT_EQ(rows.front().entry.ra, 10.68);
  EXPECT_EQ(rows.front().entry.mag, 3.4);
  // The name variants joined by a space, which is what lets a query find an object by a name its
  // title does not show.
  EXPECT_EQ(rows.front().searchText, "M31 variant-M31");
  EXPECT_EQ(rows.front().label, "M31 - Andromeda Galaxy");
}

TEST_F(AlignmentSkyObjectPickerTest, TheDeepSkyTabListsTheCatalogueAndAQueryShowsEverySectionUnderItsTitle) {
  testing::ScopedPortFill<AlignmentServicesPort> fill(alignmentServicesPort, [](AlignmentServicesPort& port) {
    // The lambda captures nothing, so the running coroutine does not depend on the lambda object
    // staying alive.
    port.loadDeepSkyCatalogue = [](const QObject*) -> QCoro::Task<std::vector<AlignDeepSkyChoice>> {
      co_return std::vector<AlignDeepSkyChoice>{deepSky("M31", 3.4, "Andromeda Galaxy", false),
                                                deepSky("M42", 4.0, "Orion Nebula", true),
                                                deepSky("NGC9", 9.4, std::nullopt, false)};
    };
  });
  auto* picker = open(SkyObjectEntry{AlignmentSkyObjectKind::deepSky, "M42 - Orion Nebula", 83.8, -5.4, 4.0});
  EXPECT_EQ(picker->shownTab(), 2);
  // NGC9 at magnitude 9.4 is past the limit and not well known, so two of the three loaded objects
  // remain.
  EXPECT_EQ(titles(picker), (std::vector<QString>{"M31 - Andromeda Galaxy", "M42 - Orion Nebula"}));
  EXPECT_TRUE(picker->rows()[1]->isSelected());
  EXPECT_EQ(picker->rows()[0]->magnitudeText(), "mag 3.4");
  snapshot(picker, "alignment_sky_object_picker_deep_sky");
  // A tap on the stars chip shows that tab.
  picker->kindChips()->chips()[1]->click();
  EXPECT_EQ(picker->shownTab(), 1);
  EXPECT_TRUE(picker->rows().front()->thumbnail() != nullptr);
  snapshot(picker, "alignment_sky_object_picker_stars");
  picker->showTab(2);
  QTest::keyClicks(picker->searchField(), "m");
  EXPECT_EQ(picker->shownTab(), std::nullopt);
  EXPECT_EQ(picker->kindChips(), nullptr);
  // Every section with a match, under its title.
  EXPECT_EQ(picker->headers().front(), "Planets");  // Mercury, Mars
  EXPECT_NE(std::ranges::find(picker->headers(), QStringLiteral("Deep Sky")), picker->headers().end());
  // The keys are added to the "m" already in the field, so the query is now "m31".
  QTest::keyClicks(picker->searchField(), "31");
  EXPECT_EQ(titles(picker), (std::vector<QString>{"M31 - Andromeda Galaxy"}));
  snapshot(picker, "alignment_sky_object_picker_query");
  picker->searchField()->selectAll();
  QTest::keyClick(picker->searchField(), Qt::Key_Backspace);
  EXPECT_EQ(picker->shownTab(), 2);
}

// Checks how a catalogue object becomes a choice. The M8 case shows that a designation from the
// aliases can replace the id in the title, giving "M8 - Lagoon Nebula" for NGC6523.
TEST(AlignmentDeepSkyChoiceTest, ANameOfTheWellKnownTableByIdOrAliasMarksTheChoice) {
  struct Case {
    std::string id;
    std::vector<std::string> aliases;
    std::string designation;
    std::optional<std::string> commonName;
    bool wellKnown;
  };
  const std::vector<Case> cases{
      {"NGC7000", {"North America Nebula", "C 020"}, "NGC7000", "North America Nebula", true},  // by its id
      {"NGC6523", {"M8", "Lagoon Nebula"}, "M8", "Lagoon Nebula", true},                        // by its alias
      {"NGC0009", {}, "NGC0009", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Magnitude 12 is too faint for the picker's limit of 9, so such an object is offered only if
    // its name marks it as well known.
    const common::DeepSkyObject object{.id = c.id, .raDeg = 1, .decDeg = 2, .aliases = c.aliases, .magnitude = 12.0};
    const AlignDeepSkyChoice choice = alignDeepSkyChoice(SkyNameLocale{"en", "", ""}, object);
    EXPECT_EQ(choice.object, object);
    EXPECT_EQ(choice.designation, c.designation);
    EXPECT_EQ(choice.commonName, c.commonName);
    EXPECT_EQ(choice.wellKnown, c.wellKnown);
    EXPECT_EQ(choice.displayTitle, c.commonName ? c.designation + " - " + *c.commonName : c.designation);
    // The id stays among the variants even where another designation is shown, so NGC6523 can
    // still be searched for.
    EXPECT_NE(std::ranges::find(choice.nameVariants, c.id), choice.nameVariants.end());
  }
}

TEST_F(AlignmentSkyObjectPickerTest, AfterTheTabRegistersThePickerOffersThePackagedDeepSkyCatalogue) {
  // Sets nothing itself. It is held around the registration below, which supplies the loader this
  // test reads through.
  testing::ScopedPortFill<AlignmentServicesPort> kept(alignmentServicesPort, [](AlignmentServicesPort&) {});
  // A copy, since registering changes the shared table. It is put back at once because the test
  // needs the port and not the tab.
  const EphemerisTabBodies bodies = ephemerisTabBodies();
  registerAlignmentTab();
  ephemerisTabBodies() = bodies;
  auto* picker = open(SkyObjectEntry{AlignmentSkyObjectKind::deepSky, "M31 - Andromeda Galaxy", 10.68, 41.27, 3.4});
  ASSERT_EQ(picker->shownTab(), 2);
  const std::vector<QString> shown = titles(picker);
  // A lower bound, so the packaged catalogue may grow without breaking the test.
  EXPECT_GT(shown.size(), 100u);
  EXPECT_EQ(std::ranges::count(shown, QStringLiteral("M31 - Andromeda Galaxy")), 1);
  snapshot(picker, "alignment_sky_object_picker_packaged_deep_sky");
  // A name the catalogue lists only among the aliases finds its object.
  QTest::keyClicks(picker->searchField(), "lagoon");
  EXPECT_EQ(titles(picker), (std::vector<QString>{"M8 - Lagoon Nebula"}));
}

TEST_F(AlignmentSkyObjectPickerTest, ADeepSkyCatalogueThatFailsSaysSoAndPlanetsKeepTheirEnglishNames) {
  testing::ScopedPortFill<AlignmentServicesPort> fill(alignmentServicesPort, [](AlignmentServicesPort& port) {
    port.loadDeepSkyCatalogue = [](const QObject*) -> QCoro::Task<std::vector<AlignDeepSkyChoice>> {
      // The co_return after the throw is not reached, but it makes the lambda a coroutine. The
      // exception is therefore kept in the task and comes out where the task is awaited, not at
      // the call.
      throw std::runtime_error("the catalogue file is damaged");
      co_return std::vector<AlignDeepSkyChoice>{};
    };
  });
  auto* picker = open(std::nullopt);
  // The star catalogue is left as it is here, so one list that fails is enough to put the note in
  // place of the tabs.
  EXPECT_EQ(picker->noteText(), "Could not load the sky catalogue.");
  EXPECT_EQ(picker->kindChips(), nullptr);

  QWidget german;
  const auto locale = common::parseLocaleName("de");
  common::LocalizationScope::provide(&german, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  // Builds the sections without a picker, taking the language from the widget. The entry keeps the
  // English "Mercury" while the label turns into "Merkur", so a chosen object does not depend on
  // the language.
  const std::vector<SkyObjectPickerSection> sections = buildSkyObjectSections(&german, {});
  ASSERT_EQ(sections[0].rows.size(), 8u);
  EXPECT_EQ(sections[0].rows[2].entry.name, "Mars");
  EXPECT_EQ(sections[0].rows[0].entry.name, "Mercury");
  EXPECT_EQ(sections[0].rows[0].label, "Merkur");
}

// Brighter stars have lower magnitudes and larger dots. The diameter runs from 16 at -1.5 to 4 at
// 6.5 and stays at those limits beyond them, as -3 and 9 show.
TEST(SkyObjectThumbnailTest, AStarDotShrinksWithItsMagnitudeWithinItsLimits) {
  EXPECT_EQ(SkyObjectThumbnail::starDotDiameter(-3), 16);
  EXPECT_EQ(SkyObjectThumbnail::starDotDiameter(-1.5), 16);
  EXPECT_EQ(SkyObjectThumbnail::starDotDiameter(6.5), 4);
  EXPECT_EQ(SkyObjectThumbnail::starDotDiameter(9), 4);
  EXPECT_GT(SkyObjectThumbnail::starDotDiameter(1), SkyObjectThumbnail::starDotDiameter(2));
}

}  // namespace
}  // namespace orvane::planning
