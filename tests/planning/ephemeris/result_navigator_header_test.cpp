/*
 * Checks the two headers an open tool can show on the ephemeris page: the navigator that steps
 * through results and the line that tells a shoot's window. Each is tested alone with a hand-made
 * record, then on a page where opening a tool brings it up. The page tests search the widget tree
 * for the header in use, since the page may also hold hidden ones.
 */
#include "planning/ephemeris/ui/result_navigator_header.h"
#include "planning/ephemeris/ui/shoot_range_header.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/alignment_marks/alignment_marks.h"
#include "planning/alignment/alignment_state.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// The text with the clock formats' narrow and no-break spaces as plain ones.
QString plain(QString text) {
  // The text is a copy, so replacing in place leaves the label's own string alone.
  return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
}

// The English messages, so that the texts read as the user sees them.
class ResultNavigatorHeaderTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    const auto english = common::parseLocaleName("en");
    // The messages are attached to the window, so it must exist first; the base SetUp comes
    // before.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(english),
                                       root::lookupAppLocalizations(english));
  }
  void TearDown() override {
    // The published results and the slots belong to the process, not to the window, and would
    // otherwise reach the next test.
    clearAlignmentResults();
    EphemerisSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

  static ResultNavigatorHeader* shownNavigator(QWidget* page) {
    for (QWidget* child : page->findChildren<QWidget*>()) {
      // isHidden() asks whether the widget itself was hidden, whereas isVisible() would also
      // demand that its parents are on the screen.
      if (auto* navigator = dynamic_cast<ResultNavigatorHeader*>(child); navigator && !navigator->isHidden()) {
        return navigator;
      }
    }
    return nullptr;
  }

  // Takes the record by value, so a test can change its own copy and hand it in again through
  // setRecord(). No layout places the header here, hence adjustSize().
  ResultNavigatorHeader* show(ResultNavigatorRecord record) {
    auto* header = new ResultNavigatorHeader(std::move(record), home);
    header->adjustSize();
    header->show();
    settle();
    return header;
  }
};

TEST_F(ResultNavigatorHeaderTest, ShowsThePositionOrTheCountAndStepsOnlyWhereAllowed) {
  int previous = 0, next = 0, toggles = 0;
  ResultNavigatorRecord record{.countKey = "station_passes_result_count",
                               .count = 12,
                               .previousTooltipKey = "align_results_previous_spot",
                               .nextTooltipKey = "align_results_next_spot",
                               .previousEnabled = false,
                               .nextEnabled = true,
                               .onPrevious = [&] { ++previous; },
                               .onNext = [&] { ++next; },
                               .onToggleLevel = [&] { ++toggles; }};
  ResultNavigatorHeader* header = show(record);
  // No position text is set yet, so the button falls back to the count and its message.
  EXPECT_EQ(header->positionButton()->text(), QStringLiteral("12 results"));
  EXPECT_EQ(header->nextButton()->toolTip(), QStringLiteral("Next spot"));
  EXPECT_EQ(header->previousButton()->toolTip(), QStringLiteral("Previous spot"));
  EXPECT_FALSE(header->previousButton()->isEnabled());
  QTest::mouseClick(header->previousButton(), Qt::LeftButton);
  QTest::mouseClick(header->nextButton(), Qt::LeftButton);
  QTest::mouseClick(header->positionButton(), Qt::LeftButton);
  EXPECT_EQ(previous, 0) << "a disabled chevron does nothing";
  EXPECT_EQ(next, 1);
  EXPECT_EQ(toggles, 1);
  EXPECT_GE(header->height(), ResultNavigatorHeader::kMinHeight);

  // A newer record in place: the same buttons, new texts and flags.
  auto* before = header->nextButton();
  // A position text takes the place of the count, which is still 12 in this record.
  record.positionText = "1234 / 5678";
  record.previousEnabled = true;
  record.nextEnabled = false;
  header->setRecord(record);
  // The same button object has to survive the new record; a rebuilt one could vanish in the middle
  // of a click.
  EXPECT_EQ(header->nextButton(), before);
  EXPECT_EQ(header->positionButton()->text(), QStringLiteral("1234 / 5678"));
  EXPECT_TRUE(header->previousButton()->isEnabled());
  EXPECT_FALSE(header->nextButton()->isEnabled());
  // The button's width stays between 68 and 120 pixels whatever the text.
  EXPECT_LE(header->positionButton()->width(), 120) << "a long position shrinks instead of widening the pill";
  EXPECT_GE(header->positionButton()->width(), 68);
}

