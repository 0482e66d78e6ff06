/*
 * Shows the night exposure widgets on real pages and checks the texts, colours and dialogs a user
 * would see. Most tests build a view, push it with showPage(), collect its visible texts with
 * textsUnder() and save a picture with snapshot(). The plan, recommendation and altitude row get
 * ready-made values, while the details view runs its own asynchronous job and must be awaited
 * through its state's phase before its widgets are read. Place and time for that job go through
 * the shared PlanningContext, and changes to the settings objects reach views that are already
 * shown. Chip contents and the parsing of typed seconds are checked without a page.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "planning/deep_sky/ui/night_exposure_details_view.h"
#include "planning/deep_sky/ui/night_exposure_views.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/exposure_seconds_field.h"
#include "planning/deep_sky/ui/single_exposure_dialog.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

constexpr std::int64_t kMinute = 60000;

// Months count from 1, so (2026, 1, 18) is January 18. The tests give instants in UTC and expect
// texts in Paris time, one hour later in winter.
std::int64_t utcMs(int year, int month, int day, int hour, int minute = 0) {
  return DateTime::utc(year, month, day, hour, minute).millisecondsSinceEpoch();
}

// Collects the texts below root in the order of the child tree, which the tests comparing whole
// lists rely on. The root itself is not searched, so passing a text widget yields only what lies
// inside it.
QStringList textsUnder(const QWidget* root) {
  // Widgets a rebuild adds to a shown layout are shown on a later turn of the loop.
  QCoreApplication::processEvents();
  QStringList found;
  // ThemedText has no meta-object of its own, so findChildren cannot tell it apart.
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const common::ThemedText*>(child);
    // Visibility is judged relative to root, so a text hidden by itself or by a parent below root
    // is left out, whatever the state of the widgets above root.
    if (text != nullptr && text->isVisibleTo(root)) found << text->text();
  }
  return found;
}

common::DeepSkyObject orionNebula() {
  common::DeepSkyObject object;
  object.id = "NGC1976";
  object.type = "HII";
  object.raDeg = 83.82;
  object.decDeg = -5.39;
  object.magnitude = 4;
  return object;
}

class NightExposureViewsTest : public common::testing::ViewTest {
 protected:
  void TearDown() override {
    // The context is a singleton, so a planning time left in it would carry over into the next
    // test.
    common::PlanningContext::instance().clearPlanningTime();
    ViewTest::TearDown();
  }

  // Puts content on a fresh page, pushes it on the fixture's navigator and waits for the
  // transition, so geometry and visibility are final on return. The layout makes the page the
  // parent of content, and callers therefore never delete the views they create.
  QWidget* showPage(QWidget* content) {
    auto* page = new QWidget;
    // The real English texts, for the dialogs that look theirs up from the page.
    common::LocalizationScope::provide(page, en, root::lookupAppLocalizations(common::parseLocaleName("en")));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(content);
    // The stretch takes the spare height, so content stays at the top at its own height instead of
    // being pulled over the page.
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "night"}));
    settle();
    return page;
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    // Pending shows and layouts are handled first, otherwise the picture could miss widgets that
    // were just added.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Expected clock times are written for Paris, so the zone is pinned for the life of each test
  // whatever the machine is set to.
  orvane::testing::ScopedTimeZone zone{"Europe/Paris"};
  std::shared_ptr<const common::AppLocalizations> en = root::lookupCardMessages(common::parseLocaleName("en"));
  NightExposureSettings settings;
  // Kept apart from settings so that the compact view still has the default minimum altitude after
  // a test has raised the other one to 40°.
  NightExposureSettings compactSettings;
};

TEST_F(NightExposureViewsTest, PlanCountsFramesAndDropsMoonlitTimeThatDoesNotCount) {
  // 18:10 UTC is 19:10 in Paris, shown as 7:10 on a twelve-hour clock.
  const std::int64_t dusk = utcMs(2026, 1, 18, 18, 10);
  // Two adjoining spans: 120 moonless minutes, then 5 minutes 9 seconds with the Moon up. The odd
  // 9 seconds show that durations keep seconds and that frame counts drop the remainder.
  const std::vector<VisibilitySpan> windows = {
      {.startMs = dusk, .endMs = dusk + 120 * kMinute, .moonlit = false},
      {.startMs = dusk + 120 * kMinute,
       .endMs = dusk + 125 * kMinute + 9000,
       .moonlit = true,
       .moonIllumination = 0.37,
       .minSeparation = 42.5,
       .maxSeparation = 61.0},
  };
  // The recommended window is 70 minutes long, unlike either span or their sum, so its length
  // cannot be mistaken for the total expected below.
  const NightRecommendedWindow recommended{dusk + 30 * kMinute, dusk + 100 * kMinute, 35.6, true};
  int edits = 0;
  auto* plan = new NightExposurePlanView(en, windows, recommended, nullptr, utcMs(2026, 1, 18, 11), settings, [&] { ++edits; });
  QWidget* page = showPage(plan);
  QStringList shown = textsUnder(plan);
  EXPECT_TRUE(shown.contains("Exposure Plan · Jan 18")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("Recommended Tonight"));
  // Joining the list turns the exact match into a substring search, since the time is part of a
  // longer text. The other checks compare whole entries, so "5" does not match "2:05:09".
  EXPECT_TRUE(shown.join("|").contains("Jan 18 7:10")) << "times in the display zone";
  EXPECT_TRUE(shown.contains("2:05:09")) << "both windows count";
  EXPECT_TRUE(shown.contains("60 s"));
  EXPECT_TRUE(shown.contains("36°")) << "peak altitude";
  // Span chips: the label with an empty duration, the length as the value.
  EXPECT_TRUE(shown.contains("Moonless "));
  EXPECT_TRUE(shown.contains("2:00:00"));
  EXPECT_TRUE(shown.contains("Moonlit "));
  EXPECT_TRUE(shown.contains("0:05:09"));
  EXPECT_EQ(shown.count("Frames"), 2);
  // Frames are whole exposures of 60 s per span: 7200 / 60 = 120, and 309 / 60 = 5.15 gives 5.
  EXPECT_TRUE(shown.contains("120"));
  EXPECT_TRUE(shown.contains("5"));
  // Moon chips only on the moonlit span.
  EXPECT_EQ(shown.count("Moon Illumination"), 1);
  EXPECT_TRUE(shown.contains("37%"));
  EXPECT_EQ(shown.count("Moon Separation"), 1);
  EXPECT_TRUE(shown.contains("42.5°–61.0°"));
  EXPECT_TRUE(shown.contains("Based on Altitude · Moon Below Horizon"));
  snapshot(page, "night_exposure_plan");

  QWidget* exposure = plan->findChild<QWidget*>("night-single-exposure");
  ASSERT_NE(exposure, nullptr);
  click(exposure);
  EXPECT_EQ(edits, 1);

  // The plan is not built again here: both changes have to reach the view already on the page.
  // With moonlit time left out only the first span remains, and 7200 / 2.5 gives 2880 frames.
  settings.setSingleExposureSeconds(2.5);
  settings.setIncludeMoonlit(false);
  settle();
  shown = textsUnder(plan);
  EXPECT_TRUE(shown.contains("2:00:00"));
  EXPECT_TRUE(shown.contains("2.5 s"));
  EXPECT_TRUE(shown.contains("2880"));
  EXPECT_FALSE(shown.contains("Moonlit "));
  EXPECT_FALSE(shown.contains("Moon Illumination"));
}

TEST_F(NightExposureViewsTest, PlanWithoutWindowsSaysSo) {
  auto* plan = new NightExposurePlanView(en, {}, std::nullopt, nullptr, utcMs(2026, 1, 18, 11), settings, {});
  QWidget* page = showPage(plan);
  const QStringList shown = textsUnder(plan);
  EXPECT_TRUE(shown.contains("No usable window under these conditions on the selected night."));
  EXPECT_FALSE(shown.contains("Recommended Tonight"));
  snapshot(page, "night_exposure_plan_empty");
}

TEST_F(NightExposureViewsTest, RecommendationWithoutAWindowShowsOnlyTheHeadingAndTheEmptyText) {
  // With no window the whole list must match, so a stray label such as "Start" or "Duration" would
  // fail the test.
  auto* none = new NightExposureCard({new NightExposureRecommendation(*en, std::nullopt, true)});
  QWidget* page = showPage(none);
  EXPECT_EQ(textsUnder(none), (QStringList{"Recommended Tonight",
                                           "No usable window under these conditions on the selected night."}));
  snapshot(page, "night_exposure_recommendation_empty");

  const std::int64_t dusk = utcMs(2026, 1, 18, 18, 10);
  // The span is 125 minutes and 9 seconds, shown as 2:05:09, and 61.4° rounds to 61°. The last
  // field is false here, which selects the wording that mentions moonlight; the plan test passes
  // true and gets "Moon Below Horizon".
  const NightRecommendedWindow moonlit{dusk, dusk + 125 * kMinute + 9000, 61.4, false};
  auto* shown = new NightExposureRecommendation(*en, moonlit, true);
  auto* card = new NightExposureCard({shown});
  showPage(card);
  const QStringList texts = textsUnder(shown);
  for (const char* expected : {"Start", "End", "Duration", "2:05:09", "Peak Altitude", "61°",
                               "Based on Altitude and Moonlight"}) {
    EXPECT_TRUE(texts.contains(expected)) << expected << ": " << texts.join(" | ").toStdString();
  }
  // Every text lies inside the card, none clipped by a squeezed row.
  for (const QWidget* child : shown->findChildren<QWidget*>()) {
    if (dynamic_cast<const common::ThemedText*>(child) == nullptr) continue;
    // The child's rectangle is moved into the card's coordinates because the texts sit in nested
    // rows, where their own positions are relative to the row.
    const QRect inCard(child->mapTo(card, QPoint(0, 0)), child->size());
    EXPECT_TRUE(card->rect().contains(inCard)) << dynamic_cast<const common::ThemedText*>(child)->text().toStdString();
  }
  // The last argument alone decides whether the peak altitude is listed; the window is the same as
  // above.
  auto* withoutPeak = new NightExposureRecommendation(*en, moonlit, false);
  showPage(withoutPeak);
  EXPECT_FALSE(textsUnder(withoutPeak).contains("Peak Altitude"));
}

TEST_F(NightExposureViewsTest, MinimumAltitudeShowsWholeDegreesWithoutDecimals) {
  const struct {
    double degrees;
    const char* label;
  } rows[] = {{30, "30°"}, {27.5, "27.5°"}, {0, "0°"}, {-5, "\u22125°"}};
  for (const auto& row : rows) {
    int taps = 0;
    auto* minimum = new NightMinAltitudeRow(*en, row.degrees, [&] { ++taps; });
    showPage(minimum);
    EXPECT_TRUE(textsUnder(minimum).contains("Minimum Target Altitude (Degrees)"));
    auto* pill = minimum->findChild<common::widgets::DropdownPill*>("minAltitudeRowPill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->params().label, QString::fromUtf8(row.label)) << row.degrees;
    click(pill);
    EXPECT_EQ(taps, 1) << row.degrees;
  }
}

TEST_F(NightExposureViewsTest, DetailsOfTheNightForThePlanningPlace) {
  common::markHomeScreenStateCreated();
  auto& context = common::PlanningContext::instance();
  // The view is given no place or time in its constructor, so both are put into the shared context
  // before it is built.
  context.setPlanningLocation({48.85, 2.35});
  context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(utcMs(2026, 1, 18, 20), true));
  int horizonCalls = 0;
  const HorizonProfileSource flat = [&](double, double) -> QCoro::Task<std::vector<double>> {
    ++horizonCalls;
    // All 360 values are 0, so no direction has a raised horizon and the outcome depends on the
    // target's altitude and the darkness alone.
    co_return std::vector<double>(360, 0.0);
  };
  auto* details = new NightExposureDetailsView(en, orionNebula(), settings, nullptr, false, flat, {});
  QWidget* page = showPage(details);
  EXPECT_TRUE(textsUnder(details).contains("Loading deep-sky catalog..."));
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return details->state().phase() == NightExposureDetailsState::Phase::ready; }));
  // The wait ends as soon as the state is ready; settling afterwards lets the widgets catch up
  // before they are looked up by name.
  settle();
  ASSERT_NE(details->findChild<QWidget*>("nightExposurePlan"), nullptr);
  EXPECT_TRUE(textsUnder(details).contains("Exposure Plan · Jan 18"));
  snapshot(page, "night_exposure_details");

  // A new minimum altitude reruns the night at the same place.
  settings.setMinTargetAltitude(40);
  // The phase is still ready from the first run, so the page is settled before waiting again.
  // Otherwise the wait could end on the old result before the new setting has been taken up.
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return details->state().phase() == NightExposureDetailsState::Phase::ready; }));
  settle();
  // Counted before the compact view exists, because that view is handed the same source.
  EXPECT_EQ(horizonCalls, 1);
  EXPECT_TRUE(textsUnder(details).contains("No usable window under these conditions on the selected night."));
  // The nebula never climbs to 40° from Paris: the target is never up.
  snapshot(page, "night_exposure_details_never_up");

  // The fifth argument selects the compact form. It runs with the untouched settings, so the same
  // night has a recommendation again although the full view has just shown none.
  auto* compact = new NightExposureDetailsView(en, orionNebula(), compactSettings, nullptr, true, flat, {});
  QWidget* compactPage = showPage(compact);
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return compact->state().phase() == NightExposureDetailsState::Phase::ready; }));
  settle();
  // Compact: the recommendation card alone, with its peak altitude.
  ASSERT_NE(compact->findChild<QWidget*>("nightExposureCard"), nullptr);
  EXPECT_EQ(compact->findChild<QWidget*>("nightExposurePlan"), nullptr);
  const QStringList card = textsUnder(compact);
  EXPECT_TRUE(card.contains("Recommended Tonight"));
  EXPECT_TRUE(card.contains("Peak Altitude")) << card.join(" | ").toStdString();
  EXPECT_TRUE(card.contains("Based on Altitude · Moon Below Horizon"));
  snapshot(compactPage, "night_exposure_details_compact");
}

TEST_F(NightExposureViewsTest, DetailsSayWhenTheNightCannotBeWorkedOut) {
  const HorizonProfileSource broken = [](double, double) -> QCoro::Task<std::vector<double>> {
    throw std::runtime_error("terrain tiles unreadable");
    // Never reached, but its co_return makes the lambda a coroutine. Without it the throw would
    // leave the call itself instead of being stored in the task and raised when that is awaited.
    co_return std::vector<double>{};
  };
  auto* details = new NightExposureDetailsView(en, orionNebula(), settings, nullptr, false, broken, {});
  QWidget* page = showPage(details);
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return details->state().phase() == NightExposureDetailsState::Phase::failed; }));
  settle();
  // Comparing the whole list also proves that the loading line is gone and that no part of a plan
  // is left.
  EXPECT_EQ(textsUnder(details), QStringList{"Could not load the deep-sky catalog."});
  snapshot(page, "night_exposure_details_failed");
}

TEST_F(NightExposureViewsTest, PagePiecesForMessagesLoadingAndFailure) {
  // On a window of its own: the loading ring turns for as long as it is shown,
  // so the page transitions would never settle.
  auto holder = std::make_unique<QWidget>();
  holder->resize(480, 240);
  auto* column = holder.get();
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);
  layout->addWidget(new NightMessageBox("No astronomical darkness tonight"));
  layout->addWidget(new CatalogueLoadingLine(*en));
  layout->addWidget(new CatalogueLoadFailedLine(*en));
  auto* chips = new QWidget;
  auto* row = new QHBoxLayout(chips);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The colour is passed as a function of the theme's colours, so the chip is not tied to a fixed
  // value.
  row->addWidget(new SummaryChip("schedule", "21:40", [](const platform::ui::ThemeColors& c) { return c.statusGood; }));
  row->addWidget(new SummaryChip("height", "36°", [](const platform::ui::ThemeColors& c) { return c.dimText; }));
  row->addStretch(1);
  layout->addWidget(chips);
  layout->addStretch(1);
  holder->show();
  const QStringList shown = textsUnder(column);
  // The icon names "schedule" and "height" are absent from the list, so the icons are not drawn as
  // visible themed texts.
  EXPECT_EQ(shown, (QStringList{"No astronomical darkness tonight", "Loading deep-sky catalog...",
                                "Could not load the deep-sky catalog.", "21:40", "36°"}));
  // The lookup goes by object name and plain QWidget, then casts, as findChild cannot single out a
  // ThemedText. The cast of a null pointer is null, so the assertion below covers both a missing
  // widget and one of another type.
  const auto* failed = dynamic_cast<const common::ThemedText*>(column->findChild<QWidget*>("catalogueLoadFailedLine"));
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->color(), platform::ui::Theme::of(failed).colors().statusBad);
  for (const char* icon : {"schedule", "height"}) EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  snapshot(column, "night_page_pieces");
}

TEST_F(NightExposureViewsTest, SummaryChipsOfATargetRow) {
  NightTargetResult result;
  result.object = orionNebula();
  // 6:39:59 must read 6:39: the seconds are cut off, not rounded up to 6:40.
  result.usableDurationMs = (6 * 60 + 39) * kMinute + 59000;
  result.best = {.timeMs = utcMs(2026, 1, 18, 21, 40), .altitude = 35.6, .moonAltitude = 5, .moonSeparation = 44.4,
                 .moonIllumination = 0.5};
  std::vector<SummaryChipSpec> chips = nightTargetSummaryChips(*en, result);
  ASSERT_EQ(chips.size(), 4u);
  EXPECT_EQ(chips[0].text, "Available Window: 6:39");
  EXPECT_EQ(chips[0].colour, SummaryChipColour::text);
  // 21:40 UTC is 22:40 in Paris, hence 10:40 on a twelve-hour clock.
  EXPECT_TRUE(chips[1].text.contains("10:40")) << chips[1].text.toStdString() << ": the display zone's clock";
  EXPECT_EQ(chips[1].colour, SummaryChipColour::statusGood);
  EXPECT_EQ(chips[2].text, "Alt 36°");
  EXPECT_EQ(chips[3].text, "Moon 44°");
  for (const SummaryChipSpec& chip : chips) EXPECT_TRUE(platform::ui::materialIconCodepoint(chip.icon)) << chip.icon;
  // The Moon chip warns only with the Moon up and closer than 45°.
  const struct {
    double moonAltitude;
    double separation;
    SummaryChipColour colour;
  } rows[] = {
      {5, 44.9, SummaryChipColour::statusCaution},
      {5, 45, SummaryChipColour::dimText},
      {0, 10, SummaryChipColour::dimText},
      {-3, 10, SummaryChipColour::dimText},
      {0.1, 10, SummaryChipColour::statusCaution},
  };
  // Only the Moon's altitude and separation change from row to row. Both limits are strict: a
  // separation of exactly 45° and a Moon at exactly 0° keep the dim colour, while 44.9° and 0.1°
  // already warn.
  for (const auto& row : rows) {
    result.best.moonAltitude = row.moonAltitude;
    result.best.moonSeparation = row.separation;
    EXPECT_EQ(nightTargetSummaryChips(*en, result)[3].colour, row.colour) << row.moonAltitude << " " << row.separation;
  }
}

// Spaces around the number are ignored, a comma works as the decimal separator and exponents are
// read, so "1e3" is 1000. Both ends of the range, 0.001 and 86400, are accepted. An empty pair of
// braces in the table means no value, which is also the answer for "nan" and "inf".
TEST(SingleExposureEntry, ReadsSecondsWithinTheirRange) {
  const struct {
    const char* text;
    std::optional<double> seconds;
  } rows[] = {
      {"30", 30},          {" 2.5 ", 2.5}, {"2,5", 2.5},     {"0.001", 0.001},         {"86400", 86400},
      {"0.0009", {}},      {"0", {}},      {"-5", {}},       {"86400.5", {}},          {"", {}},
      {"abc", {}},         {"nan", {}},    {"inf", {}},      {"1e3", 1000},
  };
  for (const auto& row : rows) EXPECT_EQ(parseExposureSeconds(row.text), row.seconds) << row.text;
}

TEST_F(NightExposureViewsTest, TheSingleExposureIsEditedFromThePlan) {
  common::markHomeScreenStateCreated();
  auto& context = common::PlanningContext::instance();
  context.setPlanningLocation({48.85, 2.35});
  context.applyPlanningTime(DateTime::fromMillisecondsSinceEpoch(utcMs(2026, 1, 18, 20), true));
  const HorizonProfileSource flat = [](double, double) -> QCoro::Task<std::vector<double>> {
    co_return std::vector<double>(360, 0.0);
  };
  auto* details = new NightExposureDetailsView(en, orionNebula(), settings, nullptr, false, flat, {});
  showPage(details);
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return details->state().phase() == NightExposureDetailsState::Phase::ready; }));
  settle();
  QCoreApplication::processEvents();
  // Clicks the exposure chip and returns the dialog, or null if either is missing. The chip is
  // looked up each time, since the plan may have been rebuilt after a change. The dialog is
  // searched from the window because it does not belong to the details view.
  const auto openDialog = [&]() -> SingleExposureDialog* {
    QWidget* chip = details->findChild<QWidget*>("night-single-exposure");
    if (chip == nullptr) return nullptr;
    click(chip);
    settle();
    return window->findChild<SingleExposureDialog*>("singleExposureDialog");
  };
  SingleExposureDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->field()->text(), "60");
  snapshot(window.get(), "night_single_exposure_dialog");
  // Rejected entries disable OK and say why; the upper bound is inclusive.
  const auto error = [&] { return dialog->findChild<QWidget*>("exposureSecondsError"); };
  ASSERT_NE(error(), nullptr);
  // The message widget exists from the start and is only hidden, so the checks below look at its
  // visibility, not its presence.
  EXPECT_FALSE(error()->isVisibleTo(dialog));
  // "0" lies below the range and "86401" just above it; the other two are not numbers. After the
  // loop the field still holds "abc", so the next entry also shows that a valid one clears the
  // error.
  for (const char* rejected : {"0", "86401", "", "abc"}) {
    dialog->field()->setText(rejected);
    EXPECT_FALSE(dialog->okButton()->isEnabled()) << rejected;
    EXPECT_TRUE(error()->isVisibleTo(dialog)) << rejected;
  }
  EXPECT_TRUE(textsUnder(dialog).contains("Enter a valid number within the allowed range."));
  snapshot(window.get(), "night_single_exposure_dialog_invalid");
  dialog->field()->setText("86400");
  EXPECT_TRUE(dialog->okButton()->isEnabled());
  EXPECT_FALSE(error()->isVisibleTo(dialog));
  dialog->field()->setText("2,5");
  // click() on a disabled button does nothing, so the button's state is asserted first to make a
  // failure show up here and not as an unchanged setting.
  ASSERT_TRUE(dialog->okButton()->isEnabled());
  dialog->okButton()->click();
  settle();
  EXPECT_DOUBLE_EQ(settings.singleExposureSeconds(), 2.5);
  EXPECT_TRUE(textsUnder(details).contains("2.5 s"));

  // The dialog is opened afresh and the pointer replaced, as the earlier one was closed with OK.
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // 45 is a valid entry and differs from the stored 2.5, so if cancelling did store the field, the
  // check below would notice.
  dialog->field()->setText("45");
  dialog->cancelButton()->click();
  settle();
  EXPECT_DOUBLE_EQ(settings.singleExposureSeconds(), 2.5) << "cancelling changes nothing";
}

}  // namespace
}  // namespace orvane::planning
