// The camera finder: its list as the sweeps report, its buttons, its empty
// line, what a found row does, and that closing it ends everything.
#include "camera/remote/ui/camera_finder_sheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "camera/connections/saved_camera_store.h"
#include "camera/remote/ui/found_camera_list.h"
#include "camera/search/ptp_ip_probe.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/ui/route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/devices/ble/simulated_ble_central.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"

namespace orvane::camera {
namespace {

// The first widget of type T under `root` (these views have no meta-object of their own).
template <typename T>
T* firstOf(const QObject* root) {
  // The walk covers all descendants but not root itself, and the dynamic_cast tells the C++ type
  // apart where a lookup by meta-object would only know the nearest base that has one. The result
  // is null when nothing matches, so callers that depend on a widget check it first.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(widget)) return found;
  }
  return nullptr;
}

using Cameras = std::vector<DiscoveredCamera>;
using orvane::testing::runLoopUntil;

DiscoveredCamera wifi(const char* name, const char* host) {
  return {.name = name, .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = host};
}
DiscoveredCamera ble(const char* name, const char* id) {
  return {.name = name, .brand = CameraBrand::nikon, .link = CameraLink::ble, .bleRemoteId = id};
}

std::vector<std::string> namesOf(const Cameras& cameras) {
  std::vector<std::string> names;
  for (const DiscoveredCamera& camera : cameras) names.push_back(camera.name);
  return names;
}

// Drives the sheet with sweeps, a scan stop, an address form and a guide opener that are all test
// doubles. Their effects land in the counters and name lists below, and the completers decide when
// each sweep ends, so a test can look at the sheet in the middle of a search.
class CameraFinderSheetTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The expected texts are English, so the messages have to be in place on the window before a
    // sheet is built under it.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    // The saved cameras are shared beyond this fixture: their value is kept here and put back in
    // TearDown so that other tests don't see the one saved body.
    previousSaved = savedCameras().value();
    savedCameras().setValue({savedCameraFromDiscovered(wifi("ILCE-7M4", "192.168.1.20"))});
  }
  void TearDown() override {
    // The sheet goes first, while the completers, counters and window it works with still exist. A
    // test that deletes it earlier must set the pointer to null, which makes this delete do
    // nothing.
    delete sheet;
    savedCameras().setValue(previousSaved);
    ViewTest::TearDown();
  }
  // Sweeps that end when the test completes them; the Bluetooth one reports `bleFirst` at once.
  CameraFinderServices held(Cameras bleFirst = {}) {
    // Each sweep holds the address of a completer member, not its value, so a search started after
    // the member was replaced waits on the fresh one without new services being built.
    auto waitOn = [this](platform::Completer<Cameras>* done) -> CameraSweep {
      return [this, done]() -> QCoro::Task<Cameras> {
        // Counted for the USB and Wi-Fi sweeps and not for Bluetooth, so one search adds 2 and a
        // second one brings the total to 4.
        ++sweepsStarted;
        co_return co_await *done;
      };
    };
    CameraFinderServices services;
    // The Bluetooth sweep differs from the other two: it returns no list but calls report, first
    // with bleFirst and again when bleDone completes. The report is a by-value parameter and so
    // lives in the coroutine frame, where it can still be called after the wait.
    services.sweeps = {.usb = waitOn(&usbDone),
                       .wifi = waitOn(&wifiDone),
                       .ble = [this, bleFirst](BleSweepReport report) -> QCoro::Task<> {
                         report(bleFirst);
                         report(co_await bleDone);
                       }};
    services.stopScan = [this]() -> QCoro::Task<> {
      ++scansStopped;
      co_return;
    };
    // formAnswer is read when the form is opened, so a test can change it between two presses.
    // Left unset, it stands for a dismissed form.
    services.addByAddress = [this](const QWidget*) -> QCoro::Task<std::optional<DiscoveredCamera>> {
      ++formsOpened;
      co_return formAnswer;
    };
    services.openGuide = [this](const QWidget*, const DiscoveredCamera& camera) { guides.push_back(camera.name); };
    return services;
  }
  CameraFinderSheet* open(CameraFinderServices services) {
    // This overwrites the pointer, so a test that opens a second sheet deletes the first one
    // beforehand.
    sheet = new CameraFinderSheet(
        std::move(services), [this](const DiscoveredCamera& camera) { chosen.push_back(camera.name); }, home);
    // A fixed size keeps the saved pictures the same size from run to run.
    sheet->resize(390, 560);
    sheet->show();
    return sheet;
  }
  // The list's children in layout order: "row:<name>", "searching" or "empty".
  std::vector<std::string> shownLines() const {
    std::vector<std::string> lines;
    for (QObject* child : sheet->foundList()->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      // The children of a widget include objects that aren't widgets, such as its layout; they are
      // no lines of the list.
      if (widget == nullptr) continue;
      if (auto* row = dynamic_cast<FoundCameraRow*>(widget)) {
        lines.push_back("row:" + row->camera().name);
      } else if (widget->objectName() == "foundCamerasSearching") {
        // The search for the empty line's label looks inside each child, as the label sits in a
        // widget around it. A child that fits none of the three kinds adds nothing to the result.
        lines.push_back("searching");
      } else if (widget->findChild<QLabel*>("foundCamerasEmpty") != nullptr) {
        lines.push_back("empty:" + widget->findChild<QLabel*>("foundCamerasEmpty")->text().toStdString());
      }
    }
    return lines;
  }
  void snapshot(const char* name) {
    // The picture is written for looking at and compared with nothing; the check fails only when
    // it can't be saved.
    EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/camera_finder_" + name + ".png"));
  }
  // Lets every sweep end and waits for the search to.
  void finish(Cameras usb, Cameras wifiCameras, Cameras bleCameras) {
    usbDone.complete(std::move(usb));
    wifiDone.complete(std::move(wifiCameras));
    bleDone.complete(std::move(bleCameras));
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on to
    // its own checks.
    ASSERT_TRUE(runLoopUntil([&] { return !sheet->state().searching; }));
  }

  // Tests assign {} to these before a further search, because the previous one has already
  // completed them. The assignment happens in place, so the pointers held by the sweeps stay
  // valid.
  platform::Completer<Cameras> usbDone, wifiDone, bleDone;
  int sweepsStarted = 0;
  int scansStopped = 0;
  int formsOpened = 0;
  std::optional<DiscoveredCamera> formAnswer;
  std::vector<std::string> guides;
  std::vector<std::string> chosen;
  // Set by open() alone. It stays null where showCameraFinderSheet builds the sheet, which then
  // belongs to its route.
  CameraFinderSheet* sheet = nullptr;
  std::vector<SavedCamera> previousSaved;
};

