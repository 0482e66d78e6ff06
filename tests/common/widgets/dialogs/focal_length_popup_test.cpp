#include <QPointer>
#include <optional>
#include <vector>

#include "common/settings/camera_preferences.h"
#include "common/widgets/dialogs/focal_length_popup.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "common/widgets/dialogs/ports.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using testing::ViewTest;

class FocalLengthPopupTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    selectedCameraNotifier().setValue(CameraSensor{.name = "Test body", .maker = {}, .widthMm = 36, .heightMm = 24, .megapixels = {}});
    dialogsViewfinderPort.fill({[this](const FocalLengthPanelArgs& args) -> QWidget* {
      built.push_back(args);
      auto* panel = new testing::SizedPage({300, 200});
      panels.push_back(panel);
      return panel;
    }});
  }
  void TearDown() override {
    dialogsViewfinderPort.clear();
    selectedCameraNotifier().setValue(std::nullopt);
    ViewTest::TearDown();
  }

  std::vector<FocalLengthPanelArgs> built;
  std::vector<QPointer<QWidget>> panels;
};

TEST_F(FocalLengthPopupTest, ShowsTheValueLimitsAndHeldSensorAndPassesChangesOn) {
  struct Case {
    bool portrait;
    double width;
    double height;
  };
  for (const Case c : {Case{false, 36, 24}, Case{true, 24, 36}}) {
    SCOPED_TRACE(c.portrait);
    built.clear();
    platform::Preferences::instance().setBool(kCameraPortraitPref, c.portrait);
    std::vector<double> changes;
    auto task = showFocalLengthPopup(home, 50, [&](double mm) { changes.push_back(mm); }, nullptr, 14, 600);
    settle();
    ASSERT_EQ(built.size(), 1u);
    const FocalLengthPanelArgs& args = built.front();
    EXPECT_EQ(args.focalLengthMm, 50);
    EXPECT_EQ(args.minimumMm, 14);
    EXPECT_EQ(args.maximumMm, 600);
    EXPECT_EQ(args.sensorWidthMm, c.width);
    EXPECT_EQ(args.sensorHeightMm, c.height);
    args.onChanged(85);
    EXPECT_EQ(changes, std::vector<double>{85});
    args.onClose();  // the panel closes its popup
    settle();
    EXPECT_EQ(runTask(std::move(task)), json());
    EXPECT_TRUE(popupDismissers().empty());
  }
}

TEST_F(FocalLengthPopupTest, RebuildsWhenTheListenableNotifies) {
  platform::ValueNotifier<int> revision(0);
  auto task = showFocalLengthPopup(home, 35, [](double) {}, &revision);
  settle();
  selectedCameraNotifier().setValue(CameraSensor{.name = "Crop", .maker = {}, .widthMm = 23.5, .heightMm = 15.6, .megapixels = {}});
  revision.setValue(1);
  settle();
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built.back().sensorWidthMm, 23.5);
  EXPECT_TRUE(panels.front().isNull());
  dismissAllPopups();
  settle();
  runTask(std::move(task));
}

TEST_F(FocalLengthPopupTest, WithoutAPanelItFails) {
  dialogsViewfinderPort.fill({});
  EXPECT_THROW(runTask(showFocalLengthPopup(home, 35, [](double) {})), std::logic_error) << "no panel";
  dialogsViewfinderPort.clear();
  EXPECT_THROW(runTask(showFocalLengthPopup(home, 35, [](double) {})), PortError) << "no viewfinder";
}

}  // namespace
}  // namespace orvane::common
