/*
 * Checks the facts, notes and layout of the cards for catalogue objects and for fixed targets such
 * as stars. A card is built below a page that carries the language, and its boxes and texts are
 * then found by walking the widget tree. The planning context, the image table and the view port
 * are shared by the whole process, so a test sets what it needs before building a card, and
 * teardown clears the time, the table and the port. The mark that the home screen exists is not
 * taken back, which makes one test depend on running before the others.
 */
#include "planning/deep_sky/ui/deep_sky_object_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "astronomy/engine/horizontal_frame.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/core/deep_sky_coordinate_texts.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/sky_target_facts.h"
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"
#include "planning/deep_sky/ui/fact_box.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/deep_sky/ui/sky_target_card.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// The common starting point: tests copy it and change only the fields they are about.
common::DeepSkyObject orionNebula() {
  common::DeepSkyObject object;
  object.id = "NGC1976";
  object.type = "HII";
  object.raDeg = 83.8221;
  object.decDeg = -5.391;
  object.constellation = "Ori";
  object.aliases = {"M42", "Orion Nebula", "Great Orion Nebula"};
  object.magnitude = 4.0;
  object.majorAxis = 85;
  object.minorAxis = 60;
  return object;
}

// The tests index into this list, so the order of the boxes counts. With a planning context index
// 2 is Alt / Az; without one the position and peak are left out and index 2 is the constellation.
std::vector<std::pair<QString, QString>> factsOf(const QWidget* card) {
  std::vector<std::pair<QString, QString>> facts;
  // FactBox has no meta-object of its own, so findChildren cannot tell it apart.
  for (const QWidget* child : card->findChildren<QWidget*>()) {
    if (const auto* fact = dynamic_cast<const FactBox*>(child)) facts.emplace_back(fact->label(), fact->value());
  }
  return facts;
}

// Gives the first match that really is a ThemedText, or null when there is none. Tests use the
// null to prove that a line is absent, so a caller expecting text must be sure it exists.
const common::ThemedText* textNamed(const QWidget* card, const QString& name) {
  for (const QWidget* child : card->findChildren<QWidget*>(name)) {
    if (const auto* text = dynamic_cast<const common::ThemedText*>(child)) return text;
  }
  return nullptr;
}

class DeepSkyObjectCardTest : public common::testing::ViewTest {
 protected:
  void TearDown() override {
    // These values would otherwise reach the next test's cards. They are cleared before the base
    // class runs its own teardown.
    common::PlanningContext::instance().clearPlanningTime();
    setDeepSkyImageTableForTesting(std::nullopt);
    deepSkyTargetViewsPort.exchange(std::nullopt);
    ViewTest::TearDown();
  }

  DeepSkyObjectCard* showCard(const common::DeepSkyObject& object, const char* locale = "en") {
    auto* page = new QWidget;
    const auto parts = common::parseLocaleName(locale);
    // The messages go on the page before the card is created below it, because the card looks up
    // its texts through its parents.
    common::LocalizationScope::provide(page, root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    auto* card = new DeepSkyObjectCard(object, page);
    column->addWidget(card);
    // The stretch takes up the spare height of the page, so the card keeps the height of its own
    // content.
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "card"}));
    settle();
    return card;
  }

  void snapshot(QWidget* view, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }
};

TEST_F(DeepSkyObjectCardTest, FactsWithoutAPlanningContextLeaveOutThePosition) {
  // Once set, the mark lasts for the rest of the process, so under a different test order the
  // state needed here cannot be restored and the test is skipped.
  if (common::isHomeScreenStateCreated()) GTEST_SKIP() << "another test set up the planning context first";
  setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{});
  common::DeepSkyObject object = orionNebula();
  object.hubbleType = "Sb";
  DeepSkyObjectCard* card = showCard(object);
  // Right ascension is turned from degrees into hours: 83.8221 / 15 is 5.58814 h, which is 5 h 35
  // m 17 s. The declination -5.391 gives 23.46 minutes and so 28 seconds after rounding. A
  // magnitude of 4.0 loses its zero.
  EXPECT_EQ(factsOf(card), (std::vector<std::pair<QString, QString>>{{"RA", "05h 35m 17s"},
                                                                     {"Dec", "-05° 23′ 28″"},
                                                                     {"Constellation", "Orion"},
                                                                     {"Magnitude", "4"},
                                                                     {"Size", "85′ x 60′"},
                                                                     {"Morphology", "Sb"}}));
  // Without a planning place there is no peak altitude to judge, so no warning may appear.
  EXPECT_EQ(card->findChild<QWidget*>("lowVisibilityNote"), nullptr);
}

