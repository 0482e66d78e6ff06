#include "common/widgets/layout/measured_rect_reporter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/frame_scheduler.h"

namespace orvane::common {
namespace {

// A window with a panel at (50, 40) holding a reporter at (10, 5) whose
// child is 100 x 60.
class MeasuredRectReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    panel = new QWidget(window.get());
    panel->setGeometry(50, 40, 300, 200);
    content = new QWidget;
    reporter = new MeasuredRectReporter(content, window.get(), [this](const QRectF& r) { told.push_back(r); }, panel);
    reporter->setGeometry(10, 5, 100, 60);
    window->show();
    QCoreApplication::processEvents();
  }

  void TearDown() override {
    window.reset();
    platform::FrameScheduler::instance().pumpFrame();
  }

  std::unique_ptr<QWidget> window;
  QWidget* panel = nullptr;
  QWidget* content = nullptr;
  MeasuredRectReporter* reporter = nullptr;
  std::vector<QRectF> told;
};

TEST_F(MeasuredRectReporterTest, TellsTheChildsRectInTheAncestorOnEachChange) {
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), QRectF(60, 45, 100, 60));
  const std::size_t shown = told.size();

  reporter->move(20, 5);  // itself
  EXPECT_EQ(told.back(), QRectF(70, 45, 100, 60));
  panel->move(0, 0);  // a widget between it and the ancestor
  EXPECT_EQ(told.back(), QRectF(20, 5, 100, 60));
  reporter->resize(120, 80);
  EXPECT_EQ(told.back(), QRectF(20, 5, 120, 80));
  EXPECT_EQ(told.size(), shown + 3);

  // The same place again, or a move of the ancestor itself, tells nothing.
  reporter->update();
  reporter->move(20, 5);
  window->move(window->pos() + QPoint(30, 30));
  QCoreApplication::processEvents();
  EXPECT_EQ(told.size(), shown + 3);
  EXPECT_EQ(reporter->lastReported(), QRectF(20, 5, 120, 80));
}

TEST_F(MeasuredRectReporterTest, FollowsANewParentChain) {
  auto* other = new QWidget(window.get());
  other->setGeometry(200, 100, 150, 150);
  other->show();
  reporter->setParent(other);
  reporter->setGeometry(0, 0, 100, 60);
  reporter->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(told.back(), QRectF(200, 100, 100, 60));
  const std::size_t before = told.size();
  panel->move(0, 0);  // no longer on its way to the window
  EXPECT_EQ(told.size(), before);
  other->move(210, 100);
  EXPECT_EQ(told.back(), QRectF(210, 100, 100, 60));
}

TEST_F(MeasuredRectReporterTest, RemovalTellsTheEmptyRectAfterTheNextFrame) {
  ASSERT_FALSE(told.empty());
  delete reporter;
  EXPECT_NE(told.back(), QRectF());
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(told.back(), QRectF());
  EXPECT_EQ(told.back(), QRectF(0, 0, 0, 0));

  // One that never told a rectangle tells nothing when it goes.
  std::vector<QRectF> quiet;
  auto* unsized = new MeasuredRectReporter(new QWidget, window.get(), [&](const QRectF& r) { quiet.push_back(r); });
  delete unsized;
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(quiet.empty());
}

}  // namespace
}  // namespace orvane::common
