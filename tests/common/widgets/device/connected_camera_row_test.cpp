// The connected-camera row: its open button only while the camera-remote page
// can be opened, and each button doing its own action.
#include "common/widgets/device/connected_camera_row.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

// Runs a connected-camera row in a themed root widget, once with the camera port empty and once
// with it filled. The fixture gives the root a theme and a size before any row is built, then
// place() sizes and shows the row and the tests click its buttons. Disconnect clicks land in a
// counter on the fixture and open clicks in the port's hook, which shows which action ran.
class ConnectedCameraRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    root.resize(360, 60);
  }
  // The hook a test puts into the port refers to a local of that test's body, so the port has to
  // be emptied before the next test.
  void TearDown() override { deviceCameraPort.clear(); }
  ConnectedCameraRow* place(ConnectedCameraRow* row) {
    // heightForWidth() is -1 for a widget whose height does not depend on its width; taking the
    // larger value then falls back to the size hint.
    row->resize(360, std::max(row->sizeHint().height(), row->heightForWidth(360)));
    root.show();
    return row;
  }

  QWidget root;
  int disconnects = 0;
};

TEST_F(ConnectedCameraRowTest, WithoutTheRemotePageOnlyDisconnectIsOffered) {
  auto* row = place(new ConnectedCameraRow("Sony α7 IV · Wi-Fi", "Open camera remote", "Disconnect",
                                           [this] { ++disconnects; }, &root));
  EXPECT_EQ(row->openButton(), nullptr);
  ASSERT_NE(row->disconnectButton(), nullptr);
  EXPECT_EQ(row->disconnectButton()->toolTip(), "Disconnect");
  EXPECT_EQ(row->findChild<ThemedText*>("connectedCameraName")->text(), "Sony α7 IV · Wi-Fi");
  QTest::mouseClick(row->disconnectButton(), Qt::LeftButton);
  EXPECT_EQ(disconnects, 1);
}

TEST_F(ConnectedCameraRowTest, WithTheRemotePageTheOpenButtonOpensItFromTheRow) {
  QWidget* opened = nullptr;
  deviceCameraPort.fill({[&](QWidget* context) { opened = context; }});
  auto* row = place(new ConnectedCameraRow("Canon EOS R5 with a name long enough to need a second line or more",
                                           "Open camera remote", "Disconnect", [this] { ++disconnects; }, &root));
  ASSERT_NE(row->openButton(), nullptr);
  EXPECT_EQ(row->openButton()->toolTip(), "Open camera remote");
  EXPECT_LE(row->findChild<ThemedText*>("connectedCameraName")->shownLines().size(), 2);
  EXPECT_TRUE(root.grab().save(testing::snapshotDir() + "/connected_camera_row.png"));
  QTest::mouseClick(row->openButton(), Qt::LeftButton);
  // The hook receives the row itself as its context, not the button that was clicked.
  EXPECT_EQ(opened, row);
  EXPECT_EQ(disconnects, 0);
}

}  // namespace
}  // namespace orvane::common
