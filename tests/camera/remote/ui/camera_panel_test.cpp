/*
 * Checks the camera panel against a real connection manager that gets scripted drivers and a
 * hand-moved clock. A test connects its cameras first, then opens the panel in a plain window,
 * reads the rows back from labels found by object name, and clicks them as a user would. Panel and
 * manager share the fixture's members, so teardown removes the panel before it disconnects the
 * cameras.
 */
#include "camera/remote/ui/camera_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr const char* kFront = "In front — the controls drive this one";
constexpr const char* kParked = "Connected — tap to bring forward";

class CameraPanelTest : public ::testing::Test {
 protected:
  CameraPanelTest() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(390, 600);
    new QVBoxLayout(&window);
  }
  // The panel is deleted by hand because its parent, the window, is declared first and so
  // destroyed last. Left to the window, the panel would outlive the manager it was given.
  ~CameraPanelTest() override {
    delete panel;
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  // Each call puts its camera in front and parks the earlier ones, so the order of calls in a test
  // decides the order of the rows.
  void connect(const std::string& name) {
    auto body = std::make_shared<testing::ScriptedCameraDriver>(name, CameraBrand::canon);
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
  }
  void open() {
    // The close callback only counts, so the panel is still there after a click on its close
    // button.
    panel = new CameraPanel(
        manager, [this] { ++closes; }, &window);
    auto* column = static_cast<QVBoxLayout*>(window.layout());
    column->addWidget(panel);
    // The stretch takes the spare height, which keeps the panel at the top of the window.
    column->addStretch(1);
    window.show();
  }
  // The rows' titles and subtitles as shown, front first.
  std::vector<std::pair<std::string, std::string>> shownRows() const {
    const QList<QLabel*> titles = panel->findChildren<QLabel*>(QStringLiteral("camera_row_title"));
    const QList<QLabel*> subtitles = panel->findChildren<QLabel*>(QStringLiteral("camera_row_subtitle"));
    std::vector<std::pair<std::string, std::string>> rows;
    // Titles and subtitles are paired by position, and the shorter list ends the loop, so a label
    // without its partner is never read past the end.
    for (qsizetype i = 0; i < titles.size() && i < subtitles.size(); ++i) {
      rows.emplace_back(titles[i]->text().toStdString(), subtitles[i]->text().toStdString());
    }
    return rows;
  }
  void snapshot(const std::string& name) {
    EXPECT_TRUE(
        window.grab().save(common::testing::snapshotDir() + "/camera_panel_" + QString::fromStdString(name) + ".png"));
  }

  QWidget window;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraPanel* panel = nullptr;
  int closes = 0;
};

TEST_F(CameraPanelTest, WithoutACameraThePanelIsEmpty) {
  open();
  EXPECT_TRUE(panel->rows().empty());
  EXPECT_TRUE(panel->findChildren<QWidget*>().isEmpty());
}

TEST_F(CameraPanelTest, WithoutParkedCamerasOnlyTheFrontCameraShows) {
  connect("EOS R5");
  open();
  using Row = std::pair<std::string, std::string>;
  EXPECT_EQ(shownRows(), (std::vector<Row>{{"EOS R5", kFront}}));
  ASSERT_EQ(panel->rows().size(), 1u);
  // The front row carries no tap handler, as there is nothing to bring forward.
  EXPECT_FALSE(panel->rows().front().onTap);
  snapshot("front_only");
  QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("panel_close")), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
}

TEST_F(CameraPanelTest, AParkedCameraComesToTheFrontWhenTapped) {
  connect("EOS R5");
  connect("EOS R6");
  connect("EOS R8");
  open();
  using Row = std::pair<std::string, std::string>;
  // Parked cameras in the manager's order, newest first.
  EXPECT_EQ(shownRows(), (std::vector<Row>{{"EOS R8", kFront}, {"EOS R6", kParked}, {"EOS R5", kParked}}));
  snapshot("parked");

  QList<QLabel*> titles = panel->findChildren<QLabel*>(QStringLiteral("camera_row_title"));
  // The last title belongs to the camera connected first. The click goes to the label's parent,
  // the row itself.
  QWidget* oldest = titles.back()->parentWidget();
  QTest::mouseClick(oldest, Qt::LeftButton, {}, oldest->rect().center());
  // The switch runs on the event loop, so the test waits for the manager's driver and then for the
  // rows that follow it.
  ASSERT_TRUE(runLoopUntil([&] { return manager.driver() && manager.driver()->cameraName() == "EOS R5"; }));
  ASSERT_TRUE(runLoopUntil([&] { return !shownRows().empty() && shownRows().front().first == "EOS R5"; }));
  // The tapped camera leaves the last place, and the former front camera parks ahead of the other
  // one.
  EXPECT_EQ(shownRows(), (std::vector<Row>{{"EOS R5", kFront}, {"EOS R8", kParked}, {"EOS R6", kParked}}));
}

}  // namespace
}  // namespace orvane::camera
