// The seeker's filter picker sheet and the texts of its dimensions and of the
// compositions.
#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using Dimension = SeekerFilterDimension;

// Drives the seeker's filter picker and the functions behind it, which supply titles, member lines
// and composition names. This fixture places a sheet straight on a host widget and shares a
// working set of integers with it, so a test can change the sheet and read the set, or the other
// way round. The second fixture opens the sheet through a navigator, where the edited set reaches
// the page's callback only after the route is popped. Both flush deferred deletions, since
// replaced or closed widgets would otherwise still be found by name.
class SeekerFilterPickerSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    provideLocale("en");
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(420, 720);
    new QVBoxLayout(&host);
  }

  // Replaces both message tables and provides them again on the host, so a test can change
  // language halfway. Code that reads the tables through the fixture sees the new ones from then
  // on.
  void provideLocale(const char* locale) {
    cards = l10n::cards::makeLocaleMessages(locale);
    viviz = l10n::viviz::makeLocaleMessages(locale);
    common::LocalizationScope::provide(&host, cards, viviz);
  }

  // The lines now shown: those a redraw replaced are deleted first.
  std::vector<QWidget*> lines(const SeekerFilterPickerSheet& sheet) const {
    // A widget waiting for deleteLater is still a child, so findChildren would return it. Without
    // this step a redraw of ten lines could be counted as twenty. For the same reason a pointer
    // from an earlier call must not be used after a redraw.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QWidget*> found;
    for (QWidget* w : sheet.findChildren<QWidget*>("seekerFilterMember")) found.push_back(w);
    return found;
  }

  static std::vector<std::string> texts(const std::vector<SeekerFilterMember>& members) {
    std::vector<std::string> out;
    for (const SeekerFilterMember& m : members) out.push_back(m.label);
    return out;
  }

  // Hands the sheet to the layout made in SetUp, then settles the geometry before grabbing. Only
  // the saving is checked; the picture is not compared with another one.
  void snapshot(QWidget* sheet, const std::string& name) {
    host.layout()->addWidget(sheet);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + QString::fromStdString(name) + ".png"));
  }

  // Parent of the sheets built in the tests, which are therefore deleted with it and need no
  // delete of their own.
  QWidget host;
  std::shared_ptr<const common::AppLocalizations> cards;
  std::shared_ptr<const common::AppLocalizations> viviz;
};

TEST_F(SeekerFilterPickerSheetTest, EachDimensionHasItsTitleAndMembersInOrder) {
  const common::FormatContext en{"en_US"};
  EXPECT_EQ(seekerFilterTitle(*cards, *viviz, Dimension::weekday), "Weekday");
  EXPECT_EQ(seekerFilterTitle(*cards, *viviz, Dimension::moonPhase), "Moon phase");
  EXPECT_EQ(seekerFilterTitle(*cards, *viviz, Dimension::moonPosition), "Moon position");
  EXPECT_EQ(seekerFilterTitle(*cards, *viviz, Dimension::moonGap), "Moon–MWC gap");
  EXPECT_EQ(texts(seekerFilterMembers(*cards, *viviz, en, Dimension::weekday)),
            (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}));
  // The eight phases come in the order of the lunar cycle, followed by the two special cases,
  // which makes the ten lines that the tap test counts.
  EXPECT_EQ(texts(seekerFilterMembers(*cards, *viviz, en, Dimension::moonPhase)),
            (std::vector<std::string>{"New Moon", "Waxing Crescent", "First Quarter", "Waxing Gibbous", "Full Moon",
                                      "Waning Gibbous", "Last Quarter", "Waning Crescent", "No Moon", "Supermoon"}));
  EXPECT_EQ(texts(seekerFilterMembers(*cards, *viviz, en, Dimension::moonPosition)),
            (std::vector<std::string>{"Rising, low (−6–6°)", "Rising (6–12°)", "Rising, high (12–24°)",
                                      "Setting, low (−6–6°)", "Setting (6–12°)", "Setting, high (12–24°)",
                                      "High (>45°)", "Milky Way Eye", "Winter Milky Way Eye"}));
  EXPECT_EQ(texts(seekerFilterMembers(*cards, *viviz, en, Dimension::moonGap)),
            (std::vector<std::string>{"Very close (≤12°)", "Close (12–24°)", "Moderate (24–48°)", "Far (>48°)"}));
  // The message tables are still the English ones here, so the German name can only come from the
  // format context.
  EXPECT_EQ(seekerFilterMembers(*cards, *viviz, common::FormatContext{"de_DE"}, Dimension::weekday)[0].label, "Montag");
}