TEST_F(DeepSkyObjectCardTest, PositionPeakAndTheLowCulminationWarningAtTheBoundary) {
  common::markHomeScreenStateCreated();
  setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{});
  auto& context = common::PlanningContext::instance();
  context.setPlanningLocation({50, 10});
  const DateTime time = DateTime::fromMillisecondsSinceEpoch(DateTime::utc(2026, 1, 18, 21).millisecondsSinceEpoch(), true);
  context.applyPlanningTime(time);

  common::DeepSkyObject low = orionNebula();
  // The highest altitude is 90 minus the distance between latitude and declination: 90 - |50 -
  // (-20)| = 20 degrees, low enough for the warning.
  low.decDeg = -20;
  low.magnitude = 4.36;
  // Equal axes are shown as one size, 16′, instead of 16′ x 16′.
  low.majorAxis = 16;
  low.minorAxis = 16;
  DeepSkyObjectCard* card = showCard(low);
  // The expected altitude and azimuth come from the astronomy engine itself. The test therefore
  // checks that the card passes on the right inputs and formats the result, not that the engine is
  // correct.
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(
      base::ZonedDateTime::fromMillisecondsSinceEpoch(time.millisecondsSinceEpoch()), -20, 50, 10, low.raDeg);
  const auto facts = factsOf(card);
  ASSERT_EQ(facts.size(), 7u);
  EXPECT_EQ(facts[2].first, "Alt / Az");
  EXPECT_EQ(facts[2].second, QString::fromStdString(degreesTrimmed(altitude, 1) + "° / " + degreesTrimmed(azimuth, 1) + "°"));
  EXPECT_EQ(facts[3], (std::pair<QString, QString>{"Local peak", "20°"}));
  EXPECT_EQ(facts[5], (std::pair<QString, QString>{"Magnitude", "4.4"}));
  EXPECT_EQ(facts[6], (std::pair<QString, QString>{"Size", "16′"}));
  // The warning reuses the filter chip widget, so it is found by its object name and then cast,
  // which also proves its type.
  const auto* warning = dynamic_cast<const DeepSkyFilterChip*>(card->findChild<QWidget*>("lowVisibilityNote"));
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->label(), "Local visibility");
  EXPECT_EQ(warning->colourRole(), FilterAdviceColour::statusCaution);
  // The first alias, M42, is left out of this line; only the further names are listed.
  EXPECT_EQ(textNamed(card, "aliasesText")->text(), "Orion Nebula, Great Orion Nebula");
  snapshot(card, "deep_sky_object_card_low");

  common::DeepSkyObject atTwentyFive = orionNebula();
  // With this declination the peak is 90 - 65 = 25 degrees. No warning appears here, so exactly 25
  // already counts as high enough.
  atTwentyFive.decDeg = -15;
  atTwentyFive.aliases = {"M42"};
  card = showCard(atTwentyFive);
  EXPECT_EQ(factsOf(card)[3], (std::pair<QString, QString>{"Local peak", "25°"}));
  EXPECT_EQ(card->findChild<QWidget*>("lowVisibilityNote"), nullptr);
  EXPECT_EQ(textNamed(card, "aliasesLabel"), nullptr) << "a single alias shows no Aliases line";
}

TEST_F(DeepSkyObjectCardTest, FactsOfAFixedTargetInWholeDegrees) {
  common::markHomeScreenStateCreated();
  auto& context = common::PlanningContext::instance();
  context.setPlanningLocation({50, 10});
  context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(DateTime::utc(2026, 1, 18, 21).millisecondsSinceEpoch(), true));
  auto* page = new QWidget(home);
  common::LocalizationScope::provide(page, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // The two right ascensions use different units: the facts hold degrees, 101.287, while the
  // target reference takes hours, 6.7525, which is the same angle divided by 15.
  SkyTargetFacts sirius{.ra = 101.287,
                        .dec = -16.716,
                        .bestPoint = {.time = DateTime::fromMillisecondsSinceEpoch(
                                          DateTime::utc(2026, 1, 18, 23, 30).millisecondsSinceEpoch(), true),
                                      .position = {.altitude = 23.4, .azimuth = 179.6}},
                        .target = starTargetRef("Sirius", 6.7525, -16.716),
                        .title = "Sirius",
                        .magnitude = -1.0};
  const std::vector<FactText> facts = skyTargetFactTexts(page, sirius);
  ASSERT_EQ(facts.size(), 7u);
  EXPECT_EQ(facts[0], (FactText{"RA", "06h 45m 09s"}));
  EXPECT_EQ(facts[1], (FactText{"Dec", "-16° 42′ 58″"}));
  EXPECT_EQ(facts[2].label, "Alt / Az");
  // Worked out from the place and the declination: 90 - (50 + 16.716) = 23.284, shown as 23. It is
  // separate from the best point's altitude of 23.4 given above, though both round to the same
  // number.
  EXPECT_EQ(facts[3], (FactText{"Local peak", "23°"}));
  EXPECT_EQ(facts[4].label, "Recommended time");
  // Only the minutes of 23:30 are looked for, so the test does not pin the hour or the clock
  // format.
  EXPECT_TRUE(facts[4].value.contains("30")) << facts[4].value.toStdString();
  // Both angles are rounded to whole degrees, not cut off: 179.6 becomes 180.
  EXPECT_EQ(facts[5], (FactText{"Best alt / az", "23° / 180°"}));
  EXPECT_EQ(facts[6], (FactText{"Magnitude", "-1.0"})) << "one decimal, kept";
}

