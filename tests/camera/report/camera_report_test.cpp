/*
 * Builds camera reports from controlled sources and compares the text down to spacing and order,
 * then drives the button that hands a report to a sender. The text tests fill a
 * CameraReportSources with raw pointers to a fake driver, a wire log on a manual clock and
 * sometimes an exposure log, so these must outlive the build. Building also writes to the wire
 * log: it sets the brand by which operation codes are named. The sending tests swap the shared
 * cameraReportPort for a recorder and follow the button's state from sending to sent or failed.
 */
#include "camera/report/camera_report.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/report/camera_report_button_state.h"
#include "camera/report/capability_sweep_slot.h"
#include "camera/report/core/auto_exposure_log.h"
#include "camera/report/ports.h"
#include "platform/core/async.h"
#include "../ptp/ptp_ip_test_peer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using platform::services::ReportIdentity;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The fraction is 123456 microseconds, not a whole number of milliseconds, so the report and the
// file name must print six digits. An instant of whole milliseconds prints three, as the file name
// test shows.
const base::DateTime kNow = base::DateTime::fromMicrosecondsSinceEpoch(1740852245123456, /*isUtc=*/true);

// A driver whose every report value is known.
class ReportedDriver final : public CameraDriver,
                             public CameraShutter,
                             public CameraExposureControl,
                             public CameraBrackets,
                             public CameraPtpAccess,
                             public CameraHostImages {
 public:
  explicit ReportedDriver(CameraBrand brand = CameraBrand::sony) : brand_(brand) {}
  CameraBrand brand() const override { return brand_; }
  std::string cameraName() const override { return name; }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return true; }
  QCoro::Task<CameraStatus> readStatus() override { co_return latestStatus(); }
  std::optional<bool> acceptingCommands() const override { return accepting; }
  // One object implements all these interfaces, so the accessors return this and there is no
  // second lifetime to manage.
  CameraShutter* shutter() override { return this; }
  CameraExposureControl* exposureControl() override { return this; }
  CameraBrackets* brackets() override { return this; }
  CameraPtpAccess* ptpAccess() override { return this; }
  CameraHostImages* hostImages() override { return this; }
  // The report reads; it never presses or sets.
  QCoro::Task<> pressShutter(bool, bool) override { return refused("pressShutter"); }
  QCoro::Task<> setIso(std::int64_t) override { return refused("setIso"); }
  QCoro::Task<> setShutterSpeed(std::int64_t) override { return refused("setShutterSpeed"); }
  QCoro::Task<> setAperture(std::int64_t) override { return refused("setAperture"); }
  bool exposureWritable() const override { return true; }
  std::optional<std::int64_t> driveMode() const override { return drive; }
  bool driveModeSettable() const override { return true; }
  std::optional<double> ownBracketStepEv() const override { return bracketStep; }
  bool ownBracketWritable() const override { return false; }
  bool autofocusBlocking() const override { return true; }
  std::optional<std::int64_t> captureCount() const override { return captures; }
  bool eventsNeedPolling() const override { return false; }
  bool queuesStillsToHost() const override { return true; }
  std::int64_t pendingHostImages() const override { return 2; }
  std::map<std::uint32_t, std::int64_t> propertyValues() const override { return values; }
  std::map<std::uint32_t, std::string> propertyAccess() const override { return access; }
  std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const override { return choices; }
  std::map<std::uint32_t, std::string> stringProperties() const override { return texts; }
  std::shared_ptr<PtpTransport> ptpTransport() const override { return transport; }
  // buildCameraReport returns a plain string and cannot await readStatus, so a test publishes its
  // status here before building. Without this call shutter, aperture, ISO and battery read null,
  // as in AbsentValuesReadNull.
  void show(const CameraStatus& status) { publishStatus(status); }
  // The name is taken by value so that it lives in the coroutine frame, and the co_return is what
  // makes this function a coroutine at all.
  QCoro::Task<> refused(std::string operation) const {
    refuseUnsupported(operation);
    co_return;
  }

  std::string name = "ILCE-7M4";
  // An empty optional differs from false or zero: it prints as null. Tests overwrite these public
  // fields before they build the report, and reset() is how they get the null forms.
  std::optional<bool> accepting = true;
  std::optional<std::int64_t> drive = 0x1;
  std::optional<double> bracketStep = 0.3;
  std::optional<std::int64_t> captures = 17;
  std::map<std::uint32_t, std::int64_t> values;
  std::map<std::uint32_t, std::string> access;
  std::map<std::uint32_t, std::vector<std::int64_t>> choices;
  std::map<std::uint32_t, std::string> texts;
  // Left null, the report has no wifiEndpoint line; a PTP/IP transport adds one with host and
  // port.
  std::shared_ptr<PtpTransport> transport;

 private:
  CameraBrand brand_;
};

