// The camera the user adds by its Wi-Fi address, the way the user reaches it:
// the home menu's Camera entry, the connect panel's Add Camera, the finder's
// Add by IP, the address typed in the sheet, Connect, and the simulated camera
// connected on the camera page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/drivers/camera_driver_factories.h"
#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/vendor_wifi_opener.h"
#include "camera/remote/ui/camera_finder_sheet.h"
#include "camera/remote/ui/camera_first_use_notice.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "camera/search/manual_address_check.h"
#include "camera/search/ui/wifi_address_form.h"
#include "camera/search/ui/wifi_address_sheet.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// Runs the whole app against a simulated Canon body that listens on a local port, and adds that
// camera by typing its address. Two separate paths lead to the body: the address check uses the
// ports set for testing, while a saved camera is reached through the connector, which reads
// cameraPort. A test that wants a silent camera must therefore redirect both. The connection
// manager, saved cameras, test ports and preferences outlast a test, so TearDown puts each of them
// back.
class WifiCameraAddPathTest : public orvane::testing::AppStartTest {
 protected:
  // The simulator comes first because its port is needed by everything after it. Ports, connector
  // and preferences are all in place before the base SetUp starts the app.
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    platform::Preferences::instance().setBool(camera::kCameraFirstUseNoticeShownKey, true);
    // If the simulator does not start, this ends SetUp with its error text, and GoogleTest skips
    // the test body.
    ASSERT_TRUE(camera.start("canon", "Canon EOS R6")) << camera.startError();
    // The simulated body listens where the test's system put it, not on the camera port.
    QTcpServer closed;
    // Port 0 lets the system pick a free one. The simulator is already listening, so the two ports
    // differ; the server goes out of scope when SetUp ends, and from then on nothing listens
    // there.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    camera::setManualAddressPortsForTesting(camera.port(), closed.serverPort());
    cameraPort = camera.port();
    // The connector captures the fixture, so it must be replaced before the fixture is destroyed;
    // TearDown does that.
    camera::CameraConnectionManager::instance().setSavedCameraConnector(
        {.choose = [this](const camera::SavedCamera& saved) -> QCoro::Task<camera::SavedCameraConnector::Choice> {
          const std::string host = saved.host.value_or("");
          // The port is copied when a choice is made, not when SetUp runs, so a test can point
          // cameraPort elsewhere before it connects. The host is copied too, so the factory does
          // not depend on the saved record staying alive.
          co_return camera::SavedCameraConnector::Choice{.factory = [host, port = cameraPort] {
            return std::make_shared<camera::CanonCameraDriver>(camera::vendorWifiOpener(host, "canon", port));
          }};
        }});
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  // The cameras are disconnected while the simulator still runs, since that member lives until the
  // fixture is destroyed. The standard connector then takes the place of the one that holds this
  // fixture, and the saved list is emptied so that the next test starts without a card.
  void TearDown() override {
    auto& manager = camera::CameraConnectionManager::instance();
    orvane::testing::runTask(manager.disconnectAllCameras());
    manager.setSavedCameraConnector(camera::savedCameraConnector());
    orvane::testing::runTask(camera::saveSavedCameras({}));
    camera::resetManualAddressPortsForTesting();
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(camera::kCameraFirstUseNoticeShownKey);
  }
  // Goes through split and privacy gate to the page, and gives null if any of these layers is not
  // the expected type.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  // Null until the page's route has been pushed; callers also check visibility, because a route
  // can exist before its page is shown.
  camera::CameraRemotePage* cameraPage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      if (auto* page = dynamic_cast<camera::CameraRemotePage*>(route->page())) return page;
    }
    return nullptr;
  }
  // The sheet has no meta-object of its own: found by name, then cast.
  camera::WifiAddressSheet* addressSheet() const {
    // Null once the sheet is gone, which the tests rely on to tell that it has closed.
    return dynamic_cast<camera::WifiAddressSheet*>(root->findChild<QWidget*>(QStringLiteral("wifiAddressSheet")));
  }
  camera::CameraFinderSheet* finderSheet() const {
    return dynamic_cast<camera::CameraFinderSheet*>(root->findChild<QWidget*>(QStringLiteral("cameraFinderSheet")));
  }
  // Each round settles first and checks afterwards, so a condition is tested against the app's
  // latest state; it must be fit to be called repeatedly.
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      settle();
      return done();
    });
  }

  // Opens the camera page from the home menu's Camera entry.
  camera::CameraRemotePage* openCameraPage() {
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("shooting.remote"));
    if (entry == nullptr) return nullptr;
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QTest::mouseClick(entry->tapArea(), Qt::LeftButton, {}, entry->tapArea()->rect().center());
    if (!settleUntil([this] { return cameraPage() != nullptr && cameraPage()->isVisible(); })) return nullptr;
    return cameraPage();
  }

  // Shares its name with the camera namespace. Before a double colon C++ looks up only namespaces
  // and types, so camera::X still means the namespace, while camera.port() means this member.
  orvane::testing::devices::PtpCameraSimProcess camera;
  // Where the saved-camera connector reaches the camera.
  std::uint16_t cameraPort = 0;
};

