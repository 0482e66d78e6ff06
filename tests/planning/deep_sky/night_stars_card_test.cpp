// The Stars card of the Astro tab over a small bright-star list, under the
// real messages: its list, filter, titles, taps, embedded view and states.
#include "planning/deep_sky/ui/night_stars_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/star_selection.h"
#include "planning/deep_sky/ui/constellation_header.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/deep_sky/ui/embedded_star_details.h"
#include "planning/deep_sky/ui/night_timeline_bar.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/deep_sky/ui/star_thumbnail.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using orvane::testing::runLoopUntil;
using Content = NightStarsCardFrame::Content;

// Milliseconds in one hour, which is also the Paris winter offset from UTC that parisMs subtracts.
constexpr std::int64_t kHour = 3600000;

// Takes a Paris wall-clock hour and gives epoch milliseconds by reading it as UTC and going back
// one hour: 21 on January 18 becomes 20:00 UTC. The fixed hour holds only while Paris is on winter
// time, so summer dates must not go through here.
std::int64_t parisMs(int year, int month, int day, int hour) {
  return DateTime::utc(year, month, day, hour).millisecondsSinceEpoch() - kHour;
}

// Winter stars over Paris (J2000, hours and degrees; magnitude, B–V).
const std::vector<NightStarCandidate> kStars = {
    {"Sirius", 6.7525, -16.7161, -1.46, 0.00}, {"Capella", 5.2782, 45.9980, 0.08, 0.80},
    {"Rigel", 5.2423, -8.2016, 0.18, -0.03},   {"Betelgeuse", 5.9195, 7.4071, 0.45, 1.85},
    {"Castor", 7.5767, 31.8883, 1.58, 0.03},   {"Mirfak", 3.4054, 49.8612, 1.79, 0.48},
    {"Alphard", 9.4598, -8.6586, 1.98, 1.44},  {"Mirach", 1.1622, 35.6206, 2.05, 1.58},
    {"Hamal", 2.1195, 23.4624, 2.01, 1.15},    {"Menkalinan", 5.9921, 44.9474, 1.90, 0.08},
    {"Alnath", 5.4382, 28.6075, 1.65, -0.13},  {"Algol", 3.1361, 40.9556, 2.12, -0.05},
    {"Almach", 2.0650, 42.3297, 2.26, 1.37},   {"Mizar", 13.3988, 54.9254, 2.23, 0.02},
};

// Walks all descendant widgets and filters them with dynamic_cast, which relies on C++ type
// information alone. findChildren with the wanted type would need that type to carry its own Qt
// meta-object.
template <typename T>
std::vector<T*> findAll(const QObject* root) {
  std::vector<T*> found;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// Collects the text a user could see under root. Events are processed first so that pending show,
// hide and layout work is done, and visibility is judged relative to root, so hidden branches drop
// out even if root itself is not on screen.
QStringList textsUnder(const QWidget* root) {
  QCoreApplication::processEvents();
  QStringList found;
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const common::ThemedText*>(child);
    if (text != nullptr && text->isVisibleTo(root)) found << text->text();
  }
  return found;
}

// Names the rows in display order by their key, which stays the plain star name whatever the
// locale puts in the title.
std::vector<std::string> rowNames(const NightStarsCard* card) {
  std::vector<std::string> names;
  for (const ConstellationRowView* row : card->rows()) names.push_back(row->row().key);
  return names;
}