TEST_F(SeekerFilterPickerSheetTest, CompositionsAreNamedByKindAngleAndFlags) {
  // Captures the fixture and not the tables, so that the same helper answers in German once the
  // locale is changed below.
  const auto label = [this](MwCompKind kind, int angle, bool winter, bool reversed) {
    return compositionLabel(*cards, *viviz,
                            MilkyWayComposition{compositionId(kind, angle, winter, reversed), kind, angle, winter,
                                                reversed, 0});
  };
  EXPECT_EQ(label(MwCompKind::mwcSet, 0, false, false), "MWC Set");
  EXPECT_EQ(label(MwCompKind::mwcRise, 0, false, false), "MWC Rise");
  // The angle is passed as 90 but does not appear in the name; only the tilted and arch names show
  // theirs.
  EXPECT_EQ(label(MwCompKind::vertical, 90, false, false), "Vertical MW");
  EXPECT_EQ(label(MwCompKind::vertical, 90, true, false), "Vertical Winter MW");
  EXPECT_EQ(label(MwCompKind::tilted, 70, false, false), "Tilted MW at ∠70°");
  // Both flags together fix the word order: the reversal comes first, and the winter word stands
  // directly before the Milky Way's short name.
  EXPECT_EQ(label(MwCompKind::tilted, 60, true, true), "Reversed Tilted Winter MW at ∠60°");
  EXPECT_EQ(label(MwCompKind::arch, 30, false, true), "Reversed MW Arch at ∠30°");
  EXPECT_EQ(label(MwCompKind::arch, 10, true, false), "Winter MW Arch at ∠10°");
  // No composition at all still has a name, so a caller need not treat the empty value apart.
  EXPECT_EQ(compositionLabel(*cards, *viviz, std::nullopt), "Custom");
  provideLocale("de");
  EXPECT_EQ(label(MwCompKind::arch, 30, false, true), "Umgekehrt: MS-Bogen bei ∠30°");
}

TEST_F(SeekerFilterPickerSheetTest, TapsSelectAllAndSelectNoneEditTheWorkingSetAndRedraw) {
  // Shared with the sheet, so the test sees each edit in the set itself without asking the sheet.
  // It starts with one member to show that lines can be checked from the beginning.
  auto working = std::make_shared<std::set<int>>(std::set<int>{static_cast<int>(MoonPhaseBucket::full)});
  auto* sheet = new SeekerFilterPickerSheet(Dimension::moonPhase, working, &host);
  ASSERT_EQ(lines(*sheet).size(), 10u);
  // Looks the lines up again on each call, because a redraw replaces them. Each line's checked
  // property adds 0 or 1 to the sum.
  const auto checkedCount = [&] {
    int n = 0;
    for (QWidget* line : lines(*sheet)) n += line->property("checked").toBool();
    return n;
  };
  EXPECT_EQ(checkedCount(), 1);
  // The first toggle adds the new Moon and the second removes the full Moon: one member, then two,
  // then one again. The count is 1 before and after, so only the comparison of the set shows that
  // the member changed.
  sheet->toggle(static_cast<int>(MoonPhaseBucket::newMoon));
  sheet->toggle(static_cast<int>(MoonPhaseBucket::full));
  EXPECT_EQ(*working, std::set<int>{static_cast<int>(MoonPhaseBucket::newMoon)});
  EXPECT_EQ(checkedCount(), 1);
  sheet->findChild<QPushButton*>("seekerFilterSelectAll")->click();
  EXPECT_EQ(working->size(), 10u);
  EXPECT_EQ(checkedCount(), 10);
  sheet->findChild<QPushButton*>("seekerFilterSelectNone")->click();
  EXPECT_TRUE(working->empty());
  EXPECT_EQ(checkedCount(), 0);
  sheet->toggle(static_cast<int>(MoonPhaseBucket::superMoon));
  // What the sheet leaves behind becomes the dimension's set; none lifts the restriction.
  const MilkyWaySeekerFilter filter = MilkyWaySeekerFilter{}.withWeekdays({6, 7});
  // The weekdays 6 and 7 are there to show that storing the Moon phases leaves another dimension
  // as it was.
  const MilkyWaySeekerFilter stored = withSeekerFilterValues(filter, Dimension::moonPhase, *working);
  EXPECT_EQ(stored.moonPhases, std::set{MoonPhaseBucket::superMoon});
  EXPECT_EQ(stored.weekdays, (std::set<int>{6, 7}));
  EXPECT_FALSE(withSeekerFilterValues(stored, Dimension::moonPhase, {}).moonPhases.size());
  snapshot(sheet, "milky_way_seeker_filter_moon_phase");
}