TEST_F(CameraFinderSheetTest, ListsTheCamerasAsTheSweepsReportWithoutTheSavedOnesAndTheProgressLineLast) {
  open(held({ble("Z f", "NI:02")}));
  // The single camera comes from bleFirst, reported while all three sweeps are still pending.
  ASSERT_TRUE(runLoopUntil([&] { return sheet->state().found.size() == 1; }));
  EXPECT_TRUE(sheet->state().searching);
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"row:Z f", "searching"}));
  EXPECT_EQ(sheet->findChild<QLabel*>("cameraFinderTitle")->text(), "Add Camera");
  // Both buttons are off for as long as the search runs and are checked again after it ends.
  EXPECT_FALSE(sheet->searchButton()->isEnabled());
  EXPECT_FALSE(sheet->addByAddressButton()->isEnabled());

  // The saved body is left out; the Wi-Fi list comes after the Bluetooth one, stored first.
  wifiDone.complete({wifi("ILCE-7M4", "192.168.1.20"), wifi("ILCE-7RM5", "192.168.1.30")});
  // Two Wi-Fi cameras arrive and one is the saved body, so the count goes from 1 to 2 and not to
  // 3.
  ASSERT_TRUE(runLoopUntil([&] { return sheet->state().found.size() == 2; }));
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"row:Z f", "row:ILCE-7RM5", "searching"}));
  // findChild gives the first match, which is the label in the row of the Z f, hence Bluetooth.
  EXPECT_EQ(sheet->foundList()->findChild<QLabel*>("foundCameraLink")->text(), "Bluetooth");
  snapshot("searching");

  // Found again by the Bluetooth sweep's end, the same body keeps its first place.
  usbDone.complete({});
  bleDone.complete({ble("Z f", "NI:02"), ble("Z 8", "NI:03")});
  ASSERT_TRUE(runLoopUntil([&] { return !sheet->state().searching; }));
  // The Bluetooth report replaces the earlier one as a group: Z 8 arrives after ILCE-7RM5 yet is
  // listed before it, and Z f appears once.
  EXPECT_EQ(namesOf(sheet->state().found), (std::vector<std::string>{"Z f", "Z 8", "ILCE-7RM5"}));
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"row:Z f", "row:Z 8", "row:ILCE-7RM5"}));
  EXPECT_TRUE(sheet->searchButton()->isEnabled());
  EXPECT_TRUE(sheet->addByAddressButton()->isEnabled());
  snapshot("results");
}