// Asserts each step of the way through the menu, where openCameraPage would only give back null.
TEST_F(WifiCameraAddPathTest, TheAddressTypedAfterAddCameraConnectsTheCamera) {
  home::HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
  settle();
  auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
  ASSERT_NE(menu, nullptr);
  auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("shooting.remote"));
  ASSERT_NE(entry, nullptr);
  menu->body()->ensureWidgetVisible(entry);
  settle();
  QTest::mouseClick(entry->tapArea(), Qt::LeftButton, {}, entry->tapArea()->rect().center());
  ASSERT_TRUE(settleUntil([this] { return cameraPage() != nullptr && cameraPage()->isVisible(); }));
  camera::CameraRemotePage* page = cameraPage();

  // The finder's sweeps find nothing here: the test knocks on no network.
  page->finderServices().sweeps = {
      .usb = []() -> QCoro::Task<std::vector<camera::DiscoveredCamera>> { co_return {}; },
      .wifi = []() -> QCoro::Task<std::vector<camera::DiscoveredCamera>> { co_return {}; },
      .ble = [](camera::BleSweepReport report) -> QCoro::Task<> {
        report({});
        co_return;
      }};
  // With the sweeps replaced there is no scan to stop, so this ends at once as well.
  page->finderServices().stopScan = []() -> QCoro::Task<> { co_return; };
  auto* add = page->findChild<QPushButton*>(QStringLiteral("addCameraButton"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), "Add Camera");
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return finderSheet() != nullptr && finderSheet()->isVisible(); }));
  camera::CameraFinderSheet* finder = finderSheet();
  // Qt ignores clicks on a disabled button, so the test waits until this one is enabled.
  ASSERT_TRUE(settleUntil([&] { return finder->addByAddressButton()->isEnabled(); }));
  snapshot("app_camera_finder_empty");
  QTest::mouseClick(finder->addByAddressButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return addressSheet() != nullptr && addressSheet()->isVisible(); }));
  camera::WifiAddressSheet* sheet = addressSheet();
  QLineEdit* address = sheet->form()->addressField();
  address->setFocus();
  // Selecting everything and pressing Backspace empties the field, so the typed address replaces
  // any prefilled text instead of being added to it.
  address->selectAll();
  QTest::keyClick(address, Qt::Key_Backspace);
  QTest::keyClicks(address, "127.0.0.1");
  EXPECT_EQ(address->text(), "127.0.0.1");
  settle();
  snapshot("app_wifi_address_sheet");

  QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
  auto& manager = camera::CameraConnectionManager::instance();
  // A driver alone does not show that the page has caught up with it, so the wait also asks for
  // the live camera in the page's state.
  ASSERT_TRUE(settleUntil([&] { return manager.driver() != nullptr && page->state().showsLiveCamera(); }));
  EXPECT_EQ(addressSheet(), nullptr);
  EXPECT_EQ(finderSheet(), nullptr);
  // Asserted rather than expected, because front() below needs a list that is not empty.
  ASSERT_EQ(camera::savedCameras().value().size(), 1u);
  const camera::SavedCamera& saved = camera::savedCameras().value().front();
  // The id is the link's name and the typed address joined by a colon. The manager's active id
  // must be the same, which ties the live connection to this record.
  EXPECT_EQ(saved.id, "wifi:127.0.0.1");
  EXPECT_EQ(saved.brand, camera::CameraBrand::canon);
  EXPECT_EQ(manager.activeSavedCameraId(), "wifi:127.0.0.1");
  snapshot("app_wifi_camera_connected");
}

}  // namespace
}  // namespace orvane::root