TEST_F(SeekerFilterPickerSheetTest, WeekdaysSelectAllPutsOneToSeven) {
  auto working = std::make_shared<std::set<int>>();
  auto* sheet = new SeekerFilterPickerSheet(Dimension::weekday, working, &host);
  ASSERT_EQ(lines(*sheet).size(), 7u);
  // Weekday values run from 1 to 7, so select all must take the values of the members and not
  // their positions, which would start at 0.
  sheet->selectAll();
  EXPECT_EQ(*working, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  // Sends the values 0 to 3 into a filter and reads them back, which fails if the two conversions
  // disagree about a dimension. The gap has four members; the position has nine, so only some of
  // its values are covered.
  for (const Dimension d : {Dimension::moonPosition, Dimension::moonGap}) {
    const MilkyWaySeekerFilter all = withSeekerFilterValues({}, d, {0, 1, 2, 3});
    EXPECT_EQ(seekerFilterValues(all, d), (std::set<int>{0, 1, 2, 3}));
  }
  snapshot(sheet, "milky_way_seeker_filter_weekday_all");
}

TEST_F(SeekerFilterPickerSheetTest, AnEmptyPickerShowsEveryLineUnchecked) {
  auto* sheet = new SeekerFilterPickerSheet(Dimension::moonGap, std::make_shared<std::set<int>>(), &host);
  // An empty set restricts nothing, yet the lines must show it as nothing checked and not as
  // everything checked.
  for (QWidget* line : lines(*sheet)) EXPECT_FALSE(line->property("checked").toBool());
  snapshot(sheet, "milky_way_seeker_filter_gap_empty");
}

// Opened from a page: whatever closes the sheet, the page's filter takes the
// working set for that dimension and keeps the others.
class SeekerFilterPickerOpenTest : public ::testing::Test {
 protected:
  // The scopes are provided on the window before the navigator and the page are put in it. The
  // page's own route is pushed and settled first, so that a later pop removes the sheet and not
  // the page.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    platform::ui::provideScope(window.get(), std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    page = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "seeker"}));
    settle();
  }
  // Destroys the window while the clock still exists, then runs the microtasks and deletions this
  // may have queued, so that nothing is carried over into the next test.
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Finishes animations, microtasks, events and deferred deletions, in that order. One step may
  // queue work for a step before it, such as an event that starts an animation, so the round is
  // repeated three times.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Searches by object name each time and keeps no pointer, since a sheet goes away when its route
  // is popped. The result is null when no sheet is found, which the tests check before using it.
  SeekerFilterPickerSheet* sheet() const {
    return dynamic_cast<SeekerFilterPickerSheet*>(window->findChild<QWidget*>("seekerFilterPickerSheet"));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

TEST_F(SeekerFilterPickerOpenTest, ClosingTheSheetStoresTheWorkingSetForItsDimension) {
  const MilkyWaySeekerFilter filter = MilkyWaySeekerFilter{}.withWeekdays({5}).withMoonGaps({MoonGapBucket::over48});
  // Stays empty until the callback runs, which separates a call with an unchanged filter from no
  // call at all.
  std::optional<MilkyWaySeekerFilter> stored;
  openFilterPicker(page, filter, Dimension::moonGap, [&](MilkyWaySeekerFilter f) { stored = std::move(f); });
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->working(), std::set<int>{static_cast<int>(MoonGapBucket::over48)});
  sheet()->toggle(static_cast<int>(MoonGapBucket::under12));
  EXPECT_FALSE(stored) << "nothing is stored while the sheet is open";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/milky_way_seeker_filter_sheet_open.png"));
  // Popping the route closes the sheet without any button of its own; the callback has run once
  // the events are settled.
  navigator->pop();
  settle();
  ASSERT_TRUE(stored);
  // The sheet began with the gap over 48 degrees and the toggle added the one under 12, so both
  // are stored.
  EXPECT_EQ(stored->moonGaps, (std::set{MoonGapBucket::under12, MoonGapBucket::over48}));
  EXPECT_EQ(stored->weekdays, std::set<int>{5});

  // Cleared so that the checks below cannot pass on the result of the first opening. The second
  // opening starts from the same unchanged filter, which is why its gaps hold only the one over 48
  // degrees.
  stored.reset();
  openFilterPicker(page, filter, Dimension::weekday, [&](MilkyWaySeekerFilter f) { stored = std::move(f); });
  settle();
  ASSERT_NE(sheet(), nullptr);
  sheet()->selectNone();
  navigator->pop();
  settle();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->weekdays.empty()) << "select none lifts the weekday restriction";
  EXPECT_EQ(stored->moonGaps, std::set{MoonGapBucket::over48});
}

}  // namespace
}  // namespace orvane::planning
