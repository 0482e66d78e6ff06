#include "map/engines/ui/china_map_prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "map/regions/map_view_fixture.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

class ChinaMapPromptTest : public testing::MapViewTest {};

TEST_F(ChinaMapPromptTest, ShowsTheQuestionAndAnswersWithTheButtonPressed) {
  for (const auto& [button, expected] : {std::pair{"switch_to_china_map", true}, std::pair{"keep_google", false}}) {
    std::optional<bool> answer;
    platform::runDetached([](QWidget* context, std::optional<bool>& out) -> QCoro::Task<> {
      out = co_await askChinaMapFirstRun(context);
    }(home, answer));
    settle();
    QWidget* page = window->findChild<QWidget*>("china_map_first_run");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("title")->text(), "Can You See the Map?");
    EXPECT_EQ(page->findChild<QPushButton*>("keep_google")->text(), "Yes, Keep Google");
    if (expected) {
      EXPECT_TRUE(window->grab().save(snapshotPath("china_map_first_run")));
    }
    QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
    EXPECT_EQ(answer, expected) << button;
  }
}

}  // namespace
}  // namespace orvane::map
