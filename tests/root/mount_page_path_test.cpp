// The mount page as the user reaches it by its route "MountPage": the address
// form of a disconnected mount, a connect to an LX200 mount simulated on a
// loopback port, Go Home, a tracking rate, a refused command and the
// disconnect.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "common/state/hardware_lease_registry.h"
#include "equipment/mount/classic_bluetooth_mount_link.h"
#include "equipment/mount/mount_session_registry.h"
#include "equipment/mount/ui/mount_controls_page.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/channel_registry.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/devices/mount_sim/lx200_simulator.h"
#include "support/devices/tcp_endpoint.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// Starts the application with the privacy terms accepted and a simulated mount listening on the
// loopback. The tests drive the page through its widgets and check the result on three sides: the
// page, the process-wide default mount session and the commands the simulator has counted.
class MountPagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 800}; }
  void SetUp() override {
    // Stored before the base SetUp starts the application, so that the home page stands behind the
    // gate from the start and homePage() can find it.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  void TearDown() override {
    // The default session outlives the fixture, so it is disconnected first, while the application
    // and the simulator still exist. A connection left open would carry over into the next test.
    orvane::testing::runTask(equipment::defaultMountSession().disconnectMountSession());
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
  }
  // Goes through all routes of the navigator and not just the current page, so the home page is
  // found with other pages on top of it too. Gives null when no route holds a split with the
  // privacy gate as its map, or when the gate's content is not the home page.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  // The home menu's Shooting section, its Mount entry.
  void openFromMenu() {
    home::HomePage* home = homePage();
    // A failed assertion leaves only this helper and not the calling test; the test's own wait for
    // the mount page then fails as well.
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    ASSERT_NE(menu, nullptr);
    auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("shooting.mount"));
    ASSERT_NE(entry, nullptr);
    // The entry may lie outside the visible part of the 800 pixel high window, so the menu is
    // scrolled to it and settled before the tap position is worked out.
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QAbstractButton* tap = entry->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
  }
  // Null while another page is current, which lets the tests poll it until the mount page has come
  // up.
  equipment::MountControlsPage* mountPage() const {
    return dynamic_cast<equipment::MountControlsPage*>(currentPage());
  }
  // Looks the widget up anew on each call and gives null when there is no mount page or no child
  // of that name and type. The page's widgets come and go with the connection, so the tests ask by
  // name each time and keep no pointers across a change of state.
  template <typename T>
  T* named(const char* name) const {
    return mountPage() ? mountPage()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }
  // Settles before each check, so that the page has had a chance to follow the session before the
  // condition is read. The result is false when runLoopUntil gives up, hence the assertions around
  // the calls.
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      settle();
      return done();
    });
  }

  // Declared before the simulator, which is built on it; members are destroyed in reverse order,
  // so the endpoint also outlives the simulator.
  orvane::testing::devices::TcpEndpoint endpoint;
  orvane::testing::devices::Lx200Simulator mount{endpoint};
};

