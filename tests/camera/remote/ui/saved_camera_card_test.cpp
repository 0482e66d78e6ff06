// The connect panel's saved-camera cards, the connecting indicator and the
// "Add Camera" flow, on the camera page in a window with a navigator.
#include "camera/remote/ui/saved_camera_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/connections/scripted_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/remote/ui/camera_remote_page.h"
#include "camera/remote/ui/connecting_indicator.h"
#include "camera/remote/ui/found_camera_list.h"
#include "camera/remote/ui/live_view_area.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

// The first widget of type T under `root` (these views have no meta-object of their own).
template <typename T>
T* firstOf(const QObject* root) {
  // The search covers descendants at every depth but not the root itself. It asks for plain
  // widgets and lets the cast pick the type; with no match the result is null, which callers poll
  // for while a view is still opening.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(widget)) return found;
  }
  return nullptr;
}

// Walks the same widgets as firstOf but counts each match, so a test can tell one open sheet from
// two.
template <typename T>
int countOf(const QObject* root) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>()) count += dynamic_cast<T*>(widget) != nullptr ? 1 : 0;
  return count;
}

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The id is the link and the host joined by a colon, the same form that a camera chosen in the
// finder gets when it is saved.
const SavedCamera kSony{.id = "wifi:192.168.1.20",
                        .model = "ILCE-7M4",
                        .brand = CameraBrand::sony,
                        .link = CameraLink::wifi,
                        .host = "192.168.1.20"};
// A USB id is made of the vendor and product numbers, here 1193 and 12345.
const SavedCamera kCanon{.id = "usb:1193-12345",
                         .model = "EOS R6",
                         .brand = CameraBrand::canon,
                         .link = CameraLink::usb,
                         .vendorId = 1193,
                         .productId = 12345};

// Sets up a real connection manager and camera page, with a manual clock, an in-memory secret
// store and recorders in place of the error dialogs. Tests write the saved list first and then
// open the page, which shows a card for each entry. Some tests go through those cards; others
// build a card by hand to put it in a state the page is not in. Work started by a click finishes
// on the event loop, so results are waited for and not read at once.
class SavedCameraCardTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({390, 720});
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    // The saved list outlives a test, so what was there is kept and written back in TearDown;
    // otherwise one test's cameras would show up in the next.
    previousSaved = savedCameras().value();
  }
  void TearDown() override {
    // The page goes first because it holds pointers to the manager and the clock. It is null when
    // a test never opened one, and then there is nothing to pop.
    if (page != nullptr) navigator->pop();
    settle();
    // Waits for the disconnect to finish while the manager and its clock still exist.
    runTask(manager.disconnectAllCameras());
    runTask(saveSavedCameras(previousSaved));
    ViewTest::TearDown();
  }
  // The page on the navigator; `factory` makes the virtual camera.
  CameraRemotePage* open(std::function<CameraDriverFactory(std::shared_ptr<VirtualRig>)> factory = {}) {
    // Without a factory from the test, the page gets a working virtual camera on the rig it passes
    // in, timed by the fixture's manual clock.
    if (!factory) {
      factory = [this](std::shared_ptr<VirtualRig> rig) -> CameraDriverFactory {
        return [this, rig] { return std::make_shared<VirtualCamera>(rig, "Virtual Camera", clock); };
      };
    }
    // The callbacks stand in for the dialogs: a failed connection adds its text to errors, a
    // failed virtual start raises virtualFailures, and the hardware choice is answered with the
    // virtual rig at once. Tests use these counts to tell that an attempt has run to its end.
    page = new CameraRemotePage(
        false, {.manager = &manager,
                .clock = &clock,
                .staffToolsEnabled = [] { return true; },
                .virtualCamera = std::move(factory),
                .virtualCameraName = "Virtual Camera",
                .showConnectionError = [this](CameraErrorText, const std::string& error) { errors.push_back(error); },
                .showVirtualRigFailed = [this] { ++virtualFailures; },
                .chooseHardwareKind = [](std::optional<bool>) -> QCoro::Task<std::optional<HardwareKind>> {
                  co_return HardwareKind::virtualRig;
                }});
    // The route is what shows the page and, when popped, takes it away; the fixture keeps only a
    // plain pointer and never deletes the page itself.
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "camera"}));
    settle();
    return page;
  }
  // Finds a card by its object name, which carries the camera's id, and confirms the type with a
  // cast. Tests call this anew each time and wait while it is null, rather than keep a pointer
  // across changes to the list.
  SavedCameraCard* card(const std::string& id) const {
    for (QWidget* widget : page->findChildren<QWidget*>(QString::fromStdString("savedCamera:" + id))) {
      if (auto* found = dynamic_cast<SavedCameraCard*>(widget)) return found;
    }
    return nullptr;
  }
  std::string subtitle(const SavedCameraCard* shown) const {
    return shown->findChild<QLabel*>("savedCameraLink")->text().toStdString();
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/camera_remote_" + name + ".png"));
  }

  // Declared first, so it is destroyed last and is still in place when TearDown writes the old
  // list back.
  orvane::testing::ScopedInMemorySecureStore secrets;
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  // Takes the addresses of the clock and the lease registry, so both must be declared above it to
  // outlive it.
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraRemotePage* page = nullptr;
  std::vector<std::string> errors;
  int virtualFailures = 0;
  std::vector<SavedCamera> previousSaved;
};