TEST_F(ResultNavigatorHeaderTest, TheAlignmentResultsToolShowsItsNavigatorAndKeepsItWhileStepping) {
  std::vector<AlignmentHit> hits(3);
  for (std::size_t i = 0; i < hits.size(); ++i) hits[i].spot = {46.5 + 0.001 * static_cast<double>(i), 8.0};
  // Published before the tool opens, so the navigator finds three results at its first showing.
  publishAlignmentHits(hits, {46.51, 8.0}, "Sun", {}, AlignmentTarget::sun, std::nullopt);
  EphemerisPanelHost host;
  // A constant level takes the place of the date-time panel that the page otherwise sits in.
  host.level = [] { return 0.0; };
  auto* page = new EphemerisPage(host, window.get());
  page->setGeometry(0, 0, 420, 300);
  page->show();
  page->model().openEmbeddedTool(EmbedKind::alignmentResults);
  settle();
  ResultNavigatorHeader* navigator = shownNavigator(page);
  ASSERT_NE(navigator, nullptr);
  // Nothing is selected at first, so the header tells the count.
  EXPECT_EQ(navigator->positionButton()->text(), QStringLiteral("3 results"));
  page->grab().save(common::testing::snapshotDir() + QStringLiteral("/ephemeris_alignment_results_navigator.png"));

  QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shownNavigator(page), navigator) << "updated in place, not rebuilt";
  // The first step selects index 0, shown as position 1 of 3. With nothing before it, stepping
  // back is disabled.
  EXPECT_EQ(navigator->positionButton()->text(), QStringLiteral("1 / 3"));
  EXPECT_FALSE(navigator->previousButton()->isEnabled());
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 0);
  page->grab().save(common::testing::snapshotDir() + QStringLiteral("/ephemeris_alignment_results_selected.png"));

  // The results go while their tool is still open. The header has to fall back to a count of zero
  // and stop stepping instead of keeping "1 / 3".
  clearAlignmentResults();
  settle();
  EXPECT_EQ(navigator->positionButton()->text(), QStringLiteral("0 results"));
  EXPECT_FALSE(navigator->nextButton()->isEnabled());
  page->grab().save(common::testing::snapshotDir() + QStringLiteral("/ephemeris_alignment_results_empty.png"));
}

TEST_F(ResultNavigatorHeaderTest, AShootToolsHeaderTellsItsWindow) {
  const QDateTime evening(QDate(2026, 12, 20), QTime(16, 5));
  // The window starts at 16:05. Adding 2 h 30 min 59 s gives 18:35:59, shown as 6:35 PM and 2h 30m
  // with the seconds cut off; 9 hours reach 1:05 the next day, so the date appears. A negative
  // span of 600 s reads 0s, and 20 to 23 December counts as 4 days, not 3.
  const struct {
    const char* what;
    ShootRangeRecord record;
    const char* title;
    const char* startsWith;
    const char* endsWith;
  } cases[] = {
      {"a window within one evening shows the end's time alone",
       {EmbedKind::timelapse, evening, evening.addSecs(2 * 3600 + 30 * 60 + 59), false}, "Timelapse", "", " → 6:35 PM · 2h 30m"},
      {"a window past midnight shows the end's date",
       {EmbedKind::sequence, evening, evening.addSecs(9 * 3600), false}, "Sequence", "", " → Dec 21, 2026 1:05 AM · 9h"},
      {"a window that ends before it starts has no length",
       {EmbedKind::sequence, evening, evening.addSecs(-600), false}, "Sequence", "", " → 3:55 PM · 0s"},
      {"whole days count both ends", {EmbedKind::multiDay, evening, evening.addDays(3), true}, "Multi-Day Sequence", "",
       " · 4 days"},
  };
  for (const auto& c : cases) {
    auto* header = new ShootRangeHeader(c.record, home);
    header->show();
    const QString span = plain(header->spanLabel()->text());
    EXPECT_EQ(header->titleLabel()->text(), QString::fromUtf8(c.title)) << c.what;
    // Compares the end of the text alone, leaving the format of the start open apart from the
    // arrow after it.
    EXPECT_TRUE(span.endsWith(QString::fromUtf8(c.endsWith))) << c.what << ": " << span.toStdString();
    EXPECT_TRUE(span.contains(QStringLiteral(" → "))) << c.what << ": " << span.toStdString();
    // Deleted at once, so the headers do not pile up in the shared parent.
    delete header;
  }
}

TEST_F(ResultNavigatorHeaderTest, AShootToolOpenedFromTheTimelapseTabShowsItsWindowInTheHeader) {
  EphemerisPanelHost host;
  host.level = [] { return 0.0; };
  auto* page = new EphemerisPage(host, window.get());
  page->setGeometry(0, 0, 420, 300);
  page->show();
  const QDateTime start(QDate(2026, 12, 20), QTime(16, 5));
  // The 5400 seconds turn 16:05 into 17:35, the 5:35 PM and 1h 30m expected below.
  page->model().openEmbeddedTool(EmbedKind::timelapse,
                                 {.shootStart = start, .shootEnd = start.addSecs(5400), .shootValue = 5});
  settle();
  ShootRangeHeader* range = nullptr;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<ShootRangeHeader*>(child); found && !found->isHidden()) range = found;
  }
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(plain(range->spanLabel()->text()).endsWith(QStringLiteral(" → 5:35 PM · 1h 30m"))) << range->spanLabel()->text().toStdString();
  page->grab().save(common::testing::snapshotDir() + QStringLiteral("/ephemeris_shoot_range_header.png"));

  // The same tool again, now without options: the window of the first opening must not linger.
  page->model().openEmbeddedTool(EmbedKind::timelapse);
  settle();
  // Searched afresh, as the page may have deleted the earlier header or just hidden it. Both are
  // accepted.
  for (QWidget* child : page->findChildren<QWidget*>()) {
    auto* found = dynamic_cast<ShootRangeHeader*>(child);
    EXPECT_TRUE(found == nullptr || found->isHidden()) << "no window without a start and a length";
  }
}

}  // namespace
}  // namespace orvane::planning
