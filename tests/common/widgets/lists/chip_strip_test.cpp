// The sideways-scrolling chip row: which ends show a chevron, the wheel and
// the mouse drag, with a picture of a strip scrolled to its middle.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "common/widgets/lists/chip_strip.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/frame_scheduler.h"

namespace orvane::common {
namespace {

constexpr int kChipWidth = 60;

// `count` chips of one width: n × 60 + (n − 1) × 8 wide together.
std::vector<QWidget*> fixedChips(int count) {
  std::vector<QWidget*> chips;
  for (int i = 0; i < count; ++i) {
    auto* chip = new QWidget;
    chip->setFixedSize(kChipWidth, 30);
    chips.push_back(chip);
  }
  return chips;
}

// Brings the layouts up to date. The first pass handles what is queued, then pending layout
// requests are delivered to all widgets, and the last pass handles the events that the new
// geometry has raised.
void settleLayout() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::processEvents();
}

// The first frame after showing, so that the strip has checked its ends.
void nextFrame() {
  // The layout comes before the frame, or the strip would check its ends against an outdated
  // scroll range.
  settleLayout();
  platform::FrameScheduler::instance().pumpFrame();
}

// Sends one wheel turn to the strip's viewport. The pixel delta is left null, so only the angle
// can move the row. sendEvent delivers at once, so the scroll bar can be read right afterwards.
void sendWheel(ChipStrip& strip, QPoint angle) {
  QWidget* viewport = strip.list()->viewport();
  const QPointF at(10, 20);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel);
}

TEST(ChipStrip, ShowsAChevronOnlyAtAnEndWithMoreThanOnePixelBeyondIt) {
  // Six chips are 400 wide; in 300 the list scrolls over 0 to 100.
  ChipStrip strip(fixedChips(6));
  strip.resize(300, ChipStrip::kHeight);
  strip.show();
  nextFrame();
  QScrollBar* bar = strip.controller();
  ASSERT_EQ(bar->maximum(), 100);
  EXPECT_EQ(strip.height(), 44);
  struct Case {
    int offset;
    bool back;
    bool forward;
  };
  // The range is 0 to 100. Offset 1 hides a single pixel on the left and shows no chevron there,
  // offset 2 does. Likewise 99 leaves one pixel on the right and 98 leaves two.
  for (const Case& c : {Case{0, false, true}, Case{1, false, true}, Case{2, true, true}, Case{50, true, true},
                        Case{98, true, true}, Case{99, true, false}, Case{100, true, false}}) {
    // No frame is pumped after this: the ends follow the scroll bar directly.
    bar->setValue(c.offset);
    EXPECT_EQ(strip.canScrollBack(), c.back) << c.offset;
    EXPECT_EQ(strip.canScrollForward(), c.forward) << c.offset;
  }
}

TEST(ChipStrip, ChipsThatFitShowNoChevronUntilOneMoreIsAddedAndAFrameHasPassed) {
  // Four chips are 264 wide: exactly the strip's width.
  ChipStrip strip(fixedChips(4));
  strip.resize(264, ChipStrip::kHeight);
  strip.show();
  nextFrame();
  EXPECT_EQ(strip.controller()->maximum(), 0);
  EXPECT_FALSE(strip.canScrollBack());
  EXPECT_FALSE(strip.canScrollForward());

  // Five chips take 5 × 60 + 4 × 8 = 332, which is 68 more than the 264 of the strip. The strip
  // itself keeps its size, so only the new content can bring the chevron.
  strip.setItems(fixedChips(5));
  nextFrame();
  EXPECT_EQ(strip.controller()->maximum(), 68);
  EXPECT_FALSE(strip.canScrollBack());
  EXPECT_TRUE(strip.canScrollForward()) << "the fifth chip lies beyond the right end";
  EXPECT_EQ(strip.items().size(), 5u);
}

