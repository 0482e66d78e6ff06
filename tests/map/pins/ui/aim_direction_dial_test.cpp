/*
 * Drives the aim direction dial through taps, drags, flings and its typed entry, and checks the
 * value it ends on and the callbacks it makes. Changes and commits are collected in two lists,
 * because a turn in progress may change the value many times but is to be committed once, when it
 * ends. Time is moved by the fixture's clock, so flings advance just as far as a test asks. The
 * tape runs at 4 pixels per degree, which is where the expected angles come from.
 */
#include "map/pins/ui/aim_direction_dial.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "common/widgets/dialogs/popup_dismissers.h"
#include "map/regions/map_view_fixture.h"
#include "platform/core/frame_scheduler.h"

namespace orvane::map {
namespace {

class AimDirectionDialTest : public testing::MapViewTest {
 protected:
  // Builds the dial with callbacks that append to the fixture's lists and waits for it to settle.
  // The dial member points at the latest one, so a second call in a test leaves the earlier dial
  // behind.
  AimDirectionDial* makeDial(double value) {
    dial = new AimDirectionDial(
        value, [this](double v) { changes.push_back(v); }, [this](double v) { commits.push_back(v); }, home);
    dial->setGeometry(20, 40, 400, dial->sizeHint().height());
    dial->show();
    settle();
    return dial;
  }
  // Tap positions are given in the tape's own x coordinates, so offsets are taken from this
  // middle.
  double centreX() const { return dial->tape()->width() / 2.0; }
  // Looked up afresh on each call and null when no entry is open, which is how the tests tell that
  // it has closed.
  QWidget* entry() const { return window->findChild<QWidget*>("aimDirectionEntry"); }

