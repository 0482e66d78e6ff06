/*
 * Exercises the card widgets through a shown window: each test puts a widget on the fixture's home
 * page, drives it with clicks, resizes or a clock moved by hand, and reads back its state. No real
 * time passes in the animation checks; clock.advance() moves them on. Links to the rest of the
 * program run through two ports, cardsHomePort and cardsNetworkStatsPort, which outlive a test and
 * so are emptied in teardown. Several tests click once with the port empty and again after filling
 * it, which shows that the port is looked up at the click and not when the widget is built.
 */
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/net/issue_log.h"
#include "common/net/network_log.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::ui::Theme;
using testing::ViewTest;

// The views go on the home page, which the fixture shows in its window.
class CardBlocksTest : public ViewTest {
 protected:
  // The home page becomes the parent and so the owner, and a test need not delete the view. In Qt
  // setParent() hides a widget, so show() has to come after it.
  template <typename W>
  W* place(W* view, QRect geometry) {
    view->setParent(home);
    view->setGeometry(geometry);
    view->show();
    return view;
  }
  // The ports hold lambdas that capture locals of the finished test by reference. They are emptied
  // before the base teardown, so nothing that still runs there or in a later test can call into a
  // dead stack frame.
  void TearDown() override {
    cardsHomePort.clear();
    cardsNetworkStatsPort.clear();
    ViewTest::TearDown();
  }
};

TEST_F(CardBlocksTest, SpinnerTurnsWhileShownAndStartsAgainAfterEachTurn) {
  auto* spinner = place(new LoadingSpinner(24), {10, 10, 24, 24});
  EXPECT_TRUE(spinner->isSpinning());
  // A quarter of the one-second turn. The next advance brings the total to 1250 ms, which is 0.25
  // into the second turn, hence the check for less than 0.5.
  clock.advance(250ms);
  EXPECT_NEAR(spinner->turn(), 0.25, 0.02);
  clock.advance(1000ms);
  EXPECT_TRUE(spinner->isSpinning()) << "a new turn begins after the first";
  EXPECT_LT(spinner->turn(), 0.5);
  // Hiding has to stop the ticker as well as the drawing: hasTickers() asks the clock itself
  // whether anything is still registered.
  spinner->hide();
  EXPECT_FALSE(spinner->isSpinning());
  EXPECT_FALSE(clock.hasTickers()) << "a hidden spinner costs no frames";
}

TEST_F(CardBlocksTest, PlayPauseShowsTheStateItIsGiven) {
  struct Case {
    bool playing;
    std::optional<std::string> icon;
    std::string shownIcon;
    QString tooltip;
  };
  // The third case shows that an icon given by the caller replaces the picture but not the
  // tooltip, which still follows the playing flag.
  for (const Case& c : {Case{true, {}, "pause_circle_filled", "Pause"}, Case{false, {}, "play_circle_filled", "Play"},
                        Case{true, "replay", "replay", "Pause"}}) {
    int presses = 0;
    auto* button = place(new PlayPauseButton([&] { ++presses; }, c.playing, false, c.icon), {10, 10, 36, 36});
    EXPECT_EQ(button->iconName(), c.shownIcon);
    EXPECT_EQ(button->toolTip(), c.tooltip);
    click(button);
    EXPECT_EQ(presses, 1);
    // The next case uses the same rectangle, so this button goes first.
    delete button;
  }
  // With the third argument true the preferred size is 52 by 52. No parent or window is needed to
  // ask for it.
  EXPECT_EQ(PlayPauseButton({}, false, true).sizeHint(), QSize(52, 52));
}

TEST_F(CardBlocksTest, DropdownPillCutsALongLabelInTheMiddleOnlyWhenItMustFit) {
  const QString longLabel = "Observatory Road Car Park North Entrance";
  // The 40-character label cannot fit in 160 px. The cut takes text from the middle, so the first
  // letter O and the last letter e both survive.
  auto* pill = place(new DropdownPill({.label = longLabel, .onTap = [] {}, .expand = true, .middleEllipsis = true}),
                     {10, 10, 160, 33});
  const QString shown = pill->shownLabel();
  EXPECT_NE(shown, longLabel);
  EXPECT_TRUE(shown.contains(QString::fromUtf8("…")));
  EXPECT_EQ(shown.front(), 'O');
  EXPECT_EQ(shown.back(), 'e');
  // The shown text is worked out from the present width, so a wider pill gives the whole label
  // back without setLabel() being called again.
  pill->resize(600, 33);
  EXPECT_EQ(pill->shownLabel(), longLabel);
}

TEST_F(CardBlocksTest, DropdownPillWithoutACallbackTakesNoTaps) {
  int taps = 0;
  auto* enabled = place(new DropdownPill({.label = "Sun", .onTap = [&] { ++taps; }}), {10, 10, 120, 33});
  // Leaving onTap empty is what disables the pill; there is no separate flag for it in the
  // options.
  auto* disabled = place(new DropdownPill({.label = "Moon"}), {10, 60, 120, 33});
  click(enabled);
  click(disabled);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(disabled->isEnabled());
}