// A wire log whose clock the test moves.
struct ManualWireLog {
  // Declared before the log, whose clock reads it through the captured this. That capture also
  // means the struct must stay where it was built: in a copy or a moved object the log would still
  // read the old object's time.
  std::chrono::microseconds now{1'000'000'000'000};
  PtpWireLog log{[this] { return now; }};
  // The offset counts from the fixed start, not from the previous entry, so calls must be given
  // rising values. The report in turn counts from the first entry: entries at 5 and 9 ms print as
  // +0ms and +4ms.
  void at(int ms, std::string_view direction, std::string_view text) {
    now = std::chrono::microseconds(1'000'000'000'000) + std::chrono::milliseconds(ms);
    log.log(direction, text);
  }
};

// Packs a fraction into the shutter value: the upper 16 bits are the numerator and the lower 16
// the denominator. 0x100FA is 1 over 250, printed as 0.004, and the choice 0x100C8 is 1 over 200,
// printed as 0.00500. Aperture is in hundredths, so 560 prints as 5.60. The three writable flags
// differ on purpose: true reads yes, false reads CAMERA and an empty value reads a question mark.
CameraStatus sonyStatus() {
  CameraStatus status;
  status.shutter = 0x100FA;  // 1/250 s
  status.aperture = 800;       // f/8
  status.iso = 400;
  status.batteryLevel = 87;
  status.exposureProgram = 0x10001;  // M
  status.focusMode = 0x8001;         // AF-S
  status.writable = CameraStatusWritable{.aperture = false, .iso = std::nullopt, .shutter = true};
  status.shutterChoices = {0x100FA, 0x100C8};
  status.apertureChoices = {400, 560, 800};
  status.isoChoices = {100, 400};
  return status;
}