TEST_F(MountPagePathTest, TheMenusMountEntryOpensThePageThatConnectsAndDrivesTheMount) {
  openFromMenu();
  ASSERT_TRUE(settleUntil([this] { return mountPage() != nullptr && mountPage()->isVisible(); }));
  ASSERT_NE(named<QLineEdit>("mountHost"), nullptr) << "a disconnected mount shows the address form";
  EXPECT_EQ(named<QLineEdit>("mountHost")->text(), "192.168.4.1");
  EXPECT_EQ(named<QLineEdit>("mountPort")->text(), "4030");
  EXPECT_FALSE(mountPage()->findChild<QWidget*>("mountDisconnect")->isVisible());
  snapshot("app_mount_page_empty");

  named<QLineEdit>("mountHost")->setText("127.0.0.1");
  // The port is read from the endpoint, so the test depends on no fixed port number being free.
  named<QLineEdit>("mountPort")->setText(QString::number(endpoint.port()));
  QTest::mouseClick(named<QPushButton>("mountConnect"), Qt::LeftButton);
  // The session may answer before the page has built its controls, so the wait asks for both.
  ASSERT_TRUE(settleUntil([this] {
    return equipment::defaultMountSession().answering() && named<QPushButton>("mountGoHome") != nullptr;
  }));
  EXPECT_EQ(named<QLabel>("mountStatusHeadline")->text(),
            "Idle · Pier side W");
  EXPECT_TRUE(mountPage()->findChild<QWidget*>("mountDisconnect")->isVisible());
  EXPECT_EQ(named<QLabel>("mountLastError"), nullptr);
  snapshot("app_mount_page_normal");

  QTest::mouseClick(named<QPushButton>("mountGoHome"), Qt::LeftButton);
  // The simulator's count shows that the command arrived, and atHome shows that the session has
  // learned the outcome, so the wait covers the way there and back.
  ASSERT_TRUE(settleUntil([this] { return mount.homeCommands() == 1 && equipment::defaultMountSession().status().atHome; }));
  QTest::mouseClick(named<QPushButton>("mountRate-lunar"), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([] {
    return equipment::defaultMountSession().status().trackingRate == equipment::MountTrackingRate::lunar;
  }));
  // In the LX200 protocol :TL# selects the lunar tracking rate; one tap must send it exactly once.
  EXPECT_EQ(mount.count(":TL#"), 1);
  EXPECT_TRUE(named<QPushButton>("mountRate-lunar")->isChecked());
  EXPECT_FALSE(named<QPushButton>("mountRate-sidereal")->isChecked());

  // Another job holds the mount: the command is refused and the page says why.
  auto& leases = common::HardwareLeaseRegistry::instance();
  // The lease is taken on the session's own device key, so the page's next command finds its
  // hardware in use.
  const auto lease = leases.leaseHardware({equipment::defaultMountSession().mountDeviceKey()});
  QTest::mouseClick(named<QPushButton>("mountGoHome"), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return named<QLabel>("mountLastError") != nullptr; }));
  EXPECT_EQ(named<QLabel>("mountLastError")->text(),
            "Hardware is busy. Finish the current capture or movement, then try again.");
  // Still the 1 from the first Go Home: the refused command never reached the mount.
  EXPECT_EQ(mount.homeCommands(), 1);
  snapshot("app_mount_page_error");
  // The registry is process-wide, so the lease is given back before the test goes on to
  // disconnect.
  leases.releaseHardwareLease(*lease);

  QTest::mouseClick(mountPage()->findChild<QWidget*>("mountDisconnect"), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return named<QLineEdit>("mountHost") != nullptr; }));
  EXPECT_EQ(equipment::defaultMountSession().state(), equipment::MountConnection::disconnected);
}

TEST_F(MountPagePathTest, PairedClassicBluetoothDevicesAreOfferedAndConnectOverTheHost) {
  std::string connectedAddress;
  // Plays the host side of the channel: it lists one paired device, notes the address of a
  // connect, and answers everything except the list with a null JSON value.
  platform::ChannelRegistry::instance().setMethodHandler(
      equipment::kClassicBluetoothMountChannel,
      [&connectedAddress](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
        if (method == "pairedSerialDevices") {
          co_return nlohmann::json::array({{{"address", "00:11:22:33"}, {"name", "EQ6-R"}}});
        }
        if (method == "connect") connectedAddress = args.at("address").get<std::string>();
        co_return nlohmann::json();
      });
  auto opened = root->navigator().pushNamed("MountPage");
  // The button's object name carries the device address, so its presence shows that the host's
  // list has reached the page.
  ASSERT_TRUE(settleUntil([this] { return named<QPushButton>("mountPaired-00:11:22:33") != nullptr; }));
  EXPECT_EQ(named<QPushButton>("mountPaired-00:11:22:33")->text(), "EQ6-R · 00:11:22:33");
  snapshot("app_mount_page_paired");
  QTest::mouseClick(named<QPushButton>("mountPaired-00:11:22:33"), Qt::LeftButton);
  // The host connects it; this mount never answers, so the connect ends in
  // its error once the host channel is gone.
  ASSERT_TRUE(settleUntil([&connectedAddress] { return connectedAddress == "00:11:22:33"; }));
  EXPECT_EQ(equipment::defaultMountSession().transport(), equipment::MountTransport::bluetooth);
  // The session's device id is the paired address behind the prefix "classic:".
  EXPECT_EQ(equipment::defaultMountSession().bleDeviceId(), "classic:00:11:22:33");
  // Replaces the handler, which refers to the local connectedAddress, before that local ends with
  // the test body.
  platform::ChannelRegistry::instance().setMethodHandler(equipment::kClassicBluetoothMountChannel, {});
}

}  // namespace
}  // namespace orvane::root