// Fixture that starts each test from the same night and place with fresh shared state. The card's
// services read the fixture's fields, so a test steers the card by setting those fields.
class NightStarsCardTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the window and navigator used below belong to it.
    ViewTest::SetUp();
    window->resize(560, 1800);
    navigator->resize(window->size());
    // Settings, target slots, the embedded star and the planning context outlive a single test, so
    // they are reset here as well as in TearDown. Otherwise an earlier test's filter or embedded
    // star could change what this card shows.
    common::EphemerisSettings::instance().resetForTesting();
    AstroTargetSlots::instance().resetForTesting();
    embeddedStarNotifier().setValue(std::nullopt);
    // Empties the port and keeps its former value, which TearDown puts back for whatever runs
    // later in the process.
    savedViews = constellationPanelViewsPort.exchange(std::nullopt);
    auto& context = common::PlanningContext::instance();
    context.setPlanningLocation({48.85, 2.35});
    // The planning instant is 21:00 in Paris, 20:00 UTC. The true flag makes the DateTime a UTC
    // one.
    context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(parisMs(2026, 1, 18, 21), true));
  }

  void TearDown() override {
    constellationPanelViewsPort.exchange(savedViews);
    embeddedStarNotifier().setValue(std::nullopt);
    AstroTargetSlots::instance().resetForTesting();
    common::EphemerisSettings::instance().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    ViewTest::TearDown();
  }

  // Builds the card's dependencies as closures over the fixture. They read its fields at call
  // time, so a flag changed after the card is built still takes effect, and none of them may be
  // called once the fixture is gone.
  NightStarsCardServices services() {
    NightStarsCardServices s;
    s.catalogueReady = [this]() -> QCoro::Task<> {
      // Thrown inside the coroutine, so the error travels in the returned task and surfaces where
      // that task is awaited, not at the call.
      if (failCatalogue) throw std::runtime_error("the sky catalogue is unreadable");
      co_return;
    };
    s.starsAt = [](const DateTime&) { return kStars; };
    s.planning = [] {
      // Read afresh on each call, so a tap that moves the planning time also moves the night this
      // service reports. The 3600 seconds are the Paris winter offset.
      const std::int64_t ms = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
      return ConstellationPlanning{base::ZonedDateTime::fromMillisecondsSinceEpoch(ms, 3600), 48.85, 2.35};
    };
    s.planningReady = [this] { return planningReady; };
    s.ephemerisOpened = [this] { return ephemerisOpened; };
    s.readFaintestMagnitude = [this] { return storedMagnitude; };
    s.storeFaintestMagnitude = [this](double magnitude) { storedMagnitude = magnitude; };
    return s;
  }

  // Puts a card on a page of its own and returns it while it may still be loading, so callers go
  // through waitForLayout before they look at rows.
  NightStarsCard* showCard(const char* locale = "en", bool showTitle = true) {
    auto* holder = new QWidget;
    // The messages are attached to the holder before the card is created beneath it, so the card
    // can already find them while it is being built.
    common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName(locale)),
                                       root::lookupAppLocalizations(common::parseLocaleName(locale)));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    auto* card = new NightStarsCard(showTitle, holder, services());
    column->addWidget(card);
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "stars"}));
    return card;
  }

  // Waits until the card has left its loading state and has no layout pending, then lets the view
  // settle. A timeout fails the test, but ASSERT_TRUE returns only from this helper, so the
  // caller's next lines still run.
  void waitForLayout(NightStarsCard* card) {
    ASSERT_TRUE(runLoopUntil([&] { return card->shownContent() != Content::loading && !card->layoutPending(); }));
    settle();
    QCoreApplication::processEvents();
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // As a member, the zone is in force before SetUp runs and until the fixture is destroyed, so
  // local dates come out the same on every machine.
  orvane::testing::ScopedTimeZone zone{"Europe/Paris"};
  std::optional<ConstellationPanelViews> savedViews;
  // Stands for the saved filter: empty means that nothing was stored, and the store service writes
  // the user's choice back here.
  std::optional<double> storedMagnitude;
  bool failCatalogue = false;
  bool planningReady = true;
  bool ephemerisOpened = false;
};