// Pins the whole text at once, so a new, moved or respaced line in the report fails here first.
// The sources are chosen so that the optional sections appear and several of them also show an
// unknown code or an empty value.
TEST(CameraReport, EveryLineOfAConnectedCamera) {
  ReportedDriver driver;
  driver.show(sonyStatus());
  driver.values = {{0xD0DF, 2}, {0xD0DB, 2}, {0x5007, 800}, {0x500D, 4}};
  driver.access = {{0x5007, "rw"}, {0xD001, "ro"}};
  // Nine choices exceed what one line shows in full: the property line gives the count, the first
  // four and the last two. The empty list of 0x500D leaves out the accepts part entirely instead
  // of printing a zero count.
  driver.choices = {{0x5007, {280, 400, 560, 800, 1100, 1600, 2200, 3200, 4500}}, {0x500D, {}}};
  driver.texts = {{0xD001, "ILCE-7M4"}};
  CapabilitySweep sweep{.cameraLabel = "ILCE-7M4", .codesAsked = 3, .elapsed = std::chrono::milliseconds(412)};
  sweep.entries[0x5001] = SweepEntry{.dataType = 0x0002, .writable = true, .currentValue = 3,
                                     .acceptedValues = {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  // The two entries without a data type both count as refused in the summary, whether they carry a
  // refusal code or nothing at all: 3 asked, 1 described, 2 refused. They are stored as 0x5003
  // then 0x5002 but printed in ascending order of code.
  sweep.entries[0x5003] = SweepEntry{.refusalCode = 0x200A};
  sweep.entries[0x5002] = SweepEntry{};
  attachCapabilitySweep(driver, sweep);

  ManualWireLog wire;
  // One answer of each class. 0x2001 is success and is listed under neither heading, 0x2019 counts
  // as a failure, and 0x2013 to GetStorageIDs goes under the routine heading, so it does not raise
  // the failure count. The request at 0 ms has no answer code and is not counted either.
  wire.at(0, "tx", "op 0x1001 txid 1 params ");
  wire.at(12, "rx", "op 0x1001 txid 1 -> 0x2001");
  wire.at(40, "rx", "op 0x9207 txid 2 -> 0x2019");
  wire.at(90, "rx", "op 0x1004 txid 3 -> 0x2013");
  AutoExposureLog autoExposure;
  autoExposure.add("transit", "ev +0.3", kNow);
  PtpDeviceInfo info;
  info.manufacturer = "Sony Corporation";
  info.model = "ILCE-7M4";
  info.deviceVersion = "2.01";
  info.standardVersion = 100;
  info.vendorExtensionId = 0x11;
  // The last operation and the last event have no name. An unnamed operation prints as its bare
  // code, while an unnamed event prints with the word unknown before it.
  info.operations = {0x1001, 0x9207, 0x9999};
  info.events = {0x4002, 0xC203, 0xC2FF};
  info.deviceProperties = {0x5007, 0xD0DF};
  const CameraReportSources sources{.driver = &driver,
                                    .link = CameraLink::usb,
                                    .useCameraBracket = true,
                                    .deviceInfo = info,
                                    .wireLog = &wire.log,
                                    .autoExposure = &autoExposure};
  const ReportIdentity identity{"u1", "ada", "desk-3", "Debian 12", "2.4.1 (311)", "ada@example.org"};
  const std::string report = buildCameraReport(identity, "Linux", sources, kNow);
  EXPECT_EQ(report,
            "Orvane camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123456Z\n"
            "user: ada <ada@example.org>\n"
            "device: desk-3  os: Debian 12\n"
            "app: 2.4.1 (311)\n"
            "camera: ILCE-7M4  brand: sony\n"
            "link: CameraLink.usb\n"
            "exposureWritable: true  acceptingCommands: true  driveMode: 0x1  driveModeSettable: true\n"
            "useCameraBracket: true  ownBracketStepEv: 0.3  ownBracketWritable: false\n"
            "autofocusBlocking: true\n"
            "captureCount: 17  eventsNeedPolling: false  queuesStillsToHost: true  pendingHostImages: 2\n"
            "shutter: 0x100fa (0.004)\n"
            "aperture: 0x320 (8.0)\n"
            "iso: 0x190 (400)\n"
            "battery: 87\n"
            "exposureMode: M (0x10001)  focusMode: AF-S (0x8001)\n"
            "photographerSets: shutter yes aperture CAMERA iso ?\n"
            "choices: shutter 2 aperture 3 iso 2\n"
            "shutterChoices: 0x100fa 0x100c8\n"
            "shutterSeconds: 0.00400 0.00500\n"
            "apertureChoices: 0x190 0x230 0x320\n"
            "apertureF: 4 5.60 8\n"
            "isoChoices: 0x64 0x190\n"
            "--- failures (1 kinds) ---\n"
            "    1x  SetControlDeviceB (0x9207) -> DeviceBusy (0x2019)  first +40ms  last +40ms\n"
            "--- routine, not failures (1 kinds) ---\n"
            "    1x  GetStorageIDs (0x1004) -> StoreNotAvailable (0x2013)  first +90ms  last +90ms\n"
            "--- device info ---\n"
            "Sony Corporation / ILCE-7M4 / 2.01  standard 100 vendor 0x11\n"
            "operations (3): GetDeviceInfo(0x1001) SetControlDeviceB(0x9207) 0x9999\n"
            "events (3): ObjectAdded(0x4002) Sony_DevicePropChanged(0xc203) unknown 0xc2ff\n"
            "properties (2): 0x5007 0xd0df\n"
            "shutterType: mechanical (0xD0DF=2)  silent: on\n"
            "cameraBracket: 0.3 EV per step\n"
            "--- capability sweep (3 properties) ---\n"
            "1 described, 1 settable, 2 refused, of 3 asked in 412ms\n"
            "0x5001 = 3  type 0x2  rw  accepts[9]: 1 2 3 4 & 8 9\n"
            "0x5002  undecodable descriptor\n"
            "0x5003  DevicePropNotSupported\n"
            "--- 4 device properties ---\n"
            "0x5007 = 800  access rw  accepts[9]: 280 400 560 800 … 3200 4500\n"
            "0x500d = 4\n"
            "0xd0db = 2\n"
            "0xd0df = 2\n"
            "--- 1 string properties ---\n"
            "0xd001 = \"ILCE-7M4\"  access ro\n"
            "\n"
            "autoExposure (1 lines, oldest first):\n"
            "  [OrvaneAE][2025-03-01T18:04:05.123456Z][transit] ev +0.3\n"
            "\n"
            "--- 4 wire entries ---\n"
            "+      0ms tx   op 0x1001 txid 1 params \n"
            "+     12ms rx   op 0x1001 txid 1 -> 0x2001\n"
            "+     40ms rx   op 0x9207 txid 2 -> 0x2019\n"
            "+     90ms rx   op 0x1004 txid 3 -> 0x2013\n");
  // Naming is a side effect of the build. It matters because one code can mean different things:
  // 0x9207 reads SetControlDeviceB here, but InitiateCaptureRecInMedia when the log is named by
  // Nikon in AFailedAttemptNamesTheLogByItsBrand.
  EXPECT_EQ(wire.log.namingBrand(), CameraBrand::sony) << "the report names the log's operations by the camera";
}

// With neither a driver nor an attempt the report still has its header, failure summary and wire
// entries. The exposure log is filled on purpose, to show that its section depends on a camera and
// not just on having lines.
TEST(CameraReport, NoCameraAndNoAttempt) {
  ManualWireLog wire;
  wire.at(0, "note", "BLE lookup");
  AutoExposureLog autoExposure;
  autoExposure.add("transit", "ev +0.3", kNow);
  const CameraReportSources sources{.wireLog = &wire.log, .autoExposure = &autoExposure};
  EXPECT_EQ(buildCameraReport(std::nullopt, "Linux", sources, kNow),
            "Orvane camera report\n"
            "platform: Linux\n"
            "when: 2025-03-01T18:04:05.123456Z\n"
            "camera: none connected\n"
            "--- failures (0 kinds) ---\n"
            "none — every transaction answered OK\n"
            "\n"
            "--- 1 wire entries ---\n"
            "+      0ms note BLE lookup\n")
      << "no automatic-exposure section without a camera";
  // There is no brand to take from a driver or an attempt, so the build leaves the log unnamed.
  EXPECT_EQ(wire.log.namingBrand(), std::nullopt);
}

TEST(CameraReport, TheManagerGivesTheActiveCameraAndItsLink) {
  CameraConnectionManager manager;
  EXPECT_EQ(cameraReportSourcesOf(manager).driver, nullptr);
  EXPECT_EQ(cameraReportSourcesOf(manager).link, std::nullopt);
  auto driver = std::make_shared<ReportedDriver>(CameraBrand::canon);
  driver->name = "EOS R6";
  // The manager takes a factory, not a driver; the lambda hands back the shared driver that the
  // test keeps, so its address can be compared with sources.driver.
  runTask(manager.connectWithDriver([driver] { return driver; }, CameraLink::wifi));
  ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
  CameraReportSources sources = cameraReportSourcesOf(manager);
  EXPECT_EQ(sources.driver, driver.get());
  EXPECT_EQ(sources.link, CameraLink::wifi);
  EXPECT_EQ(sources.wireLog, &PtpWireLog::instance());
  EXPECT_EQ(sources.autoExposure, &AutoExposureLog::instance());
  // Swaps the process-wide log for a local one before building, because the build would otherwise
  // set the naming brand of the shared log and carry over into other tests.
  ManualWireLog wire;
  sources.wireLog = &wire.log;
  EXPECT_NE(buildCameraReport(std::nullopt, "Linux", sources, kNow)
                .find("\ncamera: EOS R6  brand: canon\nlink: CameraLink.wifi\n"),
            std::string::npos);
  manager.setLinkState(CameraLinkState::connecting);
  EXPECT_EQ(cameraReportSourcesOf(manager).link, std::nullopt) << "the link is named only while connected";
  runTask(manager.disconnectCameraSession());
}

// Uses a real PTP/IP connection to a local peer, since the endpoint is read from the transport.
// The port is the one the peer reports, so the expected text is put together at run time. The
// search string also fixes the line's place, between the pendingHostImages line and the shutter
// line.
TEST(CameraReport, APtpIpLinkNamesItsEndpoint) {
  testing::PtpIpTestPeer peer;
  PtpIpConnectOptions options;
  options.host = "127.0.0.1";
  options.port = peer.port();
  options.friendlyName = "Desk";
  ReportedDriver driver;
  driver.transport = runTask(PtpIpTransport::connect(options));
  ManualWireLog wire;
  const std::string report = buildCameraReport(std::nullopt, "Linux", {.driver = &driver, .wireLog = &wire.log}, kNow);
  EXPECT_NE(report.find("  pendingHostImages: 2\nwifiEndpoint: 127.0.0.1:" + std::to_string(peer.port()) +
                        "\nshutter: "),
            std::string::npos)
      << report;
  runTask(driver.transport->close());
}

// Without a driver, the brand of the failed attempt names the wire log, so the codes stay readable
// when no connection came about. The attempt's lines stand before the camera line, which still
// says that none is connected.
TEST(CameraReport, AFailedAttemptNamesTheLogByItsBrand) {
  ManualWireLog wire;
  wire.at(5, "rx", "op 0x9207 txid 4 -> 0x2002");
  // The operation 0x9999 has no name, so its code appears twice, once in the place of the name.
  // The answer code is looked up separately and does have one.
  wire.at(9, "rx", "op 0x9999 txid 5 -> 0xa102");
  const CameraReportSources sources{.wireLog = &wire.log};
  const CameraConnectionAttempt attempt{.cameraLabel = "Z 6II",
                                        .brand = CameraBrand::nikon,
                                        .linkLabel = "Wi-Fi AP · 192.168.1.7",
                                        .endpoint = "192.168.1.7",
                                        .error = "connect timed out"};
  const std::string report = buildCameraReport(std::nullopt, "Linux", sources, kNow, attempt);
  EXPECT_NE(report.find("\nconnectionAttempt: Z 6II  brand: nikon  link: Wi-Fi AP · 192.168.1.7  endpoint: "
                        "192.168.1.7\nconnectionError: connect timed out\ncamera: none connected\n"
                        "--- failures (2 kinds) ---\n"
                        "    1x  InitiateCaptureRecInMedia (0x9207) -> GeneralError (0x2002)  first +0ms  last +0ms\n"
                        "    1x  0x9999 (0x9999) -> CanonEvfNotReady (0xa102)  first +4ms  last +4ms\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(wire.log.namingBrand(), CameraBrand::nikon);
  // No endpoint is given, and the newline straight after Bluetooth in the expected text proves
  // that the endpoint part is dropped instead of left blank.
  const CameraConnectionAttempt bluetooth{.cameraLabel = "EOS R6", .brand = CameraBrand::canon,
                                          .linkLabel = "Bluetooth", .error = "camera not found over BLE"};
  EXPECT_NE(buildCameraReport(std::nullopt, "Linux", sources, kNow, bluetooth)
                .find("\nconnectionAttempt: EOS R6  brand: canon  link: Bluetooth\n"),
            std::string::npos);
}

// Separates two kinds of absence. Lines of the fixed part stay and read null, a question mark or
// an empty list, while optional sections such as device info, sweep and string properties vanish
// with their headings.
TEST(CameraReport, AbsentValuesReadNull) {
  ReportedDriver driver(CameraBrand::canon);
  driver.name = "EOS R5";
  driver.accepting.reset();
  driver.drive.reset();
  driver.bracketStep.reset();
  driver.captures.reset();
  driver.values = {{0xD21A, 3}};
  ManualWireLog wire;
  const CameraReportSources sources{.driver = &driver, .wireLog = &wire.log};
  const std::string report = buildCameraReport(std::nullopt, "Linux", sources, kNow);
  // Each piece is searched for on its own, and the newline at its start ties it to the beginning
  // of a line. The list lines keep the space after their colon even when there is nothing to list.
  const char* lines[] = {
      "\ncamera: EOS R5  brand: canon\nlink: null\n",
      "\nexposureWritable: true  acceptingCommands: null  driveMode: null  driveModeSettable: true\n",
      "\nuseCameraBracket: false  ownBracketStepEv: null  ownBracketWritable: false\n",
      "\ncaptureCount: null  eventsNeedPolling: false",
      "\nshutter: null\naperture: null\niso: null\nbattery: null\n",
      "\nexposureMode: null  focusMode: null\nphotographerSets: shutter ? aperture ? iso ?\n",
      "\nchoices: shutter 0 aperture 0 iso 0\nshutterChoices: \nshutterSeconds: \napertureChoices: \napertureF: \n"
      "isoChoices: \n--- failures (0 kinds) ---\nnone — every transaction answered OK\n"
      "shutterType: code 0xD21A=3 (unmapped)\ncameraBracket: off\n--- 1 device properties ---\n0xd21a = 3\n\n",
  };
  for (const char* line : lines) EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
  EXPECT_EQ(report.find("device info"), std::string::npos);
  EXPECT_EQ(report.find("capability sweep"), std::string::npos);
  EXPECT_EQ(report.find("string properties"), std::string::npos);
  EXPECT_EQ(report.find("wifiEndpoint"), std::string::npos);
  EXPECT_EQ(report.find("autoExposure"), std::string::npos) << "the process log is empty";
}

// The brand decides which property is read, not the presence of a code: Canon ignores 0xD0DF, and
// Nikon gives no text even when both codes are there. For Sony, 0xD0DB adds the silent part with 2
// as on and 1 as off; any other value, such as 3, adds nothing, and without 0xD0DF there is no
// text at all. An empty text here stands for no line in the report.
TEST(CameraReport, ShutterTypeOfEachBrand) {
  struct Case {
    CameraBrand brand;
    std::map<std::uint32_t, std::int64_t> values;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {CameraBrand::sony, {{0xD0DF, 1}}, "auto (0xD0DF=1)"},
      {CameraBrand::sony, {{0xD0DF, 2}, {0xD0DB, 2}}, "mechanical (0xD0DF=2)  silent: on"},
      {CameraBrand::sony, {{0xD0DF, 3}, {0xD0DB, 1}}, "electronic (0xD0DF=3)  silent: off"},
      {CameraBrand::sony, {{0xD0DF, 7}, {0xD0DB, 3}}, "unknown (0xD0DF=7)"},
      {CameraBrand::sony, {{0xD0DF, 0}}, "unknown (0xD0DF=0)"},
      {CameraBrand::sony, {{0xD0DB, 2}}, std::nullopt},
      {CameraBrand::canon, {{0xD21A, 0}}, "code 0xD21A=0 (unmapped)"},
      {CameraBrand::canon, {{0xD0DF, 2}}, std::nullopt},
      {CameraBrand::nikon, {{0xD0DF, 2}, {0xD21A, 1}}, std::nullopt},
      {CameraBrand::fuji, {{0xD0DF, 2}}, std::nullopt},
  };
  for (const Case& c : cases) {
    ReportedDriver driver(c.brand);
    driver.values = c.values;
    EXPECT_EQ(shutterTypeText(driver), c.text) << cameraBrandMemberName(c.brand);
  }
}

// The last argument chooses the table, focus modes when true and exposure modes when false, so
// Canon's value 3 reads MF or M. A value without a name uses its own hex code as the name, which
// is why Fuji's 9 prints as 0x9 twice.
TEST(CameraReport, ModeValues) {
  EXPECT_EQ(formatModeValue(CameraBrand::canon, std::nullopt, false), "null");
  EXPECT_EQ(formatModeValue(CameraBrand::canon, 3, false), "M (0x3)");
  EXPECT_EQ(formatModeValue(CameraBrand::canon, 3, true), "MF (0x3)");
  EXPECT_EQ(formatModeValue(CameraBrand::nikon, 2, true), "AF (0x2)");
  EXPECT_EQ(formatModeValue(CameraBrand::sony, 0x8013, true), "AF-F (0x8013)");
  EXPECT_EQ(formatModeValue(CameraBrand::fuji, 9, false), "0x9 (0x9)");
}

TEST(CameraReport, ASweepGoesWithItsDriverAndANewerOneReplacesIt) {
  auto driver = std::make_unique<ReportedDriver>();
  EXPECT_FALSE(capabilitySweepOf(*driver));
  attachCapabilitySweep(*driver, CapabilitySweep{.cameraLabel = "first"});
  attachCapabilitySweep(*driver, CapabilitySweep{.cameraLabel = "second"});
  ASSERT_TRUE(capabilitySweepOf(*driver));
  EXPECT_EQ(capabilitySweepOf(*driver)->cameraLabel, "second");
  ReportedDriver other;
  EXPECT_FALSE(capabilitySweepOf(other)) << "each driver has its own slot";
  // The next driver is allocated right after this one is freed and may get the same address. Slots
  // looked up by bare address would then hand it the old sweep, so a sweep has to go when its
  // driver goes.
  driver.reset();
  auto next = std::make_unique<ReportedDriver>();
  EXPECT_FALSE(capabilitySweepOf(*next)) << "a new driver never sees a gone driver's sweep";
}

// These lower-case names go into the report text. The sender gets the maker names instead, which
// MakerNames checks.
TEST(CameraReport, AConnectedCameraIsNamedWithItsBrand) {
  const std::pair<CameraBrand, const char*> brands[] = {
      {CameraBrand::sony, "sony"},           {CameraBrand::nikon, "nikon"}, {CameraBrand::canon, "canon"},
      {CameraBrand::fuji, "fuji"},           {CameraBrand::panasonic, "panasonic"},
      {CameraBrand::olympus, "olympus"},
  };
  for (const auto& [brand, name] : brands) EXPECT_EQ(cameraBrandMemberName(brand), name);
}

TEST(CameraReport, HeaderIdentityLines) {
  ManualWireLog wire;
  const CameraReportSources sources{.wireLog = &wire.log};
  // Cuts the report just before its camera line, which leaves the header alone. This relies on
  // sources without a driver and on no attempt being passed, because an attempt's lines would come
  // before the cut.
  const auto header = [&](const std::optional<ReportIdentity>& identity) {
    const std::string report = buildCameraReport(identity, "Linux", sources, kNow);
    return report.substr(0, report.find("camera: none connected"));
  };
  const std::string top = "Orvane camera report\nplatform: Linux\nwhen: 2025-03-01T18:04:05.123456Z\n";
  EXPECT_EQ(header(std::nullopt), top);
  // The second field is the user name and wins over the first, so u1 does not appear. When the
  // name is empty the first field takes its place, as the unresolved case below shows.
  EXPECT_EQ(header(ReportIdentity{"u1", "ada", "device-7", "Debian GNU/Linux 12", "2.4.1 (311)", ""}),
            top + "user: ada\ndevice: device-7  os: Debian GNU/Linux 12\napp: 2.4.1 (311)\n");
  EXPECT_EQ(header(ReportIdentity{"unresolved (no account service)", "", "", "", "", ""}),
            top + "user: unresolved (no account service)\n");
  // One filled half is enough to print the device line. The operating system brings its own two
  // leading spaces, so an empty device name gives three spaces after the colon. User and app lines
  // are dropped when their fields are empty.
  EXPECT_EQ(header(ReportIdentity{"", "", "", "macOS 14", "", ""}), top + "device:   os: macOS 14\n");
  EXPECT_EQ(header(ReportIdentity{"", "", "", "", "", "ada@example.org"}), top + "user:  <ada@example.org>\n")
      << "an empty user name is followed directly by the e-mail";
  EXPECT_EQ(header(ReportIdentity{"", "", "device-7", "", "", ""}), top + "device: device-7\n");
}

TEST(CameraReport, FileNameCarriesTheUtcInstantWithoutColons) {
  EXPECT_EQ(cameraReportFileName(kNow), "camera-report-2025-03-01T18-04-05.123456Z.txt");
  EXPECT_EQ(cameraReportFileName(base::DateTime::fromMillisecondsSinceEpoch(1740852245000, true)),
            "camera-report-2025-03-01T18-04-05.000Z.txt");
  // The exact name would depend on the machine's time zone if the local form were printed, so this
  // checks just the absence of colons.
  EXPECT_EQ(cameraReportFileName(kNow.toLocal()).find(':'), std::string::npos);
}

struct Sent {
  std::string report, fileName, brand, model;
};

class CameraReportSending : public ::testing::Test {
 protected:
  // The port outlives a single test, so its content is taken out here and put back in TearDown.
  // Each test thus starts without a sender, and no recorder that points to a finished fixture
  // stays installed.
  void SetUp() override { previous = cameraReportPort.exchange(std::nullopt); }
  void TearDown() override { cameraReportPort.exchange(std::move(previous)); }

  // A sender that records what it got and answers after `delayMs`, failing when asked to.
  void installSender(int delayMs, bool fail = false) {
    // The arguments are recorded before the delay, so a filled sent list means that a send has
    // begun, not that it has ended. The lambda is a coroutine: its parameters live in the frame,
    // but fail is read from the closure after the delay, so the closure has to exist until the
    // send is over.
    cameraReportPort.fill(CameraReportPort{
        .cameraReportSender = [this, delayMs, fail](QWidget*, std::string report, std::string fileName,
                                                    std::string brand, std::string model) -> QCoro::Task<> {
          sent.push_back({std::move(report), std::move(fileName), std::move(brand), std::move(model)});
          co_await platform::delay(std::chrono::milliseconds(delayMs));
          if (fail) throw std::runtime_error("the feedback flow broke");
        }});
  }

  std::optional<CameraReportPort> previous;
  std::vector<Sent> sent;
  ManualWireLog wire;
};

TEST_F(CameraReportSending, TwoQuickTapsSendOnceAndANewTapSendsAgain) {
  installSender(50);
  QWidget page;
  CameraReportButtonState button(&page, {}, [this] { return CameraReportSources{.wireLog = &wire.log}; });
  EXPECT_TRUE(CameraReportButtonState::reportSenderAvailable());
  std::vector<SendLogState> states;
  auto listening = button.state().addListener([&] { states.push_back(button.state().value()); });
  // Both taps are started before either is awaited, and the 50 ms answer keeps the first one in
  // flight when the second arrives. The second must neither call the sender nor change the state,
  // so the listener sees a single sending and a single sent.
  auto first = button.sendCameraReport();
  auto second = button.sendCameraReport();
  runTask(std::move(second));
  runTask(std::move(first));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(states, (std::vector<SendLogState>{SendLogState::sending, SendLogState::sent}));
  EXPECT_TRUE(sent[0].report.starts_with("Orvane camera report\n"));
  EXPECT_NE(sent[0].report.find("camera: none connected"), std::string::npos);
  EXPECT_TRUE(sent[0].fileName.starts_with("camera-report-"));
  EXPECT_EQ(sent[0].fileName.find(':'), std::string::npos);
  EXPECT_EQ(sent[0].brand, "") << "no camera connected";
  EXPECT_EQ(sent[0].model, "");

  // A finished send must not block the button: sent is a state from which a new tap starts over.
  runTask(button.sendCameraReport());
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(button.state().value(), SendLogState::sent);
}

// The connected camera and the failed attempt are different bodies here, so a mix-up would show.
// Brand and model for the sender come from the driver, with Sony in the maker's spelling, while
// the X-T5 of the attempt appears in the report text alone.
TEST_F(CameraReportSending, TheConnectedCameraAndTheAttemptTravelWithTheReport) {
  installSender(1);
  QWidget page;
  ReportedDriver driver;
  driver.name = "A7 IV";
  CameraReportButtonState button(
      &page,
      [] {
        return CameraConnectionAttempt{.cameraLabel = "X-T5", .brand = CameraBrand::fuji, .linkLabel = "USB",
                                       .error = "camera not plugged in"};
      },
      [&] { return CameraReportSources{.driver = &driver, .wireLog = &wire.log}; });
  runTask(button.sendCameraReport());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].brand, "Sony");
  EXPECT_EQ(sent[0].model, "A7 IV");
  EXPECT_NE(sent[0].report.find("\nconnectionAttempt: X-T5  brand: fuji  link: USB\n"
                                "connectionError: camera not plugged in\ncamera: A7 IV  brand: sony\n"),
            std::string::npos)
      << sent[0].report;
  EXPECT_TRUE(sent[0].report.ends_with("--- 0 wire entries ---\n")) << sent[0].report;
}

// Not simply the member name with a capital: fuji becomes Fujifilm and olympus becomes OM System,
// so the one cannot be derived from the other.
TEST(CameraReport, MakerNames) {
  const std::pair<CameraBrand, const char*> makers[] = {
      {CameraBrand::sony, "Sony"},           {CameraBrand::nikon, "Nikon"}, {CameraBrand::canon, "Canon"},
      {CameraBrand::fuji, "Fujifilm"},       {CameraBrand::panasonic, "Panasonic"},
      {CameraBrand::olympus, "OM System"},
  };
  for (const auto& [brand, name] : makers) EXPECT_EQ(cameraMakerName(brand), name);
}

TEST_F(CameraReportSending, AFailingSenderEndsFailedWithALogLine) {
  installSender(1, /*fail=*/true);
  QWidget page;
  CameraReportButtonState button(&page, {}, [this] { return CameraReportSources{.wireLog = &wire.log}; });
  orvane::testing::LogCapture log;
  // The sender's exception ends inside the button. It becomes the failed state and a log line with
  // the exception's text, and the awaited task itself finishes normally.
  runTask(button.sendCameraReport());
  EXPECT_EQ(button.state().value(), SendLogState::failed);
  EXPECT_TRUE(log.contains("ridizu: sending the report failed — the feedback flow broke"));

  // Empties the port under a living button. Availability is looked up at the time of the call, so
  // the same button now finds no sender.
  cameraReportPort.exchange(std::nullopt);
  EXPECT_FALSE(CameraReportButtonState::reportSenderAvailable());
  runTask(button.sendCameraReport());
  EXPECT_EQ(button.state().value(), SendLogState::failed) << "no sender: the send fails";
}

// The button outlives the page it was given, which is the case that matters when a user leaves
// during a send. The send runs to its end, but its result must not be published for a page that is
// gone.
TEST_F(CameraReportSending, APageClosedDuringTheSendShowsNoResult) {
  installSender(50);
  auto page = std::make_unique<QWidget>();
  CameraReportButtonState button(page.get(), {}, [this] { return CameraReportSources{.wireLog = &wire.log}; });
  auto sending = button.sendCameraReport();
  // Waits until the sender has its arguments, so that the page closes in the middle of the send
  // and not before it. The 50 ms answer leaves time for the reset, and the five seconds bound a
  // send that does not start.
  ASSERT_TRUE(runLoopUntil([&] { return !sent.empty(); }, std::chrono::seconds(5)));
  page.reset();
  runTask(std::move(sending));
  EXPECT_EQ(button.state().value(), SendLogState::sending) << "the result is not shown";
}

}  // namespace
}  // namespace orvane::camera