TEST_F(CameraFinderSheetTest, TheEmptyLineAppearsOnlyOnceTheSearchEndedAndSaysWhetherTheDeviceCanConnect) {
  const struct {
    const char* name;
    std::function<QCoro::Task<bool>()> probe;
    const char* line;
  } cases[] = {
      {"no probe", {}, "No cameras found."},
      {"supported", []() -> QCoro::Task<bool> { co_return true; }, "No cameras found."},
      {"unsupported", []() -> QCoro::Task<bool> { co_return false; },
       "Connecting to a camera isn't supported on this device."},
      {"failing probe",
       []() -> QCoro::Task<bool> {
         // The co_return after the throw is what makes this lambda a coroutine, so the exception
         // reaches whoever awaits the task instead of escaping from the call itself.
         throw std::runtime_error("no answer");
         co_return false;
       },
       "No cameras found."},
  };
  for (const auto& c : cases) {
    usbDone = {};
    wifiDone = {};
    bleDone = {};
    CameraFinderServices services = held();
    services.platformSupported = c.probe;
    open(std::move(services));
    // Only the saved camera is found: it is left out.
    wifiDone.complete({wifi("ILCE-7M4", "192.168.1.20")});
    usbDone.complete({});
    ASSERT_TRUE(runLoopUntil([&] { return sheet->state().found.empty() && shownLines().size() == 1; })) << c.name;
    // Two of three sweeps have ended with nothing to show, but the empty line must wait for the
    // Bluetooth one.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"searching"})) << c.name;
    bleDone.complete({});
    ASSERT_TRUE(runLoopUntil([&] { return !sheet->state().searching; })) << c.name;
    // No probe and a failing probe give the same line as a supported device; the other text needs
    // a definite false.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{std::string("empty:") + c.line})) << c.name;
    if (std::string(c.name) == "unsupported") snapshot("unsupported");
    if (std::string(c.name) == "no probe") snapshot("none_found");
    delete sheet;
    sheet = nullptr;
  }
}

TEST_F(CameraFinderSheetTest, SearchAndAddByIpWaitForTheSearchThenSearchAgainOrTakeTheCheckedCamera) {
  open(held({ble("Z f", "NI:02")}));
  ASSERT_TRUE(runLoopUntil([&] { return sweepsStarted == 2; }));
  // click() on a disabled button does nothing. The direct search() call below goes past the button
  // and so checks that the sheet itself refuses a second search while one runs.
  sheet->searchButton()->click();
  sheet->addByAddressButton()->click();
  sheet->search();
  // Gives a wrongly started sweep or form the chance to run and be counted before the checks.
  platform::drainMicrotasks();
  EXPECT_EQ(sweepsStarted, 2);
  EXPECT_EQ(formsOpened, 0);
  finish({}, {}, {ble("Z f", "NI:02")});

  // A new search starts from an empty list.
  usbDone = {};
  wifiDone = {};
  bleDone = {};
  QTest::mouseClick(sheet->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return sweepsStarted == 4; }));
  EXPECT_TRUE(sheet->state().searching);
  // Z f is here because the new Bluetooth sweep reports bleFirst again at once. Its final empty
  // report then takes it away, which leaves just the Wi-Fi camera after finish().
  EXPECT_EQ(namesOf(sheet->state().found), (std::vector<std::string>{"Z f"}));
  finish({}, {wifi("ILCE-7RM5", "192.168.1.30")}, {});
  EXPECT_EQ(namesOf(sheet->state().found), (std::vector<std::string>{"ILCE-7RM5"}));

  // The address form dismissed chooses nothing; a checked camera is chosen at once.
  QTest::mouseClick(sheet->addByAddressButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return formsOpened == 1; }));
  EXPECT_TRUE(chosen.empty());
  formAnswer = wifi("ILCE-7C", "10.0.0.7");
  QTest::mouseClick(sheet->addByAddressButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, (std::vector<std::string>{"ILCE-7C"}));
}