  AimDirectionDial* dial = nullptr;
  std::vector<double> changes;
  std::vector<double> commits;
};

// Whole turns are taken off or added: -30 + 360 = 330 and 725 - 720 = 5. Wrapping the start value
// is not a change by the user, so neither callback runs.
TEST_F(AimDirectionDialTest, StartsFromTheWrappedValue) {
  EXPECT_DOUBLE_EQ(makeDial(-30)->value(), 330);
  EXPECT_DOUBLE_EQ(makeDial(725)->value(), 5);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(commits.empty());
}

TEST_F(AimDirectionDialTest, TheTapeIsTheHeadingTapeOfTheValue) {
  makeDial(-1);
  const HeadingTapePainter tape = dial->tape()->headingTape();
  EXPECT_DOUBLE_EQ(tape.heading, 359);
  EXPECT_DOUBLE_EQ(tape.width, dial->tape()->width());
  EXPECT_EQ(tape.pixelsPerDegree, 4);
  // 120 px right of centre is 30 degrees at 4 px per degree, and 359 + 30 = 389 wraps to 29.
  dial->tapUp(centreX() + 120);
  EXPECT_DOUBLE_EQ(dial->tape()->headingTape().heading, 29);
}

TEST_F(AimDirectionDialTest, TapsOffCentreTurnAndCommit) {
  makeDial(100);
  dial->tapUp(centreX() + 120);
  EXPECT_DOUBLE_EQ(dial->value(), 130);
  dial->tapUp(centreX() - 120);
  EXPECT_DOUBLE_EQ(dial->value(), 100);
  EXPECT_EQ(commits, (std::vector<double>{130, 100}));
  // A tap is a complete turn in itself, so it reports one change and one commit with the same
  // value.
  EXPECT_EQ(changes, commits);
  EXPECT_EQ(entry(), nullptr);
}

TEST_F(AimDirectionDialTest, MouseDragOnTheTapeTurnsItTheOtherWay) {
  makeDial(90);
  QWidget* tape = dial->tape();
  // Starting 100 px off centre keeps the press away from the middle of the tape, where a tap would
  // open the entry.
  const QPoint start(static_cast<int>(centreX()) + 100, tape->height() / 2);
  QTest::mousePress(tape, Qt::LeftButton, {}, start);
  for (int i = 1; i <= 8; ++i) {
    clock.advance(std::chrono::milliseconds(100));
    QTest::mouseMove(tape, start + QPoint(10 * i, 0));
  }
  // The pause and the repeated position let the measured speed drop to nothing before the release;
  // otherwise the dial would run on past 70.
  clock.advance(std::chrono::milliseconds(300));  // held still: no fling
  QTest::mouseMove(tape, start + QPoint(80, 0));
  QTest::mouseRelease(tape, Qt::LeftButton, {}, start + QPoint(80, 0));
  // 80 pixels to the right lower the azimuth by 20 degrees.
  EXPECT_NEAR(dial->value(), 70, 1e-9);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_NEAR(commits.back(), 70, 1e-9);
  EXPECT_FALSE(dial->isDragging());
}

TEST_F(AimDirectionDialTest, FlingRunsOutAndCommitsOnce) {
  makeDial(10);
  dial->dragStart();
  // Dragging 8 px to the left raises the value by 8 / 4 = 2 degrees, from 10 to 12.
  dial->dragUpdate(-8);
  EXPECT_DOUBLE_EQ(dial->value(), 12);
  dial->dragEnd(-4000);  // 1000 degrees per second, held to 720
  ASSERT_TRUE(dial->isFlinging());
  EXPECT_TRUE(commits.empty());
  clock.advance(std::chrono::milliseconds(16));
  EXPECT_GT(dial->value(), 12);
  clock.settle();
  EXPECT_FALSE(dial->isFlinging());
  ASSERT_EQ(commits.size(), 1u);
  // The whole run is the starting speed divided by 2.00248: 720 / 2.00248 is about 359.55, and 12
  // + 359.55 wraps to about 11.55. Without the limit of 720 the dial would end somewhere else.
  EXPECT_NEAR(commits[0], wrapAngle360(12 + 720 / 2.00248), 0.01);
}

TEST_F(AimDirectionDialTest, APressDuringAFlingStopsItWhereItIs) {
  makeDial(10);
  dial->dragStart();
  dial->dragEnd(400);
  clock.advance(std::chrono::milliseconds(200));
  const double reached = dial->value();
  // The press itself ends the fling and commits the value reached, before any release or new drag.
  QTest::mousePress(dial->tape(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(dial->isFlinging());
  EXPECT_EQ(commits, std::vector<double>{reached});
  QTest::mouseRelease(dial->tape(), Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(AimDirectionDialTest, CancelledDragCommits) {
  makeDial(50);
  dial->dragStart();
  dial->dragUpdate(4);
  dial->dragCancel();
  // Cancelling keeps the turn made so far, 50 - 4 / 4 = 49, and does not go back to 50.
  EXPECT_EQ(commits, std::vector<double>{49});
  dial->dragCancel();  // not dragging any more
  EXPECT_EQ(commits.size(), 1u);
}

TEST_F(AimDirectionDialTest, RemovedMidDragCommitsAfterTheFrame) {
  makeDial(50);
  dial->dragStart();
  dial->dragUpdate(-20);
  delete dial;
  // The destructor does not call back at once; the commit waits for the next frame. The value is
  // 50 + 20 / 4 = 55, and the callback must not need the dial, which is gone by then.
  EXPECT_TRUE(commits.empty());
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(commits, std::vector<double>{55});
}

TEST_F(AimDirectionDialTest, CentreTapOpensTheEntryAndATypedValueIsWrapped) {
  makeDial(10);
  // 41 px off centre still counts as the centre. Treated as a turn it would have added 10.25
  // degrees.
  dial->tapUp(centreX() + 41);
  settle();
  ASSERT_NE(entry(), nullptr);
  auto* field = entry()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "10.0");
  EXPECT_TRUE(window->grab().save(snapshotPath("aim_direction_entry")));
  field->setText("725");
  entry()->findChild<QPushButton*>("aimDirectionEntryDone")->click();
  settle();
  EXPECT_EQ(entry(), nullptr);
  EXPECT_DOUBLE_EQ(dial->value(), 5);
  EXPECT_EQ(commits, std::vector<double>{5});
}

TEST_F(AimDirectionDialTest, EntryThatIsCancelledOrUnreadableChangesNothing) {
  makeDial(10);
  dial->openDirectionEntry();
  settle();
  entry()->findChild<QPushButton*>("aimDirectionEntryCancel")->click();
  settle();
  dial->openDirectionEntry();
  settle();
  auto* field = entry()->findChild<QLineEdit*>();
  // Dots pass the typing filter but form no number, so confirming with Return closes the entry and
  // keeps the old value.
  field->setText("..");
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(entry(), nullptr);
  // The app-wide dismissal closes it too.
  dial->openDirectionEntry();
  settle();
  EXPECT_TRUE(common::dismissNewestPopup());
  settle();
  EXPECT_EQ(entry(), nullptr);
  EXPECT_DOUBLE_EQ(dial->value(), 10);
  EXPECT_TRUE(commits.empty());
}

TEST_F(AimDirectionDialTest, EntryTextIsNormalisedAndFilteredAsTyped) {
  makeDial(10);
  struct Case {
    QString typed;
    QString kept;
    std::optional<double> bearing;  // none: the bearing stays 10
  };
  // Full-width digits become plain ones, a comma becomes a point, and the minus sign and letters
  // are dropped. The range is not enforced while typing: "400" stays as typed and wraps to 40 on
  // Done. "1.2.3" gets through the filter but is no number, so nothing is committed.
  for (const Case& c : {Case{QStringLiteral("\uFF11\uFF12\uFF10"), "120", 120}, Case{"12,5", "12.5", 12.5},
                        Case{"-4x0", "40", 40}, Case{"400", "400", 40}, Case{"1.2.3", "1.2.3", std::nullopt},
                        Case{"", "", std::nullopt}}) {
    // Emptied per case, so the count of one below belongs to this entry alone.
    commits.clear();
    dial->openDirectionEntry();
    settle();
    auto* field = entry()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->clear();
    field->insert(c.typed);  // as typed (QTest cannot send full-width keys)
    EXPECT_EQ(field->text(), c.kept) << c.typed.toStdString();
    entry()->findChild<QPushButton*>("aimDirectionEntryDone")->click();
    settle();
    EXPECT_EQ(entry(), nullptr);
    if (c.bearing) {
      EXPECT_DOUBLE_EQ(dial->value(), *c.bearing) << c.typed.toStdString();
      EXPECT_EQ(commits.size(), 1U);
    } else {
      EXPECT_TRUE(commits.empty()) << c.typed.toStdString();
    }
    // Back to 10 for the next case.
    dial->setExternalValue(10);
  }
}

TEST_F(AimDirectionDialTest, AResultForADialThatWentAwayIsDropped) {
  makeDial(10);
  dial->openDirectionEntry();
  settle();
  auto* field = entry()->findChild<QLineEdit*>();
  field->setText("90");
  // The button is fetched while the dial still exists. The entry outlives the dial, so Done can
  // still be pressed, and its result must then reach neither the deleted dial nor the commit
  // callback.
  QPushButton* done = entry()->findChild<QPushButton*>("aimDirectionEntryDone");
  delete dial;
  done->click();
  settle();
  EXPECT_TRUE(commits.empty());
}

TEST_F(AimDirectionDialTest, Snapshot) {
  makeDial(247.5);
  // Checks just that the picture can be written; it is not compared with a stored one.
  EXPECT_TRUE(dial->grab().save(snapshotPath("aim_direction_dial")));
}

}  // namespace
}  // namespace orvane::map