// Builds cards straight from a state, with an empty saved list so that the page adds none of its
// own. An unset plug state counts as unknown and is not reported. Only a USB camera known to be
// absent and not connected gets "not plugged in": being connected overrides it, and a Wi-Fi camera
// ignores it.
TEST_F(SavedCameraCardTest, ACardShowsItsLinkItsStateAndTheButtonsThatFit) {
  runTask(saveSavedCameras({}));
  open();
  const struct {
    const char* name;
    SavedCameraCardState state;
    const char* subtitle;
    const char* connectTip;  // none: the progress circle
    bool notPluggedIn;
  } cases[] = {
      {"wifi", {.camera = kSony}, "Wi-Fi AP · 192.168.1.20", "Connect", false},
      {"connected", {.camera = kSony, .connected = true}, "Wi-Fi AP · 192.168.1.20", "Disconnect", false},
      {"busy", {.camera = kSony, .busy = true}, "Wi-Fi AP · 192.168.1.20", nullptr, false},
      {"usb unknown", {.camera = kCanon}, "USB", "Connect", false},
      {"usb present", {.camera = kCanon, .pluggedIn = true}, "USB", "Connect", false},
      {"usb absent", {.camera = kCanon, .pluggedIn = false}, "USB · not plugged in", "Connect", true},
      {"usb absent but connected",
       {.camera = kCanon, .pluggedIn = false, .connected = true},
       "USB",
       "Disconnect",
       false},
      {"wifi never plugged", {.camera = kSony, .pluggedIn = false}, "Wi-Fi AP · 192.168.1.20", "Connect", false},
  };
  for (const auto& c : cases) {
    // Lives for one round only; its destructor takes it out of the panel before the next card is
    // made.
    SavedCameraCard shown(c.state, page->state(), page->connectPanel());
    EXPECT_EQ(subtitle(&shown), c.subtitle) << c.name;
    EXPECT_EQ(shown.findChild<QLabel*>("savedCameraModel")->text().toStdString(), c.state.camera.model) << c.name;
    EXPECT_EQ(shown.notPluggedIn(), c.notPluggedIn) << c.name;
    if (c.connectTip == nullptr) {
      // While busy, the progress circle replaces the button, so there is nothing to press.
      EXPECT_EQ(shown.connectButton(), nullptr) << c.name;
      EXPECT_NE(shown.findChild<QWidget*>("savedCameraBusy"), nullptr) << c.name;
    } else {
      ASSERT_NE(shown.connectButton(), nullptr) << c.name;
      EXPECT_EQ(shown.connectButton()->toolTip(), c.connectTip) << c.name;
    }
    EXPECT_EQ(shown.removeButton()->toolTip(), "Remove") << c.name;
    // The thick border must be there exactly when the camera is connected, so the two are compared
    // in both directions.
    EXPECT_EQ(shown.styleSheet().contains("border:2px solid"), c.state.connected) << c.name;
    // No layout holds this card, so it needs a size before it is painted.
    shown.resize(350, 64);
    EXPECT_TRUE(shown.grab().save(QString::fromStdString(common::testing::snapshotDir().toStdString() +
                                                         "/camera_remote_card_" + c.name + ".png")));
  }
}

