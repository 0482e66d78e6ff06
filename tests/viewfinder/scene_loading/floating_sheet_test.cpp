#include "viewfinder/scene_loading/ui/floating_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>

#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/overlay_host.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
using platform::ui::OverlayHost;
using platform::ui::OverlayPlacement;

QWidget* sheetContent() {
  auto* content = new QWidget;
  content->setObjectName("sheetContent");
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 16);
  auto* label = new QLabel("Adjust View");
  label->setObjectName("sheetLabel");
  column->addWidget(label);
  content->setFixedHeight(176);
  return content;
}

// A window whose content is an overlay host, with one sheet over it.
class FloatingSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1000, 700);
    host = new OverlayHost(&window);
    host->resize(window.size());
    host->setContent(new QWidget);
    window.show();
  }

  FloatingSheet* open() {
    // As the page's opener does: only a sheet not closed yet is closed and counted.
    auto* sheet = new FloatingSheet(sheetContent(), [this] {
      if (handle.closed) return;
      closeFloatingSheet(handle);
      ++dismissals;
    });
    handle.entry = host->insert(sheet, OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
    clock.settle();
    return sheet;
  }

  platform::ui::ManualAnimationClock clock;
  QWidget window;
  OverlayHost* host = nullptr;
  FloatingSheetHandle handle;
  int dismissals = 0;
};

TEST_F(FloatingSheetTest, SlidesUpAtTheBottomCentreAtMost640Wide) {
  auto* sheet = new FloatingSheet(sheetContent(), [] {});
  handle.entry = host->insert(sheet, OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  EXPECT_DOUBLE_EQ(sheet->openValue(), 0);
  // Hidden below its own top while the slide begins.
  EXPECT_GE(sheet->panel()->y(), sheet->height() - 2);
  clock.settle();
  EXPECT_DOUBLE_EQ(sheet->openValue(), 1);
  EXPECT_EQ(sheet->width(), 640);
  EXPECT_EQ(sheet->x(), (1000 - 640) / 2);
  EXPECT_EQ(sheet->geometry().bottom(), 699);
  EXPECT_EQ(sheet->panel()->geometry(), QRect(0, FloatingSheet::kShadowRoom, 640, sheet->panelHeight()));
  // Handle strip, then the content, as tall as they need.
  EXPECT_EQ(sheet->handleStrip()->y(), 0);
  EXPECT_EQ(sheet->content()->y(), sheet->handleStrip()->height());
  EXPECT_EQ(sheet->panelHeight(), sheet->handleStrip()->height() + 176);
  const QString shots = QCoreApplication::applicationDirPath() + "/viewfinder_snapshots";
  QDir().mkpath(shots);
  EXPECT_TRUE(window.grab().save(shots + "/floating_sheet_open.png"));

  // A narrow window: the sheet takes its width.
  window.resize(420, 700);
  host->resize(window.size());
  QCoreApplication::processEvents();
  EXPECT_EQ(sheet->width(), 420);
  EXPECT_EQ(sheet->x(), 0);
}

TEST_F(FloatingSheetTest, AReleaseBelowSixtyPercentSlidesAwayAndThenDismissesOnce) {
  FloatingSheet* sheet = open();
  const double height = sheet->panelHeight();
  // 41 % down: 59 % open, released without speed.
  sheet->dragBy(0.41 * height);
  EXPECT_NEAR(sheet->openValue(), 0.59, 1e-9);
  // The panel follows the eased value; the rest of it is below the edge.
  EXPECT_GT(sheet->panel()->y(), FloatingSheet::kShadowRoom);
  sheet->release(0);
  EXPECT_EQ(dismissals, 0) << "only once the slide has ended";
  EXPECT_TRUE(handle.entry.isMounted());
  clock.settle();
  EXPECT_EQ(dismissals, 1);
  EXPECT_TRUE(handle.closed);
  EXPECT_FALSE(handle.entry.isMounted());
}

TEST_F(FloatingSheetTest, SnapsBackFromSixtyPercentAndFromAnUpwardFling) {
  FloatingSheet* sheet = open();
  const double height = sheet->panelHeight();
  sheet->dragBy(0.4 * height);
  sheet->release(0);
  clock.settle();
  EXPECT_DOUBLE_EQ(sheet->openValue(), 1);
  sheet->dragBy(0.9 * height);
  sheet->release(-1500);
  clock.settle();
  EXPECT_DOUBLE_EQ(sheet->openValue(), 1);
  EXPECT_EQ(sheet->panel()->y(), FloatingSheet::kShadowRoom);
  // A downward release at 300 px/s from fully open is no fling; 301 is.
  sheet->release(300);
  clock.settle();
  EXPECT_EQ(dismissals, 0);
  sheet->release(301);
  clock.settle();
  EXPECT_EQ(dismissals, 1);
}

TEST_F(FloatingSheetTest, DraggingTheHandleWithTheMouseFlingsTheSheetAway) {
  FloatingSheet* sheet = open();
  QWidget* strip = sheet->handleStrip();
  const QPoint start = strip->rect().center();
  // The finger's screen positions: the strip moves under it as the sheet follows.
  const QPointF startOnScreen = strip->mapToGlobal(QPointF(start));
  QTest::mousePress(strip, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 6; ++step) {
    clock.advance(16ms);
    const QPointF onScreen = startOnScreen + QPointF(0, 10 * step);
    QMouseEvent move(QEvent::MouseMove, strip->mapFromGlobal(onScreen), onScreen, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(strip, &move);
  }
  // About 60 px in 0.1 s: some 600 px/s downward, a fling though the sheet stands well above 60 %.
  EXPECT_GT(sheet->openValue(), 0.6);
  EXPECT_LT(sheet->openValue(), 1);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFromGlobal(startOnScreen + QPointF(0, 60)).toPoint());
  clock.settle();
  EXPECT_EQ(dismissals, 1);
}

TEST_F(FloatingSheetTest, ClosingWhileTheDismissSlideRunsRemovesTheEntryOnce) {
  FloatingSheet* sheet = open();
  QPointer<FloatingSheet> watched(sheet);
  sheet->release(5000);
  clock.advance(40ms);
  // The page closes the sheet itself while it slides away.
  closeFloatingSheet(handle);
  EXPECT_TRUE(handle.closed);
  EXPECT_FALSE(handle.entry.isMounted());
  closeFloatingSheet(handle);
  clock.settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(dismissals, 0);
  EXPECT_TRUE(host->entries().empty());
}

}  // namespace
}  // namespace orvane::viewfinder