TEST_F(CameraFinderSheetTest, WithoutAnAddressFormAddByIpStaysOff) {
  CameraFinderServices services = held();
  services.addByAddress = {};
  open(std::move(services));
  finish({}, {}, {});
  EXPECT_TRUE(sheet->searchButton()->isEnabled());
  // The search has ended, as the enabled search button shows, so it is the missing form that keeps
  // this one off.
  EXPECT_FALSE(sheet->addByAddressButton()->isEnabled());
}

TEST_F(CameraFinderSheetTest, ClosingDuringTheSearchStopsTheScanAndLaterResultsChangeNothing) {
  open(held());
  // Waits until the sweeps are suspended on their completers; closing before that would not test a
  // search under way.
  ASSERT_TRUE(runLoopUntil([&] { return sweepsStarted == 2; }));
  delete sheet;
  sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] { return scansStopped == 1; }));
  // Under the sanitizer, a result applied to the closed sheet would be caught here.
  usbDone.complete({wifi("ILCE-7RM5", "192.168.1.30")});
  wifiDone.complete({});
  bleDone.complete({ble("Z f", "NI:02")});
  platform::drainMicrotasks();
  // The late results must not bring about a second stop either.
  EXPECT_EQ(scansStopped, 1);

  // A failing stop is only logged.
  CameraFinderServices failing = held();
  failing.stopScan = []() -> QCoro::Task<> {
    throw std::runtime_error("adapter gone");
    co_return;
  };
  usbDone = {};
  wifiDone = {};
  bleDone = {};
  open(std::move(failing));
  finish({}, {}, {});
  delete sheet;
  sheet = nullptr;
  platform::drainMicrotasks();
}

TEST_F(CameraFinderSheetTest, AFoundRowOpensItsSetupGuideAndATapChoosesIt) {
  open(held());
  finish({}, {wifi("ILCE-7RM5", "192.168.1.30")}, {});
  auto* row = firstOf<FoundCameraRow>(sheet->foundList());
  ASSERT_NE(row, nullptr);
  // The link label of a Wi-Fi row also carries the host, unlike the plain Bluetooth text.
  EXPECT_EQ(row->findChild<QLabel*>("foundCameraLink")->text(), "Wi-Fi AP · 192.168.1.30");
  auto* guide = row->findChild<QToolButton*>("foundCameraGuide");
  EXPECT_EQ(guide->toolTip(), "Camera connection setup");
  QTest::mouseClick(guide, Qt::LeftButton);
  EXPECT_EQ(guides, (std::vector<std::string>{"ILCE-7RM5"}));
  // The press on the guide button must not pass through to the row beneath it, which would choose
  // the camera.
  EXPECT_TRUE(chosen.empty());
  // The point is near the left edge at half height; without it the click would land in the row's
  // centre.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
  EXPECT_EQ(chosen, (std::vector<std::string>{"ILCE-7RM5"}));
}