TEST_F(NightStarsCardTest, ListsTheBrightStarsOfTheNightUnderTheirTimeline) {
  NightStarsCard* card = showCard();
  waitForLayout(card);
  ASSERT_EQ(card->shownContent(), Content::list);
  const QStringList shown = textsUnder(card);
  EXPECT_TRUE(shown.contains("Stars")) << shown.join(" | ").toStdString();
  // The pattern ends in a digit so that a time must follow the date, and the count of one rules
  // out both a missing and a repeated heading.
  EXPECT_EQ(shown.filter(QRegularExpression("^Local night starting Jan 18 \\d")).size(), 1)
      << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("Show bright targets up to"));
  EXPECT_TRUE(shown.contains("When they're shootable tonight"));

  // The default filter stops at magnitude 2; Mizar is not up in the dark.
  const std::vector<std::string> names = rowNames(card);
  // Alphard at 1.98 is the faintest name checked here and Hamal at 2.01 the brightest in the next
  // list, so together they bracket the limit of 2 closely.
  for (const char* in : {"Sirius", "Capella", "Rigel", "Betelgeuse", "Castor", "Alphard"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), in), names.end()) << in;
  }
  for (const char* out : {"Mirach", "Hamal", "Algol", "Almach", "Mizar"}) {
    EXPECT_EQ(std::find(names.begin(), names.end(), out), names.end()) << out;
  }
  // Scores may only fall or stay equal down the list, so ties are accepted. Starting at 1 keeps
  // the look back at the previous row in range.
  for (std::size_t i = 1; i < card->rows().size(); ++i) {
    EXPECT_GE(card->rows()[i - 1]->row().ranking.score, card->rows()[i]->row().ranking.score);
  }

  const ConstellationRow& betelgeuse =
      (*std::find_if(card->rows().begin(), card->rows().end(), [](auto* row) { return row->row().key == "Betelgeuse"; }))
          ->row();
  EXPECT_EQ(betelgeuse.title, "Betelgeuse");
  ASSERT_EQ(betelgeuse.subtitleParts.size(), 2u);
  EXPECT_EQ(betelgeuse.subtitleParts[0], "Stars");
  // The magnitude is shown to one decimal, so 0.45 reads as 0.5.
  EXPECT_EQ(betelgeuse.subtitleParts[1], "mag 0.5");
  // Fatal on purpose, since the checks below index the chips by position: time, altitude, Moon,
  // then colour index.
  ASSERT_EQ(betelgeuse.chips.size(), 4u);
  EXPECT_EQ(betelgeuse.chips[0].icon, "schedule");
  EXPECT_EQ(betelgeuse.chips[0].colour, SummaryChipColour::statusGood);
  EXPECT_TRUE(betelgeuse.chips[1].text.startsWith("Alt ")) << betelgeuse.chips[1].text.toStdString();
  EXPECT_TRUE(betelgeuse.chips[2].text.startsWith("Moon ")) << betelgeuse.chips[2].text.toStdString();
  EXPECT_EQ(betelgeuse.chips[3].text, "B–V 1.85");
  // The colour-index chip carries a colour computed from the star's own B–V value, where the first
  // chip uses a named status colour.
  ASSERT_TRUE(betelgeuse.chips[3].fixedColour.has_value());
  EXPECT_EQ(*betelgeuse.chips[3].fixedColour, starColour(1.85));
  EXPECT_EQ(findAll<StarThumbnail>(card).size(), card->rows().size());

  const std::vector<NightTimelineBar*> bars = findAll<NightTimelineBar>(card);
  ASSERT_EQ(bars.size(), 1u);
  // Two fixed lanes come first, then one for each of the first five rows. The list above expects
  // at least six stars, so the timeline stops at five targets while the list goes on.
  ASSERT_EQ(bars.front()->lanes().size(), 7u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bars.front()->lanes()[2 + i]->label(), card->rows()[i]->row().shortTitle);
  snapshot(card, "night_stars_card");
}

TEST_F(NightStarsCardTest, TheFilterAddsFainterStarsAndIsStored) {
  NightStarsCard* card = showCard();
  waitForLayout(card);
  // Only the count is kept, because the rows can be replaced when the filter changes.
  const std::size_t bright = card->rows().size();
  card->state().chooseFaintestMagnitude(4.0);
  waitForLayout(card);
  // The stored value is optional, so this also fails if the store service was never called.
  EXPECT_EQ(storedMagnitude, 4.0);
  const std::vector<std::string> names = rowNames(card);
  EXPECT_GT(names.size(), bright);
  for (const char* in : {"Mirach", "Hamal", "Algol", "Almach"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), in), names.end()) << in;
  }
  EXPECT_EQ(card->state().faintestMagnitude(), 4.0);
}

TEST_F(NightStarsCardTest, AStoredFilterOutsideTheChoicesIsClamped) {
  // Set before the card exists, so that the card meets it as a filter saved earlier. 7.5 comes
  // back as 4.0.
  storedMagnitude = 7.5;
  NightStarsCard* card = showCard();
  waitForLayout(card);
  EXPECT_EQ(card->state().faintestMagnitude(), 4.0);
}

TEST_F(NightStarsCardTest, GreekTitlesCarryTheTranslationAndTheTimelineTheGreekName) {
  NightStarsCard* card = showCard("el");
  waitForLayout(card);
  const auto sirius =
      std::find_if(card->rows().begin(), card->rows().end(), [](auto* row) { return row->row().key == "Sirius"; });
  ASSERT_NE(sirius, card->rows().end());
  // The title keeps the catalogue name and adds the translation in brackets, while the short
  // title, used as the timeline label, is the translation alone.
  EXPECT_EQ((*sirius)->row().title, "Sirius (Σείριος)");
  EXPECT_EQ((*sirius)->row().shortTitle, "Σείριος");
}

