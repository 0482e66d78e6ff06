/*
 * Drives the eclipse catalogue view and its rows as real widgets in a shown window, with English
 * messages. A test builds a view over a store of eclipses, waits for the asynchronous listing,
 * changes filters through the view's state or by mouse click, and reads back labels, rows and
 * preferences. Preferences and the overlay singletons outlive a test, so the fixture resets them
 * before the view is made. The view rebuilds its bar and list after a change, so widget pointers
 * have to be fetched again from the view after each step.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"
#include "planning/eclipse_catalogue/ui/eclipse_filter_bar.h"
#include "planning/eclipse_catalogue/ui/eclipse_list.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseFamilyFilter;
using astro::EclipseKind;
using base::ZonedDateTime;

// Removes the stored filter choices and the last peak. It runs before and after a test, so a
// filter saved by one test can't become the starting filter of the next.
void clearEclipsePreferences() {
  for (const char* key : {kEclipseVisibleHereOnlyPreference, kEclipseFamilyPreference, kEclipseKindPreference,
                          kEclipseYearPreference, kLastEclipsePeakPreference})
    platform::Preferences::instance().remove(key);
}

// Function-local static: the store is built on first use and shared by the tests that call
// loadedView without their own store. It must therefore not be changed in a way that another test
// would notice.
EclipseCatalogueStore& threeYears() {
  static EclipseCatalogueStore store(ZonedDateTime::utc(2024, 1, 1), ZonedDateTime::utc(2026, 12, 31));
  return store;
}

class EclipseCatalogueViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // The messages are provided on the window, and views and rows are created as its children.
    // This has to come before any of them is built, and the English locale is what the literal
    // texts in the tests rely on.
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window_.resize(480, 900);
    window_.show();
    clearEclipsePreferences();
    // These singletons live for the whole process. Without the reset, an eclipse selected in an
    // earlier test would still be selected when the next view opens.
    planning::EclipseOverlayController::instance().resetForTesting();
    planning::EclipseOverlayInputs::instance().selectedEclipse.setValue(std::nullopt);
    planning::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
  }
  void TearDown() override { clearEclipsePreferences(); }

  // Returns a view whose listing has finished with either rows or the empty message. The caller
  // owns it; it is also a child of window_, but it is destroyed at the end of the test body,
  // before the window, and so leaves the window's child list in time.
  std::unique_ptr<EclipseCatalogueView> loadedView(EclipseCatalogueStore& store = threeYears()) {
    auto view = std::make_unique<EclipseCatalogueView>(EclipseCatalogueView::Options{}, &window_, nullptr, &store);
    view->resize(480, 900);
    view->show();
    // EXPECT is used because an ASSERT macro needs a function returning void. After a timeout the
    // view is still returned, and the caller's own checks then fail.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return view->list() || findNone(*view); },
                                              std::chrono::seconds(60)));
    return view;
  }
  QWidget window_;
  static QLabel* findNone(const QWidget& view) { return view.findChild<QLabel*>(QStringLiteral("eclipseNone")); }
  // Applies filters as the bar reports them and lets the view rebuild.
  static void report(EclipseCatalogueView& view, const EclipseCatalogueFilters& filters) {
    // Goes straight to the handler, without clicks on the pills. The handler takes a complete
    // filter set, so callers start from the current filters and change single fields with
    // copyWith.
    view.state().onFiltersChanged(filters);
    orvane::testing::runLoopUntil([&] { return view.filterBar() != nullptr; });
    QCoreApplication::processEvents();
    // processEvents alone does not reliably run deletions queued with deleteLater. Delivering them
    // here keeps findChild from returning a widget that was already replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(EclipseCatalogueViewTest, TheDefaultBarReadsNextTenYearsAllAndOff) {
  auto view = loadedView();
  ASSERT_NE(view->filterBar(), nullptr);
  EXPECT_EQ(view->filterBar()->yearPill()->params().label.toStdString(), "Next 10 years");
  EXPECT_EQ(view->filterBar()->familyPill()->params().label.toStdString(), "All");
  EXPECT_FALSE(view->filterBar()->visibleHereChip()->value());
  EXPECT_EQ(view->filterBar()->visibleHereChip()->text().toStdString(), "Visible from my location");

  // The chip reports its negation; the rebuilt bar follows the stored value.
  QTest::mouseClick(view->filterBar()->visibleHereChip(), Qt::LeftButton);
  // Two waits, because the state changes before the widgets do: first the stored filter, then a
  // rebuilt bar whose chip shows it. The null check covers the moment without a bar.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->state().filters().visibleHereOnly; }));
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return view->filterBar() && view->filterBar()->visibleHereChip()->value(); }));
  EXPECT_EQ(platform::Preferences::instance().getBool(kEclipseVisibleHereOnlyPreference), true);

  // copyWith leaves unnamed fields alone, so visibleHereOnly stays on from the click. The store
  // only spans 2024 to 2026, so the label 2000–2009 comes from the filter and not from the entries
  // found.
  report(*view, view->state().filters().copyWith({.familyFilter = EclipseFamilyFilter::solar,
                                                  .kindFilter = EclipseKind::Total, .fromYear = 2000, .toYear = 2009}));
  EXPECT_EQ(view->filterBar()->yearPill()->params().label.toStdString(), "2000\u20132009");
  EXPECT_EQ(view->filterBar()->familyPill()->params().label.toStdString(), "Solar · Total");
}

TEST_F(EclipseCatalogueViewTest, AFilterMatchingNothingSaysSoUnderAUsableBar) {
  auto view = loadedView();
  // A lunar eclipse can't be annular, so this pair matches nothing whatever years the store holds.
  report(*view, view->state().filters().copyWith(
                    {.familyFilter = EclipseFamilyFilter::lunar, .kindFilter = EclipseKind::Annular}));
  QLabel* none = findNone(*view);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text().toStdString(), "No eclipses match these filters.");
  // The message replaces the list, while the bar stays so that the user can widen the filters
  // again.
  EXPECT_EQ(view->list(), nullptr);
  ASSERT_NE(view->filterBar(), nullptr);
  EXPECT_TRUE(view->filterBar()->familyPill()->isEnabled());
}

TEST_F(EclipseCatalogueViewTest, SixRowsAreListedAtFullLengthAndSevenScrollSixRowsHigh) {
  auto view = loadedView();
  // 2024 to 2026 hold 12 eclipses; 2024 alone 4, 2024 to 2025 8.
  report(*view, view->state().filters().copyWith({.fromYear = 2024, .toYear = 2025}));
  ASSERT_NE(view->list(), nullptr);
  ASSERT_GE(view->state().filteredEntries(eclipseCatalogueNow()).size(), 7u);
  ASSERT_NE(view->list()->scrollArea(), nullptr);
  // The height is rounded up to whole pixels so the sixth row isn't cut: a row height of 50.4
  // gives 302.4, hence 303.
  EXPECT_EQ(view->list()->scrollArea()->height(), static_cast<int>(std::ceil(view->rowHeight() * 6)));
  EXPECT_GE(view->rowHeight(), 50);

  // The years 2024 to 2025 carry over, and of their 8 eclipses 4 are solar. That is within the
  // limit of six, so no scroll area is made.
  report(*view, view->state().filters().copyWith({.familyFilter = EclipseFamilyFilter::solar}));
  const std::size_t solar = view->state().filteredEntries(eclipseCatalogueNow()).size();
  ASSERT_LE(solar, 6u);
  ASSERT_NE(view->list(), nullptr);
  EXPECT_EQ(view->list()->scrollArea(), nullptr) << "full length";
  EXPECT_EQ(view->list()->rows().size(), solar);
}

TEST_F(EclipseCatalogueViewTest, AnExpandedRowShowsItsVisibilityAndTheHighlightStays) {
  auto view = loadedView();
  report(*view, view->state().filters().copyWith({.clearYears = true}));
  ASSERT_NE(view->list(), nullptr);
  // Seen from (0, 0): the selected (first upcoming) row is highlighted; open another one.
  std::vector<EclipseRow*> rows = view->list()->rows();
  ASSERT_GE(rows.size(), 3u);
  const auto selected = view->state().selected();
  ASSERT_TRUE(selected);
  // Picks a row that isn't the selected one, so that opening and highlighting can be told apart.
  EclipseRow* other = rows[0]->params().entry == *selected ? rows[1] : rows[0];
  // Copied by value, because the click may rebuild the list and leave the row pointer dangling.
  // From here on the row is found again by its entry.
  const planning::EclipseEntry opened = other->params().entry;
  QTest::mouseClick(other->header(), Qt::LeftButton);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    if (!view->list()) return false;
    for (EclipseRow* row : view->list()->rows()) {
      if (row->params().entry == opened && row->card()) return true;
    }
    return false;
  }));
  for (EclipseRow* row : view->list()->rows()) {
    // Holds for the opened row too: expanding it must not move the highlight away from the
    // selected entry.
    EXPECT_EQ(row->params().highlighted, row->params().entry == *selected);
    if (!(row->params().entry == opened)) continue;
    auto* labels = row->card()->findChild<QLabel*>(QStringLiteral("eclipseVisibilityLabels"));
    ASSERT_NE(labels, nullptr);
    const EclipseRowSummary& summary = row->params().summary;
    const std::string text = labels->text().toStdString();
    const auto& colors = platform::ui::Theme::of(row).colors();
    if (summary.visibleHere) {
      // The colour is looked for by its hex name inside the label's markup, so the check follows
      // the theme and not a fixed value.
      EXPECT_NE(text.find(colors.statusGood.name().toStdString()), std::string::npos);
      // The first letter is left out so that both "Magnitude" and "magnitude" match.
      EXPECT_NE(text.find("agnitude"), std::string::npos);
    } else {
      EXPECT_NE(text.find("Not visible from your location"), std::string::npos);
      EXPECT_NE(text.find(colors.statusBad.name().toStdString()), std::string::npos);
      EXPECT_EQ(text.find("agnitude"), std::string::npos) << "no facts";
    }
    const bool hasRegions = row->card()->findChild<QLabel*>(QStringLiteral("eclipseRegionsLine")) != nullptr;
    EXPECT_EQ(hasRegions, !row->params().regions.empty());
    EXPECT_TRUE(row->expandArrow()->property("expanded").toBool());
  }
}

TEST_F(EclipseCatalogueViewTest, ABadgeSaysWhetherTheEclipseIsVisibleHere) {
  const planning::EclipseEntry entry{EclipseFamily::solar, EclipseKind::Total, 1.0,
                                ZonedDateTime::utc(2024, 4, 8, 18, 17).millisecondsSinceEpoch()};
  // The rows are built directly from parameters, without a view or store, so visibility is set by
  // hand and doesn't depend on a location.
  for (const bool visible : {false, true}) {
    EclipseRow row(EclipseRowParams{.entry = entry,
                                    .now = base::DateTime::utc(2024, 4, 1),
                                    .summary = EclipseRowSummary{.magnitude = 1.0, .visibleHere = visible}},
                 &window_);
    QWidget* badge = row.findChild<QWidget*>(QStringLiteral("eclipseRowBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->toolTip().toStdString(),
              visible ? "Visible from your location" : "Not visible from your location");
    EXPECT_EQ(row.card(), nullptr) << "collapsed";
    auto* subtitle = row.findChild<QLabel*>(QStringLiteral("eclipseRowSubtitle"));
    ASSERT_NE(subtitle, nullptr);
    // With now fixed at 1 April the peak lies a good seven days ahead, so the subtitle counts down
    // with "in". The amount after it is not checked.
    EXPECT_NE(subtitle->text().toStdString().find("Apr 8 2024 · in "), std::string::npos);
  }
}

TEST_F(EclipseCatalogueViewTest, AFailedListingSaysWhy) {
  EclipseCatalogueStore failing(ZonedDateTime::utc(2024, 1, 1), ZonedDateTime::utc(2024, 12, 31),
                                [](const ZonedDateTime&, const ZonedDateTime&) -> QCoro::Task<std::vector<planning::EclipseEntry>> {
                                  throw std::runtime_error("the engine failed");
                                  // Never reached, but it makes the lambda a coroutine. The
                                  // exception then travels inside the task to whoever awaits it;
                                  // without this line it would be thrown by the call itself.
                                  co_return {};
                                });
  auto view = std::make_unique<EclipseCatalogueView>(EclipseCatalogueView::Options{}, &window_, nullptr, &failing);
  view->show();
  // Waits for the failure widget; loadedView waits for a list or the empty message instead.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return view->findChild<QWidget*>(QStringLiteral("eclipseCatalogueLoadFailed")) != nullptr;
  }));
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("eclipseCatalogueLoadFailedReason"))->text().toStdString(),
            "the engine failed");
  // A failed listing leaves loading set, so code that waits for loading to end would not notice
  // the failure.
  EXPECT_TRUE(view->state().loading());
}

}  // namespace
}  // namespace orvane::planning