TEST(ChipStrip, AVerticalWheelTurnMovesTheRowSidewaysWithinItsExtent) {
  ChipStrip strip(fixedChips(6));
  strip.resize(300, ChipStrip::kHeight);
  strip.show();
  nextFrame();
  QScrollBar* bar = strip.controller();
  struct Case {
    int from;
    QPoint angle;  // Qt's wheel angle: a turn towards the user is negative
    int to;
  };
  // One unit of angle moves the row by one pixel against its sign: 30 + 40 = 70 and 30 - 20 = 10.
  // Results outside the range are held to it: 30 + 120 = 150 becomes 100, and 30 - 120 = -90
  // becomes 0.
  for (const Case& c : {Case{30, {0, -120}, 100}, Case{30, {0, -40}, 70}, Case{30, {0, 120}, 0},
                        Case{30, {0, 20}, 10}, Case{30, {0, 0}, 30}, Case{100, {0, -120}, 100}}) {
    bar->setValue(c.from);
    sendWheel(strip, c.angle);
    EXPECT_EQ(bar->value(), c.to) << c.from << " by " << c.angle.y();
  }
}

TEST(ChipStrip, DraggingWithTheMouseScrollsTheRowFromTheGapsAndFromAChipWithoutTappingIt) {
  std::vector<QWidget*> chips = fixedChips(5);
  auto* button = new QPushButton("Tagged");
  button->setFixedSize(kChipWidth, 30);
  int taps = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++taps; });
  // The button makes it six chips again, so the row scrolls over 0 to 100 as above.
  chips.insert(chips.begin(), button);
  ChipStrip strip(chips);
  strip.resize(300, ChipStrip::kHeight);
  strip.show();
  nextFrame();
  QWidget* viewport = strip.list()->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, {200, 3});
  // The drag goes in two steps, and the whole way from the press counts: 200 - 140 = 60.
  QTest::mouseMove(viewport, {180, 3});
  QTest::mouseMove(viewport, {140, 3});
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, {140, 3});
  EXPECT_EQ(strip.controller()->value(), 60) << "dragged 60 to the left over the strip's top margin";
  EXPECT_TRUE(strip.canScrollBack());

  // Back to the start, so that the next drag counts from 0 and the button is in view.
  strip.controller()->setValue(0);
  // The pointer moves on the screen while the chip moves under it.
  const QPoint start = button->mapToGlobal(QPoint(50, 15));
  // Maps a fixed screen position into the button anew on each call, because the button moves as
  // the row scrolls. Once the row has scrolled by 20, on(-40) gives x = 50 - 40 + 20 = 30.
  auto on = [&](int dx) { return button->mapFromGlobal(start + QPoint(dx, 0)); };
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, on(0));
  QTest::mouseMove(button, on(-20));
  QTest::mouseMove(button, on(-40));
  // With the row scrolled by 40 this release is at x = 50 - 40 + 40 = 50, still inside the button.
  // A plain QPushButton would count it as a click, so the strip has to suppress it.
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, on(-40));
  EXPECT_EQ(strip.controller()->value(), 40);
  EXPECT_EQ(taps, 0) << "a drag is no tap";
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, {10, 15});
  EXPECT_EQ(taps, 1) << "a press without moving still taps";
}

TEST(ChipStrip, Snapshot) {
  std::vector<QWidget*> chips;
  for (const char* text : {"All 128", "Camera 64", "Model 12", "Other 52", "Has pictures", "Shared", "Rated"}) {
    chips.push_back(new QPushButton(QString::fromUtf8(text)));
  }
  ChipStrip strip(chips);
  strip.resize(320, ChipStrip::kHeight);
  strip.show();
  nextFrame();
  // The middle of the range puts a chevron at both ends. The two asserts below stop the test
  // before a picture without them is saved.
  strip.controller()->setValue(strip.controller()->maximum() / 2);
  ASSERT_TRUE(strip.canScrollBack());
  ASSERT_TRUE(strip.canScrollForward());
  // Checks only that the picture could be written; it is not compared with another.
  EXPECT_TRUE(strip.grab().save(testing::snapshotDir() + QStringLiteral("/chip_strip.png")));
}

}  // namespace
}  // namespace orvane::common
