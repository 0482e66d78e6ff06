// The camera status header: the no-camera row with its Connect button, the
// connected camera's line with battery and suffix, and the buttons offered
// only where the application has the way to act.
#include "common/widgets/device/camera_status_header.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::common {
namespace {

class CameraStatusHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application's palette, as at start-up, under the theme's own
    // background, so that the snapshots look as in the application.
    platform::ui::Theme::application();
    root.setAutoFillBackground(true);
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    LocalizationScope::provide(&root, root::lookupCardMessages(parseLocaleName("en")),
                               root::lookupAppLocalizations(parseLocaleName("en")));
    root.resize(360, 60);
  }
  void TearDown() override { captureSourceActionsPort.clear(); }

  CameraStatusHeader* place(std::optional<CameraStatusSource> source, QString suffix = {}) {
    auto* header = new CameraStatusHeader(std::move(source), cameraStatusHeaderTexts(&root, std::move(suffix)), &root);
    header->resize(360, std::max(header->sizeHint().height(), header->heightForWidth(360)));
    root.show();
    header->show();
    return header;
  }
  CameraStatusSource camera(std::optional<int> battery) {
    return {.connected = true,
            .displayName = "Nikon Z 8",
            .linkLabel = "USB",
            .batteryLevel = battery,
            .disconnect = [this](QWidget* control) { disconnectedFrom = control; }};
  }

  QWidget root;
  QWidget* disconnectedFrom = nullptr;
};

TEST_F(CameraStatusHeaderTest, TheConnectedCamerasLineNamesLinkBatteryAndSuffix) {
  const struct {
    const char* name;
    std::optional<int> battery;
    QString suffix;
    QString line;
  } cases[] = {
      {"with battery", 78, {}, "Nikon Z 8 · USB · 78%"},
      {"no battery reported", std::nullopt, {}, "Nikon Z 8 · USB"},
      {"an empty battery", 0, {}, "Nikon Z 8 · USB · 0%"},
      {"with the capture mode", 100, " · Video", "Nikon Z 8 · USB · 100% · Video"},
      {"no battery, with the mode", std::nullopt, " · Burst", "Nikon Z 8 · USB · Burst"},
  };
  for (const auto& c : cases) {
    auto header = std::unique_ptr<CameraStatusHeader>(place(camera(c.battery), c.suffix));
    EXPECT_EQ(header->titleText(), c.line) << c.name;
    EXPECT_EQ(header->connectButton(), nullptr) << c.name;
    ASSERT_NE(header->disconnectButton(), nullptr) << c.name;
  }
}

TEST_F(CameraStatusHeaderTest, WithoutAConnectedSourceTheRowSaysSoAndOffersConnectWhenItCan) {
  int connects = 0;
  QWidget* connectedFrom = nullptr;
  const auto source = [this](bool connected) {
    CameraStatusSource present = camera(50);
    present.connected = connected;
    return present;
  };
  // Without the connect action: the text alone, for no source and for one
  // that is not connected.
  for (const auto& shown : {std::optional<CameraStatusSource>(), std::optional(source(false))}) {
    auto header = std::unique_ptr<CameraStatusHeader>(place(shown));
    EXPECT_EQ(header->titleText(), "No camera connected");
    EXPECT_EQ(header->connectButton(), nullptr);
    EXPECT_EQ(header->openButton(), nullptr);
    EXPECT_EQ(header->disconnectButton(), nullptr);
  }
  captureSourceActionsPort.fill({.connectCamera = [&](QWidget* context) {
    ++connects;
    connectedFrom = context;
  }});
  auto* header = place(source(false));
  ASSERT_NE(header->connectButton(), nullptr);
  EXPECT_EQ(header->connectButton()->text(), "Connect");
  EXPECT_TRUE(root.grab().save(testing::snapshotDir() + "/camera_status_header_no_camera.png"));
  QTest::mouseClick(header->connectButton(), Qt::LeftButton);
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(connectedFrom, header);
}

TEST_F(CameraStatusHeaderTest, OpenAndDisconnectActOnTheSource) {
  auto* plain = place(camera(64));
  EXPECT_EQ(plain->openButton(), nullptr);
  EXPECT_EQ(plain->disconnectButton()->toolTip(), "Disconnect");
  QTest::mouseClick(plain->disconnectButton(), Qt::LeftButton);
  EXPECT_EQ(disconnectedFrom, plain->disconnectButton());
  delete plain;

  QWidget* openedFrom = nullptr;
  captureSourceActionsPort.fill({.openCaptureSource = [&](QWidget* context) { openedFrom = context; }});
  CameraStatusSource named = camera(64);
  named.displayName = "Nikon Z 8 of the north ridge team, with a name far too long for one or two lines of the row";
  auto* header = place(named);
  const QStringList lines = header->findChild<ThemedText*>("cameraStatusTitle")->shownLines();
  EXPECT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.back().endsWith(QStringLiteral("…")));
  ASSERT_NE(header->openButton(), nullptr);
  EXPECT_EQ(header->openButton()->toolTip(), "Open Camera");
  EXPECT_TRUE(root.grab().save(testing::snapshotDir() + "/camera_status_header_connected.png"));
  QTest::mouseClick(header->openButton(), Qt::LeftButton);
  EXPECT_EQ(openedFrom, header);
}

}  // namespace
}  // namespace orvane::common