TEST_F(CameraFinderSheetTest, AsASheetItAnswersTheChosenCameraOrNoneWhenDismissed) {
  for (const bool choose : {true, false}) {
    usbDone = {};
    wifiDone = {};
    bleDone = {};
    // The outer optional tells whether the awaiting coroutine has finished, the inner one holds
    // the sheet's answer. Dismissal is therefore a set outer value with an empty inner one.
    std::optional<std::optional<DiscoveredCamera>> answer;
    // The lambda captures nothing and takes parameters instead, because they are kept in the
    // coroutine frame while the lambda object is gone after this statement.
    platform::runDetached([](const QWidget* context, CameraFinderServices services,
                             std::optional<std::optional<DiscoveredCamera>>* answer) -> QCoro::Task<> {
      *answer = co_await showCameraFinderSheet(context, std::move(services));
    }(home, held(), &answer));
    // The search's progress circle turns until the sweeps end: the sheet's opening is stepped.
    for (int step = 0; step < 40; ++step) clock.advance(std::chrono::milliseconds(25));
    platform::drainMicrotasks();
    auto* shown = firstOf<CameraFinderSheet>(window.get());
    ASSERT_NE(shown, nullptr);
    usbDone.complete({});
    wifiDone.complete({wifi("ILCE-7RM5", "192.168.1.30")});
    bleDone.complete({});
    ASSERT_TRUE(runLoopUntil([&] { return !shown->state().searching; }));
    if (choose) {
      auto* row = firstOf<FoundCameraRow>(shown->foundList());
      QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    } else {
      platform::ui::Route::of(shown)->navigator()->pop();
    }
    settle();
    ASSERT_TRUE(runLoopUntil([&] { return answer.has_value(); })) << choose;
    EXPECT_EQ(answer->has_value(), choose);
    if (choose) EXPECT_EQ((*answer)->name, "ILCE-7RM5");
    // The old sheet has to be gone before the next round, or firstOf could find it in place of the
    // new one.
    ASSERT_TRUE(runLoopUntil([&] { return firstOf<CameraFinderSheet>(window.get()) == nullptr; }));
  }
  // One stop for each of the two sheets, whether a camera was chosen or the route was popped, even
  // though both searches had already ended.
  EXPECT_EQ(scansStopped, 2);
}

TEST_F(CameraFinderSheetTest, FindsTheSimulatedWifiCameraAndTheBluetoothCameras) {
  orvane::testing::devices::PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("sony", "ILCE-7RM5")) << camera.startError();
  const std::uint16_t port = camera.port();
  orvane::testing::devices::SimulatedBleCentral central;
  central.add(std::make_shared<orvane::testing::devices::SimulatedBlePeripheral>("NI:03", "Z 8"));
  SonyIdentifyClock identified;
  WifiCameraSweepSettings wifiSettings;
  // Asks one address, the loopback one, at the simulator's port, so the sweep doesn't depend on
  // the network the test runs in.
  wifiSettings.answeringAddresses = [port]() -> QCoro::Task<std::vector<std::string>> {
    const std::vector<QString> answering = co_await probeHostsInGroups(
        {QStringLiteral("127.0.0.1")}, [port](QString host) { return probePtpIpPort(std::move(host), port); });
    std::vector<std::string> addresses;
    for (const QString& host : answering) addresses.push_back(host.toStdString());
    co_return addresses;
  };
  wifiSettings.identify.ptpIpPort = port;
  wifiSettings.identify.identified = &identified;
  // Pauses during identification return at once, so they cost the test no time.
  wifiSettings.identify.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
  // stopScan stays the counter from held(). It doesn't use central, a local that no longer exists
  // when TearDown deletes the sheet.
  CameraFinderServices services = held();
  services.sweeps = {.usb = []() -> QCoro::Task<Cameras> { co_return Cameras{}; },
                     .wifi = [wifiSettings] { return wifiSweep(wifiSettings); },
                     .ble =
                         [&central](BleSweepReport report) {
                           return bleSweep(std::move(report),
                                           {.central = &central, .scanTime = std::chrono::milliseconds(50)});
                         }};
  open(std::move(services));
  // A separate camera process and real sockets take part here, hence the longer limit.
  ASSERT_TRUE(runLoopUntil([&] { return !sheet->state().searching; }, std::chrono::seconds(30)));
  std::vector<std::string> names = namesOf(sheet->state().found);
  // Sorted so that the check is about which cameras were found and not about their order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ILCE-7RM5", "Z 8"}));
}

}  // namespace
}  // namespace orvane::camera
