#include "user_data/plan_saving/ui/overlay_until_closed.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "platform/ui/overlay_host.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using platform::ui::OverlayHost;

struct Screen {
  Screen() {
    window.resize(400, 300);
    host = new OverlayHost(&window);
    host->resize(window.size());
    content = new QWidget;
    host->setContent(content);
    button = new QWidget(content);
  }
  QWidget window;
  OverlayHost* host = nullptr;
  QWidget* content = nullptr;
  QWidget* button = nullptr;
};

TEST(ShowOverlayUntilClosed, ThePanelCoversTheScreenUntilItsCloseActionRunsOnce) {
  Screen screen;
  std::function<void()> close;
  QPushButton* panel = nullptr;
  auto shown = std::make_shared<bool>(false);
  auto done = [](QWidget* context, OverlayPanelBuilder builder, std::shared_ptr<bool> flag) -> QCoro::Task<> {
    co_await showOverlayUntilClosed(context, std::move(builder));
    *flag = true;
  }(screen.button,
    [&](std::function<void()> closeAction) {
      close = closeAction;
      panel = new QPushButton("Save");
      QObject::connect(panel, &QPushButton::clicked, closeAction);
      return panel;
    },
    shown);
  ASSERT_EQ(screen.host->entries().size(), 1u);
  EXPECT_EQ(screen.host->entries().front().widget(), panel);
  EXPECT_EQ(panel->geometry(), screen.host->rect());
  EXPECT_FALSE(*shown);

  QTest::mouseClick(panel, Qt::LeftButton);
  testing::runTask(std::move(done));
  EXPECT_TRUE(*shown);
  EXPECT_TRUE(screen.host->entries().empty());
  close();  // a second close does nothing
  EXPECT_TRUE(screen.host->entries().empty());
}

TEST(ShowOverlayUntilClosed, FailsWithoutAnOverlayHost) {
  QWidget lonely;
  EXPECT_TRUE(testing::failureOf<std::runtime_error>(
      showOverlayUntilClosed(&lonely, [](std::function<void()>) { return new QWidget; })));
}

}  // namespace
}  // namespace orvane::user_data