TEST_F(CardBlocksTest, DropdownPillEasesToTheWidthOfANewLabel) {
  auto* pill = place(new DropdownPill({.label = "Sun", .onTap = [] {}}), {10, 10, 100, 33});
  const int before = pill->sizeHint().width();
  pill->setLabel("Sun and Moon together");
  // A second pill that has the long label from the start has no change to ease, so its size hint
  // gives the width the first one must end at.
  const int after = DropdownPill({.label = "Sun and Moon together", .onTap = [] {}}).sizeHint().width();
  // The size hint itself is animated. Right after setLabel() it still gives the old width, at 100
  // ms something between the two, and at 200 ms exactly the new one.
  EXPECT_EQ(pill->sizeHint().width(), before);
  clock.advance(100ms);
  EXPECT_GT(pill->sizeHint().width(), before);
  EXPECT_LT(pill->sizeHint().width(), after);
  clock.advance(100ms);
  EXPECT_EQ(pill->sizeHint().width(), after);
}

TEST_F(CardBlocksTest, FeedbackLinkOpensTheFeedbackFormOnlyWhenTheSlotIsFilled) {
  auto* warning = place(new WarningWithFeedbackLink("Tide heights look wrong"), {10, 10, 600, 40});
  QLabel* text = warning->textLabel();
  EXPECT_TRUE(text->text().contains("Tide heights look wrong"));
  EXPECT_TRUE(text->text().contains("Report"));
  // The link is the last word of the one line.
  const QFontMetrics bold(Theme::of(text).font(0.72, 700));
  // The message is measured at weight 500 and the link at weight 700, because the two parts of the
  // label differ in width per letter. The fonts must match the widget's own, or the computed click
  // point drifts off the link.
  const QFontMetrics plain(Theme::of(text).font(0.72, 500));
  // The message and its two spaces, then three letters of "Report", which puts the point inside
  // the link word and not on its edge.
  const int linkX = plain.horizontalAdvance("Tide heights look wrong  ") + bold.horizontalAdvance("Rep");
  const QPoint onLink(linkX, text->height() / 2);
  click(text, onLink);  // an empty port: nothing happens

  std::vector<std::string> opened;
  cardsHomePort.fill({.openFeedback = [&](const QWidget* context, FeedbackKind kind, std::string_view titleKey) {
    // The context handed on is the whole warning widget, although the click lands on the label
    // inside it.
    EXPECT_EQ(context, warning);
    EXPECT_EQ(kind, FeedbackKind::general);
    // The key arrives as a string_view, so a string of its own is stored for the check after the
    // call.
    opened.emplace_back(titleKey);
  }});
  click(text, onLink);
  EXPECT_EQ(opened, std::vector<std::string>{"menu_feedback"});
}

TEST_F(CardBlocksTest, DataStatusFooterFollowsTheLogsAndOpensTheStatistics) {
  IssueLog log;
  auto* footer = place(new DataStatusFooter(log, {.sourceName = "NOAA", .cardTitle = "Tides", .sources = std::set<std::string>{"tides"}}),
                       {10, 10, 400, 40});
  // The network log is shared and may already hold fetches for "tides", so the test compares with
  // the count at the start and not with zero.
  const int before = footer->fetchCount();
  // Of these three records one counts: the first has the right source, the second names a source
  // outside the footer's set, and the third is a cache hit and no fetch. The count therefore goes
  // from before to before + 1.
  networkLog().recordNetworkFetch("tides", true, 120, "HTTP 200");
  networkLog().recordNetworkFetch("aurora", true, 80, "HTTP 200");
  networkLog().recordCacheHit("tides", "fresh cache");
  EXPECT_EQ(footer->fetchCount(), before + 1) << "only this card's sources, and no cache uses";
  EXPECT_EQ(footer->issueCount(), 0);
  log.addIssueWarning("Station offline");
  log.addIssueError("Timed out");
  EXPECT_EQ(footer->issueCount(), 2);
  EXPECT_EQ(dataCreditLine(footer, "NOAA"), "Data: NOAA");

  const QPoint onTap = footer->tapArea().center().toPoint();
  click(footer, onTap);  // an empty port: nothing happens
  QString shownTitle;
  cardsNetworkStatsPort.fill(
      {.showNetworkStats = [&](const QWidget*, IssueLog& shownLog, const QString& title, const auto& sources) {
        // Compared by address: the statistics view must get the card's own log and not a copy of
        // it.
        EXPECT_EQ(&shownLog, &log);
        EXPECT_EQ(sources, std::set<std::string>{"tides"});
        shownTitle = title;
      }});
  // Same height as the tap area but 5 px from the left edge, so it falls outside it. The empty
  // title shows that this part of the footer does not react.
  click(footer, QPoint(5, onTap.y()));  // on the credit line
  EXPECT_TRUE(shownTitle.isEmpty());
  click(footer, onTap);
  EXPECT_EQ(shownTitle, "Tides");
}