// The connect button asks for a quick attempt and a tap on the card body for a full one. Both end
// in an error here, which is enough to see which kind was started.
TEST_F(SavedCameraCardTest, TheCardsConnectQuicklyOrFullyAndAnAbsentUsbBodyTakesNoTap) {
  runTask(saveSavedCameras({kSony, kCanon}));
  open();
  ASSERT_TRUE(runLoopUntil([&] { return card(kSony.id) != nullptr && card(kCanon.id) != nullptr; }));
  EXPECT_EQ(page->findChild<QPushButton*>("addCameraButton")->text(), "Add Camera");
  snapshot("saved_camera_cards");

  // Which attempts ran, quick ("quick:") or full.
  std::vector<std::string> attempts;
  // The page state can notify several times during one attempt, so an entry is added only when it
  // differs from the last. If both ids are set, the full attempt's id is the one recorded.
  platform::ListenerHandle watching = page->state().addListener([&] {
    const CameraRemotePageState& state = page->state();
    std::string attempt;
    if (state.quickConnectingId()) attempt = "quick:" + *state.quickConnectingId();
    if (state.connectingId()) attempt = *state.connectingId();
    if (!attempt.empty() && (attempts.empty() || attempts.back() != attempt)) attempts.push_back(attempt);
  });
  // This manager cannot open saved cameras: each attempt runs and fails.
  QTest::mouseClick(card(kSony.id)->connectButton(), Qt::LeftButton);
  // An idle state alone could also mean that the attempt has not begun; the first error shows that
  // it ran and ended.
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().attemptRunning() && errors.size() == 1; }));
  ASSERT_TRUE(runLoopUntil([&] { return card(kCanon.id) != nullptr; }));
  // Sent to the card itself and not to its button, which makes this the full attempt.
  QTest::mouseClick(card(kCanon.id), Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().attemptRunning() && errors.size() == 2; }));
  EXPECT_EQ(attempts, (std::vector<std::string>{"quick:" + kSony.id, kCanon.id}));

  // Not plugged in, the card takes no tap, but its button still connects.
  SavedCameraCard absent({.camera = kCanon, .pluggedIn = false}, page->state(), page->connectPanel());
  absent.resize(340, 60);
  QTest::mouseClick(&absent, Qt::LeftButton, {}, QPoint(30, 20));
  QTest::mouseClick(absent.connectButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().attemptRunning() && errors.size() == 3; }));
  // The third entry is the quick one from the button; the tap on the absent card before it has
  // left no entry.
  EXPECT_EQ(attempts, (std::vector<std::string>{"quick:" + kSony.id, kCanon.id, "quick:" + kCanon.id}));
}

// The camera is connected through the manager, not through the page, and the card is simply told
// that it is connected. What counts is that its button leaves the manager without a driver.
TEST_F(SavedCameraCardTest, AConnectedCardsButtonDisconnectsTheCamera) {
  runTask(saveSavedCameras({}));
  open();
  runTask(manager.connectWithDriver(
      [this] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
      CameraLink::usb));
  // Without this check, a connection that never came about would let the final wait pass at once.
  ASSERT_NE(manager.driver(), nullptr);
  SavedCameraCard connected({.camera = kSony, .connected = true}, page->state(), page->connectPanel());
  QTest::mouseClick(connected.connectButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return manager.driver() == nullptr; }));
}

// The cases share one saved list, so their order matters: cancel and dismiss must leave the camera
// there for the next round, and the removal has to come last.
TEST_F(SavedCameraCardTest, OnlyAnExplicitRemoveDeletesTheCameraAndItsSecret) {
  const struct {
    const char* name;
    const char* button;  // none: dismissed
    bool removed;
  } cases[] = {
      {"cancel", "removeCameraCancel", false}, {"dismissed", nullptr, false}, {"remove", "removeCameraRemove", true}};
  // The stored credentials give this camera an entry in the secret store, so the test can follow
  // the secret as well as the list.
  SavedCamera withSecret = kSony;
  withSecret.accessAuthUsername = "admin";
  withSecret.accessAuthPassword = "s3cret";
  runTask(saveSavedCameras({withSecret, kCanon}));
  open();
  for (const auto& c : cases) {
    ASSERT_TRUE(runLoopUntil([&] { return card(kSony.id) != nullptr; })) << c.name;
    QTest::mouseClick(card(kSony.id)->removeButton(), Qt::LeftButton);
    settle();
    auto* confirm = window->findChild<QWidget*>("removeCameraConfirm");
    ASSERT_NE(confirm, nullptr) << c.name;
    EXPECT_EQ(confirm->findChild<QLabel*>("removeCameraConfirmTitle")->text(), "Remove this camera from your list?");
    EXPECT_EQ(confirm->findChild<QPushButton*>("removeCameraCancel")->text(), "Cancel");
    EXPECT_EQ(confirm->findChild<QPushButton*>("removeCameraRemove")->text(), "Remove");
    if (c.button == nullptr) {
      EXPECT_TRUE(confirm->grab().save(common::testing::snapshotDir() + "/camera_remote_remove_confirm.png"));
      // Closes the question without pressing either button; this must count as a refusal.
      platform::ui::Route::of(confirm)->navigator()->pop();
    } else {
      QTest::mouseClick(confirm->findChild<QPushButton*>(c.button), Qt::LeftButton);
    }
    settle();
    ASSERT_TRUE(runLoopUntil([&] { return window->findChild<QWidget*>("removeCameraConfirm") == nullptr; }));
    // The list starts with two cameras, so a size of 1 means one was removed. For the two refusals
    // the condition holds at once with 2 entries; for the removal it waits until the list has
    // shrunk.
    ASSERT_TRUE(runLoopUntil([&] { return (savedCameras().value().size() == 1) == c.removed; })) << c.name;
    EXPECT_EQ(
        std::ranges::any_of(savedCameras().value(), [](const SavedCamera& saved) { return saved.id == kSony.id; }),
        !c.removed)
        << c.name;
    // The secret must share the camera's fate: kept after a refusal, gone after the removal.
    EXPECT_EQ(secrets.values().contains(secretKeyFor(kSony.id)), !c.removed) << c.name;
  }
  // The page follows the stored list: the removed camera's card goes and the other one stays.
  ASSERT_TRUE(runLoopUntil([&] { return card(kSony.id) == nullptr && card(kCanon.id) != nullptr; }));
}