TEST_F(DeepSkyObjectCardTest, YearVisibilityCardsOfTheObjectAndOfAFixedTargetSitUnderTheFacts) {
  setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{});
  // The builders below write to this list by reference, so they must not be called once the test
  // body has ended; teardown empties the port.
  std::vector<std::string> made;
  deepSkyTargetViewsPort.fill(
      {.yearVisibilityCard = [&](const common::DeepSkyObject& object, QWidget* parent) -> QWidget* {
         made.push_back("dso " + object.id);
         auto* card = new QLabel("year", parent);
         card->setObjectName("yearCard");
         return card;
       },
       .targetYearVisibilityCard = [&](const SkyTargetRef& target, const QString& title, const QStringList& aliases,
                                       QWidget* parent) -> QWidget* {
         made.push_back(target.id + " " + title.toStdString() + " " + aliases.join(",").toStdString());
         auto* card = new QLabel("year", parent);
         card->setObjectName("yearCard");
         return card;
       }});
  DeepSkyObjectCard* card = showCard(orionNebula());
  auto* column = static_cast<QVBoxLayout*>(card->layout());
  ASSERT_NE(card->findChild<QWidget*>("yearCard"), nullptr);
  // An index difference of two leaves room for exactly one layout item between facts and chart,
  // the spacing.
  EXPECT_EQ(column->indexOf(card->findChild<QWidget*>("yearCard")), column->indexOf(card->findChild<QWidget*>("deepSkyFacts")) + 2)
      << "10 units below the facts";

  auto* page = new QWidget(home);
  common::LocalizationScope::provide(page, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // The magnitude and the best point are left at their defaults. The checks below show that the
  // magnitude box then disappears while the recommended time stays.
  const SkyTargetFacts vega{.ra = 279.2347,
                            .dec = 38.7837,
                            .target = starTargetRef("Vega", 18.6156, 38.7837),
                            .title = "Vega",
                            .aliases = {"Alpha Lyrae"}};
  SkyTargetCard* fixed = makeSkyTargetFactsCard(vega, page);
  EXPECT_EQ(fixed->target().id, "star:Vega");
  QStringList labels;
  for (const QWidget* child : fixed->findChildren<QWidget*>()) {
    if (const auto* fact = dynamic_cast<const FactBox*>(child)) labels << fact->label();
  }
  // Only the first two labels have a fixed place here; the others are checked by presence, so the
  // test does not depend on the full list.
  EXPECT_EQ(labels.mid(0, 2), (QStringList{"RA", "Dec"}));
  EXPECT_TRUE(labels.contains("Recommended time"));
  EXPECT_FALSE(labels.contains("Magnitude")) << "no magnitude given";
  ASSERT_NE(fixed->findChild<QWidget*>("yearCard"), nullptr);
  // One entry per card, in the order they were built: the object went to the first builder, the
  // fixed target to the second together with its title and aliases.
  EXPECT_EQ(made, (std::vector<std::string>{"dso NGC1976", "star:Vega Vega Alpha Lyrae"}));
}