TEST_F(CardBlocksTest, FooterShowsTheSavedDataBadgeAboveItsRowForCachedData) {
  IssueLog log;
  // Both footers get the home page as parent directly and are not placed, since the test needs
  // just their children and their tap areas.
  auto* fresh = new DataStatusFooter(log, {.sourceName = "Open-Meteo"}, home);
  auto* cached = new DataStatusFooter(log, {.sourceName = "Open-Meteo", .dataTime = base::DateTime::now()}, home);
  EXPECT_EQ(fresh->findChild<SavedDataBadge*>(), nullptr);
  ASSERT_NE(cached->findChild<SavedDataBadge*>(), nullptr);
  // y grows downwards, so a larger top means that the badge has pushed the row down.
  EXPECT_GT(cached->tapArea().top(), fresh->tapArea().top());
}

TEST_F(CardBlocksTest, EvenRowSharesItsWidthEquallyUpTo384) {
  auto* row = place(buildEvenRow({new StatTile("Rise", "05:42", Qt::white), new StatTile("Set", "21:07", Qt::white),
                                  new StatTile("Daylight hours", "15 h 25 min", Qt::white)}),
                    {0, 0, 600, 60});
  // Lets the pending layout events run, so the tiles have their final geometry before it is read.
  QCoreApplication::processEvents();
  const auto tiles = row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(tiles.size(), 3);
  EXPECT_LE(row->width(), 384);
  // The row is offered 600 px but stops at 384. Two gaps of 6 px leave 372, so each of the three
  // tiles gets 124, give or take a pixel of rounding.
  for (auto* tile : tiles) EXPECT_NEAR(tile->width(), (384 - 12) / 3, 1);
  // QRect::right() is the last pixel inside the rectangle, one less than x plus width, so a
  // further 1 is taken off to get the empty pixels between two tiles.
  EXPECT_EQ(tiles[1]->x() - tiles[0]->geometry().right() - 1, 6);
}

TEST_F(CardBlocksTest, InfoButtonOpensTheInfoSheetWhichItsCornerButtonCloses) {
  // The info text holds a blank line, an ampersand and angle brackets, which an HTML reader would
  // swallow or misread if they were not escaped.
  auto* card = place(buildSectionCard({new StatTile("Rise", "05:42", Qt::white)},
                                      {.title = "Sun",
                                       .infoText = "Times are for the planning place.\n\nRise & set: <horizon>.",
                                       .icon = "wb_sunny"}),
                     {10, 10, 400, 200});
  auto* title = card->findChild<QLabel*>("sectionTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Sun");
  click(card->findChild<QAbstractButton*>("info"));
  settle();
  // The home page and the sheet on top of it. This is an ASSERT because the lines below use the
  // current route's page as the sheet.
  ASSERT_EQ(navigator->routes().size(), 2u);
  QWidget* sheet = navigator->currentRoute()->page();
  ASSERT_NE(sheet->findChild<QLabel*>("title"), nullptr);
  EXPECT_EQ(sheet->findChild<QLabel*>("title")->text(), "Sun");
  // Shown as written: its empty line kept, its marks not read as markup.
  QTextDocument shown;
  // The label's text is markup, so it is read through a QTextDocument, and the plain text that
  // comes out is compared with what was put in.
  shown.setHtml(sheet->findChild<QLabel*>("infoText")->text());
  EXPECT_EQ(shown.toPlainText().toStdString(), "Times are for the planning place.\n\nRise & set: <horizon>.");
  click(sheet->findChild<QAbstractButton*>("close"));
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(CardBlocksTest, CornerCloseButtonCanBeLeftOutAndTitleBarRunsItsCallback) {
  // The second argument leaves the button out, and the wrapped widget then has no child named
  // "close" at all.
  auto* bare = place(wrapWithCornerCloseButton(new QWidget, true), {10, 10, 200, 100});
  EXPECT_EQ(bare->findChild<QAbstractButton*>("close"), nullptr);
  auto* wrapped = place(wrapWithCornerCloseButton(new QWidget), {10, 120, 200, 100});
  auto* corner = wrapped->findChild<QAbstractButton*>("close");
  ASSERT_NE(corner, nullptr);
  // The inclusive right edge again: x = 179 in a 200 px wide wrapper leaves 20 px free on the
  // right, and the button starts 23 px from the top.
  EXPECT_EQ(corner->geometry().topRight(), QPoint(200 - 20 - 1, 23));

  int closes = 0;
  auto* bar = place(new SheetTitleBar("Exposure", [&] { ++closes; }), {10, 240, 300, 40});
  click(bar->closeButton());
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace orvane::common