// Starts the virtual rig twice, first with a driver that fails and then with a working one, and
// checks that the indicator gives way to the connect panel after the failure and to the live view
// after the success.
TEST_F(SavedCameraCardTest, TheIndicatorFillsThePageWhileTheVirtualRigStartsAndGoesAfterItsEnd) {
  runTask(saveSavedCameras({kSony}));
  auto scripted = std::make_shared<testing::ScriptedCameraDriver>("Virtual Camera");
  platform::Completer<void> gate;
  // The scripted connect waits for this gate, which keeps the page in its connecting state long
  // enough to be looked at.
  scripted->connectGate = gate;
  bool useScripted = true;
  open([&, this](std::shared_ptr<VirtualRig> rig) -> CameraDriverFactory {
    // The flag is read when the page asks for a factory, so changing it between the two clicks
    // switches the driver without opening a new page.
    if (useScripted) return [scripted] { return scripted; };
    return [this, rig] { return std::make_shared<VirtualCamera>(rig, "Virtual Camera", clock); };
  });
  auto* stack = page->findChild<QStackedWidget*>();
  QTest::mouseClick(page->findChild<QWidget*>("hardwareButton"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return stack->currentWidget() == page->connectingIndicator(); }));
  EXPECT_EQ(page->connectingIndicator()->label()->text(), "Connecting to Virtual Camera…");
  EXPECT_TRUE(page->connectingIndicator()->label()->isVisibleTo(page));
  snapshot("connecting");

  // Not the virtual camera: the start fails, and the connect panel is back.
  gate.complete();
  // This failure goes to the virtual rig's own callback, so its counter is the one to wait for,
  // not the error list.
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().attemptRunning() && virtualFailures == 1; }));
  ASSERT_TRUE(runLoopUntil([&] { return page->connectPanel()->isVisibleTo(page); }));
  EXPECT_FALSE(page->connectingIndicator()->isVisibleTo(page));
  // The second start should begin with no camera left on the manager.
  runTask(manager.disconnectAllCameras());

  useScripted = false;
  QTest::mouseClick(page->findChild<QWidget*>("hardwareButton"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return page->state().showsLiveCamera() && page->liveView()->isVisibleTo(page); }));
  EXPECT_FALSE(page->connectingIndicator()->isVisibleTo(page));

  // Without a name, only the circle.
  ConnectingIndicator bare(page);
  bare.setName(std::nullopt);
  EXPECT_FALSE(bare.label()->isVisibleTo(&bare));
}