TEST_F(NightStarsCardTest, ATapMovesThePlanningTimeAndEmbedsTheStarOnceTheEphemerisPageIsOpen) {
  NightStarsCard* card = showCard();
  waitForLayout(card);
  ASSERT_GE(card->rows().size(), 2u);
  // Both the best time and the row are noted before the click, because the new planning time makes
  // the card replace its rows.
  const std::int64_t best = card->rows()[1]->row().ranking.best.timeMs;
  const QPointer<ConstellationRowView> before = card->rows()[1];
  QTest::mouseClick(card->rows()[1]->head(), Qt::LeftButton);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), best);
  // With the ephemeris page not yet opened, the tap moves the time but leaves no star to embed.
  EXPECT_FALSE(embeddedStarNotifier().value());
  // The QPointer turns null when the old row is destroyed, which shows that the list was really
  // rebuilt. Checking the pending layout alone could pass before the rebuild had begun.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return before.isNull() && !card->layoutPending();
  }));

  ephemerisOpened = true;
  // Fetched again from the card, since the row pointers from before the first tap are gone.
  ConstellationRowView* row = card->rows().front();
  const std::string name = row->row().key;
  QTest::mouseClick(row->head(), Qt::LeftButton);
  ASSERT_TRUE(embeddedStarNotifier().value());
  const EmbeddedStar star = *embeddedStarNotifier().value();
  EXPECT_EQ(star.name, name);
  EXPECT_EQ(star.time.millisecondsSinceEpoch(), row->row().ranking.best.timeMs);
  EXPECT_TRUE(starEmbedActive());

  // The page then shows a card for the embedded star, without its title row.
  NightStarsCard* embedded = showCard("en", false);
  waitForLayout(embedded);
  ASSERT_EQ(embedded->shownContent(), Content::embedded);
  ASSERT_NE(embedded->embeddedDetails(), nullptr);
  EXPECT_EQ(embedded->embeddedDetails()->star(), star);
  const QStringList shown = textsUnder(embedded);
  EXPECT_FALSE(shown.contains(QString::fromStdString(name)));
  EXPECT_TRUE(shown.contains("Magnitude"));
  EXPECT_TRUE(shown.contains("B–V"));
  // Where the star stands needs the app's planning context, which only a
  // started app (or an earlier test of this process) has set up.
  const QString position = embedded->embeddedDetails()->positionCell()->value();
  if (common::isHomeScreenStateCreated()) {
    EXPECT_TRUE(QRegularExpression("^[+-]?\\d+°, \\d+° \\(\\w+\\)$").match(position).hasMatch())
        << position.toStdString();
  } else {
    EXPECT_EQ(position, "—");
  }
  snapshot(embedded, "night_stars_card_embedded");
}

TEST_F(NightStarsCardTest, WithoutDarknessOrPlanningTheCardSaysThereIsNoDarkness) {
  planningReady = false;
  NightStarsCard* card = showCard();
  waitForLayout(card);
  EXPECT_EQ(card->shownContent(), Content::noPlanning);
  // The whole list is compared, so even the card's title must be absent when there is no planning.
  EXPECT_EQ(textsUnder(card), QStringList{"No astronomical darkness tonight"});

  // Midsummer in Tromsø: no astronomical darkness at all.
  planningReady = true;
  common::PlanningContext::instance().setPlanningLocation({69.65, 18.96});
  common::PlanningContext::instance().applyPlanningTime(DateTime::utc(2026, 6, 21, 22));
  NightStarsCardServices arctic = services();
  // Only the planning service is replaced, as the shared one is tied to Paris and winter time.
  // Here the offset is 7200 seconds, for summer time.
  arctic.planning = [] {
    const std::int64_t ms = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
    return ConstellationPlanning{base::ZonedDateTime::fromMillisecondsSinceEpoch(ms, 7200), 69.65, 18.96};
  };
  // The page is built by hand because showCard takes the Paris services. The order is the same:
  // messages on the holder first, then the card.
  auto* holder = new QWidget;
  common::LocalizationScope::provide(holder, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  auto* column = new QVBoxLayout(holder);
  auto* summer = new NightStarsCard(true, holder, arctic);
  column->addWidget(summer);
  navigator->push(std::make_unique<platform::ui::PageRoute>(holder, platform::ui::RouteSettings{.name = "summer"}));
  waitForLayout(summer);
  // A known place without darkness still gets the list layout, only with no rows, unlike the
  // missing planning above. The message then appears twice.
  ASSERT_EQ(summer->shownContent(), Content::list);
  EXPECT_TRUE(summer->rows().empty());
  EXPECT_EQ(textsUnder(summer).count("No astronomical darkness tonight"), 2);
}

TEST_F(NightStarsCardTest, AFailedCatalogueStillShowsTheCard) {
  // Must be set before showCard, so that the failure happens during the card's first load.
  failCatalogue = true;
  NightStarsCard* card = showCard();
  waitForLayout(card);
  EXPECT_EQ(card->shownContent(), Content::list);
  EXPECT_TRUE(textsUnder(card).contains("Stars"));
}

}  // namespace
}  // namespace orvane::planning