namespace orvane::root {
namespace {

// A saved camera that does not answer: its card on the connect panel, the
// connection tried from it, and the page saying it could not connect; the
// address sheet says the same of an address where nothing answers.
TEST_F(WifiCameraAddPathTest, ACameraThatDoesNotAnswerIsSaidSoOnThePage) {
  // Listening on port 0 and closing again yields a port number with nobody behind it. The number
  // is read before close(), because a server that is not listening reports 0.
  QTcpServer gone;
  ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
  // The simulator keeps running on its own port; only the connector is led away from it.
  cameraPort = gone.serverPort();
  gone.close();
  // Written before the page opens. The card's object name is built from this id, with savedCamera:
  // in front of it.
  orvane::testing::runTask(camera::saveSavedCameras({camera::SavedCamera{.id = "wifi:127.0.0.1",
                                                                         .model = "Canon EOS R6",
                                                                         .brand = camera::CameraBrand::canon,
                                                                         .link = camera::CameraLink::wifi,
                                                                         .host = "127.0.0.1"}}));
  camera::CameraRemotePage* page = openCameraPage();
  ASSERT_NE(page, nullptr);
  QWidget* card = nullptr;
  // The card is searched for on each round, since it may appear after the page does; the last
  // round leaves it in card for the click.
  ASSERT_TRUE(settleUntil([&] {
    card = page->findChild<QWidget*>(QStringLiteral("savedCamera:wifi:127.0.0.1"));
    return card != nullptr && card->isVisible();
  }));
  snapshot("app_camera_saved_card");
  // Searched for under the card, not the page, so that it is the button of this camera.
  auto* connect = card->findChild<QAbstractButton*>(QStringLiteral("savedCameraConnect"));
  ASSERT_NE(connect, nullptr);
  QTest::mouseClick(connect, Qt::LeftButton);
  auto* error = page->findChild<QLabel*>(QStringLiteral("connectionError"));
  ASSERT_NE(error, nullptr);
  // The label exists before there is an error to show, so finding it proves nothing; it must be
  // visible and hold text.
  ASSERT_TRUE(settleUntil([&] { return error->isVisible() && !error->text().isEmpty(); }));
  EXPECT_EQ(error->text(), "Could not connect to the camera.");
  // The failed attempt must leave no driver behind, and the connect panel must stay, so that the
  // user can try again from there.
  EXPECT_EQ(camera::CameraConnectionManager::instance().driver(), nullptr);
  EXPECT_TRUE(page->connectPanel()->isVisible());
  snapshot("app_camera_connection_failed");

  // An address where nothing answers, typed in the address sheet.
  camera::setManualAddressPortsForTesting(cameraPort, cameraPort);
  // These belong to this page, so they are set here too, before the finder is opened.
  page->finderServices().sweeps = {
      .usb = []() -> QCoro::Task<std::vector<camera::DiscoveredCamera>> { co_return {}; },
      .wifi = []() -> QCoro::Task<std::vector<camera::DiscoveredCamera>> { co_return {}; },
      .ble = [](camera::BleSweepReport report) -> QCoro::Task<> {
        report({});
        co_return;
      }};
  page->finderServices().stopScan = []() -> QCoro::Task<> { co_return; };
  QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("addCameraButton")), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return finderSheet() != nullptr && finderSheet()->isVisible(); }));
  camera::CameraFinderSheet* finder = finderSheet();
  ASSERT_TRUE(settleUntil([&] { return finder->addByAddressButton()->isEnabled(); }));
  QTest::mouseClick(finder->addByAddressButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return addressSheet() != nullptr && addressSheet()->isVisible(); }));
  camera::WifiAddressSheet* sheet = addressSheet();
  QLineEdit* address = sheet->form()->addressField();
  address->setFocus();
  address->selectAll();
  QTest::keyClick(address, Qt::Key_Backspace);
  QTest::keyClicks(address, "127.0.0.1");
  QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
  QLabel* status = sheet->form()->statusLine();
  // The button is also enabled before the click has taken effect, so it cannot mark the end by
  // itself; a status text is required with it.
  ASSERT_TRUE(settleUntil([&] { return sheet->connectButton()->isEnabled() && !status->text().isEmpty(); }));
  // The loopback host is there but the port refuses, which is the case this message describes.
  // Only its beginning is fixed; on failure the whole text is printed.
  EXPECT_TRUE(status->text().startsWith("The device is reachable, but its camera remote port is not open."))
      << status->text().toStdString();
  // The sheet grows with its status line: nothing of the form is scrolled away.
  auto* scroll = sheet->findChild<QScrollArea*>(QStringLiteral("wifiAddressScroll"));
  ASSERT_NE(scroll, nullptr);
  // A scroll bar maximum of 0 means that the content fits its viewport. It is waited for because
  // the sheet grows only after the new text has been laid out.
  EXPECT_TRUE(settleUntil([&] { return scroll->verticalScrollBar()->maximum() == 0; }));
  EXPECT_EQ(camera::CameraConnectionManager::instance().driver(), nullptr);
  // The one record is the camera stored at the start of this test.
  EXPECT_EQ(camera::savedCameras().value().size(), 1u) << "nothing is saved for an address that does not answer";
  snapshot("app_wifi_address_no_answer");
}

}  // namespace
}  // namespace orvane::root