TEST_F(DeepSkyObjectCardTest, AFixedTargetsCardFramesItsFactsAboveItsChart) {
  deepSkyTargetViewsPort.fill({.targetYearVisibilityCard = [](const SkyTargetRef&, const QString&, const QStringList&,
                                                              QWidget* parent) -> QWidget* {
    auto* chart = new QLabel("chart", parent);
    chart->setObjectName("yearCard");
    // A fixed height gives the chart a known size, so the card's height can be checked from the
    // chart's lower edge.
    chart->setFixedHeight(40);
    return chart;
  }});
  auto* page = new QWidget;
  common::LocalizationScope::provide(page, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  auto* column = new QVBoxLayout(page);
  // Without margins the card can fill the page, which the width check below needs.
  column->setContentsMargins(0, 0, 0, 0);
  const SkyTargetFacts vega{.ra = 279.2347, .dec = 38.7837, .target = starTargetRef("Vega", 18.6156, 38.7837),
                            .title = "Vega", .aliases = {}};
  SkyTargetCard* card = makeSkyTargetFactsCard(vega, page);
  column->addWidget(card);
  column->addStretch(1);
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "card"}));
  // Geometry is reliable only after the pushed page has been shown and laid out, so all measuring
  // comes after this.
  settle();

  EXPECT_EQ(card->width(), page->width()) << "as wide as its parent";
  const QWidget* facts = card->findChild<QWidget*>("skyTargetFacts");
  const QWidget* chart = card->findChild<QWidget*>("yearCard");
  ASSERT_NE(facts, nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(facts->geometry().topLeft(), QPoint(10, 8 + 10)) << "8 above the box, 10 inside it";
  // The 10 units of padding inside the box count on both sides, hence 20.
  EXPECT_EQ(facts->width(), card->width() - 20);
  // QRect::bottom() is the last row inside the rectangle, one less than top plus height. The 1
  // corrects that before the gap of 10 is added.
  EXPECT_EQ(chart->y(), facts->geometry().bottom() + 1 + 10) << "the chart 10 below the chips";
  EXPECT_EQ(chart->width(), facts->width()) << "stretched to the box";
  EXPECT_EQ(card->height(), chart->geometry().bottom() + 1 + 10);
  snapshot(card, "sky_target_card");
}

TEST_F(DeepSkyObjectCardTest, LocalisedConstellationAndThePictureCredit) {
  DeepSkyImageRecord record;
  // The id is the same as the object's, so the table has a picture record for this card.
  record.id = "NGC1976";
  record.imageFile = "NGC1976.webp";
  record.credit = ImageCredit{.title = "Orion Nebula", .author = "ESO", .licence = "CC BY 4.0"};
  setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{record});
  DeepSkyObjectCard* card = showCard(orionNebula(), "de");
  // Wrapped text needs more height in a narrow card. Comparing with heightForWidth at the actual
  // width shows that nothing was laid out for some other width and then cut off.
  EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << "laid out at the height of its content";
  const QWidget* chip = card->findChild<QWidget*>("deepSkyFilterChip");
  EXPECT_EQ(chip->height(), chip->heightForWidth(chip->width())) << "the wrapped advice is shown whole";
  // Starts as false and changes only when the German label is met, so a missing box fails the test
  // just as a wrong name does.
  bool constellationShown = false;
  for (const auto& [label, value] : factsOf(card)) {
    if (label == "Sternbild") constellationShown = value == "Orion";
  }
  EXPECT_TRUE(constellationShown);
  const auto children = card->findChildren<QWidget*>();
  // As with the fact boxes, the button is recognised by a cast over all child widgets.
  EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                          [](const QWidget* child) { return dynamic_cast<const ImageCreditButton*>(child) != nullptr; }));
  EXPECT_EQ(textNamed(card, "aliasesLabel")->text(), "Weitere Namen");
  snapshot(card, "deep_sky_object_card_de");
}

TEST_F(DeepSkyObjectCardTest, GrowsTowardsNewContentOverAFifthOfASecond) {
  setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{});
  DeepSkyObjectCard* card = showCard(orionNebula());
  const int before = card->height();
  auto* extra = new QWidget(card);
  extra->setFixedHeight(100);
  static_cast<QVBoxLayout*>(card->layout())->addWidget(extra);
  extra->show();
  // Layout requests are delivered by hand, so the card learns of the added child now, before the
  // clock moves.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The fixture's clock is moved by hand, so 48 of the 200 milliseconds pass exactly, however fast
  // the machine is. The height must then lie strictly between start and end; the bounds leave the
  // shape of the curve open.
  clock.advance(std::chrono::milliseconds(48));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const int midway = card->height();
  EXPECT_GT(midway, before);
  EXPECT_LT(midway, before + 100);
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The growth equals the height of the new child, so the layout adds no spacing of its own.
  EXPECT_EQ(card->height(), before + 100);
}

}  // namespace
}  // namespace orvane::planning