// Follows a camera from the finder into the list and on to a connection attempt. One camera is
// already saved, so the new one shows as a size of 2.
TEST_F(SavedCameraCardTest, ChoosingAFoundCameraSavesItAndConnectsIt) {
  runTask(saveSavedCameras({kCanon}));
  open();
  // The scans are replaced before the finder is opened, so it searches no real hardware. Only the
  // Wi-Fi scan returns a camera; the other two finish empty.
  page->finderServices().sweeps = {
      .usb = []() -> QCoro::Task<std::vector<DiscoveredCamera>> { co_return std::vector<DiscoveredCamera>{}; },
      .wifi = []() -> QCoro::Task<std::vector<DiscoveredCamera>> {
        co_return std::vector<DiscoveredCamera>{
            {.name = "ILCE-7RM5", .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = "192.168.1.30"}};
      },
      .ble = [](BleSweepReport report) -> QCoro::Task<> {
        report({});
        co_return;
      }};
  // Counts the requests to stop scanning; choosing a camera must make exactly one.
  int stops = 0;
  page->finderServices().stopScan = [&stops]() -> QCoro::Task<> {
    ++stops;
    co_return;
  };
  QTest::mouseClick(page->findChild<QPushButton*>("addCameraButton"), Qt::LeftButton);
  settle();
  // A second use while the finder is open does nothing.
  QTest::mouseClick(page->findChild<QPushButton*>("addCameraButton"), Qt::LeftButton);
  settle();
  // The second click is sent straight to the button, whatever lies over it, so a single sheet
  // means that the page itself held the second one back.
  EXPECT_EQ(countOf<CameraFinderSheet>(window.get()), 1);
  ASSERT_TRUE(runLoopUntil([&] { return firstOf<FoundCameraRow>(window.get()) != nullptr; }));
  auto* row = firstOf<FoundCameraRow>(window.get());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/camera_remote_finder_over_page.png"));
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
  settle();
  ASSERT_TRUE(runLoopUntil([&] { return savedCameras().value().size() == 2; }));
  EXPECT_EQ(stops, 1);
  // The full attempt runs for the stored entry (and fails on this manager).
  ASSERT_TRUE(runLoopUntil([&] { return !page->state().attemptRunning() && errors.size() == 1; }));
  EXPECT_EQ(page->state().attemptCamera()->id, "wifi:192.168.1.30");
  ASSERT_TRUE(runLoopUntil([&] { return card("wifi:192.168.1.30") != nullptr; }));
  EXPECT_EQ(firstOf<CameraFinderSheet>(window.get()), nullptr);
}

// Goes through the finder twice with the same Bluetooth camera, first declining the pairing guide
// and then confirming it. The camera may be saved only after the confirmation.
TEST_F(SavedCameraCardTest, ANikonBluetoothCameraIsAddedOnlyOnceItsRemotePairingIsConfirmed) {
  runTask(saveSavedCameras({}));
  open();
  page->finderServices().sweeps = {
      .usb = []() -> QCoro::Task<std::vector<DiscoveredCamera>> { co_return std::vector<DiscoveredCamera>{}; },
      .wifi = []() -> QCoro::Task<std::vector<DiscoveredCamera>> { co_return std::vector<DiscoveredCamera>{}; },
      .ble = [](BleSweepReport report) -> QCoro::Task<> {
        // The remote id becomes part of the saved id, so "NI:02" is stored as "ble:NI:02".
        report({{.name = "Z f", .brand = CameraBrand::nikon, .link = CameraLink::ble, .bleRemoteId = "NI:02"}});
        co_return;
      }};
  page->finderServices().stopScan = []() -> QCoro::Task<> { co_return; };
  QTest::mouseClick(page->findChild<QPushButton*>("addCameraButton"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    // Settling on each poll lets the finder move on while the test waits for its row.
    settle();
    return firstOf<FoundCameraRow>(window.get()) != nullptr;
  }));
  auto* row = firstOf<FoundCameraRow>(window.get());
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
  QWidget* guide = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // Stored through the capture, so the guide found by the last poll can be clicked after the
    // loop.
    guide = window->findChild<QWidget*>("nikonRemotePairingGuide");
    return guide != nullptr;
  }));
  QTest::mouseClick(guide->findChild<QPushButton*>("no"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return window->findChild<QWidget*>("nikonRemotePairingGuide") == nullptr;
  }));
  // Declining ends the flow before anything is stored or connected, so the list is empty, no
  // attempt runs and no error was shown.
  EXPECT_TRUE(savedCameras().value().empty());
  EXPECT_FALSE(page->state().attemptRunning());
  EXPECT_TRUE(errors.empty());

  // The flow has ended: "Add Camera" opens the finder again.
  QTest::mouseClick(page->findChild<QPushButton*>("addCameraButton"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return firstOf<FoundCameraRow>(window.get()) != nullptr;
  }));
  // The first finder's row belongs to a sheet that is finished with, so the row is looked up
  // again.
  row = firstOf<FoundCameraRow>(window.get());
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    guide = window->findChild<QWidget*>("nikonRemotePairingGuide");
    return guide != nullptr;
  }));
  QTest::mouseClick(guide->findChild<QPushButton*>("yes"), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The declined round left no error, so the single error here belongs to the attempt that
    // follows the confirmation. Waiting for all three conditions covers the save, the attempt and
    // its end.
    return savedCameras().value().size() == 1 && !page->state().attemptRunning() && errors.size() == 1;
  }));
  EXPECT_EQ(savedCameras().value().front().id, "ble:NI:02");
}

}  // namespace
}  // namespace orvane::camera
