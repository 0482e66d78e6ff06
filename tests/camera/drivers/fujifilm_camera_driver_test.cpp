/*
 * Runs the Fujifilm driver against a scripted PTP link and a clock that the test moves, then
 * checks the operations sent, the status, the log and the errors. The fixture answers descriptor
 * requests from a table, and answers queued by a test are used up before the standing ones.
 * driveTask advances the clock while a driver task runs, so retries and pauses take no real time.
 * Most tests connect first, which already performs one status read, and then look at what a read,
 * a write or a live view tick adds to the link's record.
 */
#include "camera/drivers/fujifilm_camera_driver.h"

#include <gtest/gtest.h>

#include "camera/drivers/driven_task.h"
#include "camera/drivers/scripted_ptp_transport.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::driveFailure;
using orvane::testing::driveTask;
using orvane::testing::LogCapture;
using orvane::testing::ManualCameraClock;
using orvane::testing::ScriptedPtpTransport;

// Writes the lowest byte first. A negative number reaches this as 64-bit two's complement, so
// cutting it to the width keeps its sign bits: −3 in two bytes becomes FD FF.
void appendLe(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A device property descriptor as a body sends it: code, data type, get/set,
// default and current value, then the form (2: an enumeration).
std::vector<std::uint8_t> descriptor(std::uint16_t code, std::uint16_t type, std::uint8_t getSet, std::int64_t current,
                                     const std::vector<std::int64_t>& enumeration = {}) {
  // One byte for types 0x0001 and 0x0002, two for 0x0003 and 0x0004, four for anything else. The
  // default, the current value and each enumeration entry share this width.
  const std::size_t width = type == 0x0002 || type == 0x0001 ? 1 : type == 0x0003 || type == 0x0004 ? 2 : 4;
  std::vector<std::uint8_t> out;
  // Code 0x5007, type 0x0004, get/set 1, current 560 and the list 280, 400, 560 come out as 07 50,
  // 04 00, 01, 00 00, 30 02, 02, 03 00, 18 01, 90 01, 30 02.
  appendLe(out, code, 2);
  appendLe(out, type, 2);
  out.push_back(getSet);
  appendLe(out, 0, width);
  appendLe(out, static_cast<std::uint64_t>(current), width);
  // An empty list is sent as form 0, with no count after it. A test can therefore withdraw a
  // property's choices by leaving out the last argument.
  if (enumeration.empty()) {
    out.push_back(0);
    return out;
  }
  out.push_back(2);
  appendLe(out, enumeration.size(), 2);
  for (std::int64_t value : enumeration) appendLe(out, static_cast<std::uint64_t>(value), width);
  return out;
}

// The smallest thing that looks like a JPEG: start marker FF D8, two filler bytes, end marker FF
// D9.
const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0x11, 0x22, 0xFF, 0xD9};
constexpr std::uint16_t kPtpDevicePropNotSupported = 0x200A;

// A Fujifilm body behind a scripted link. Its descriptors answer from a
// table the test fills; a property left out is not supported.
class FujifilmCameraDriverTest : public ::testing::Test {
 protected:
  // The constructor fills the six properties that a status read asks for. 0x500F has get/set 0
  // while aperture, shutter and exposure compensation have 1, so the writable flags have both
  // cases to report.
  FujifilmCameraDriverTest() {
    descriptors[0x5007] = descriptor(0x5007, 0x0004, 1, 560, {280, 400, 560});
    descriptors[0x500D] = descriptor(0x500D, 0x0006, 1, 4000, {1000, 2000, 4000, 8000});
    descriptors[0x500F] = descriptor(0x500F, 0x0006, 0, 800, {200, 400, 800});
    descriptors[0x5010] = descriptor(0x5010, 0x0003, 1, -3);
    descriptors[0x5001] = descriptor(0x5001, 0x0002, 0, 67);
    descriptors[0x500E] = descriptor(0x500E, 0x0004, 0, 1);
    // The table is looked up at the time of each request, so changing or erasing an entry between
    // two reads changes what the body answers next.
    body->answer(kPtpGetDevicePropDesc, [this](const ScriptedPtpTransport::Sent& sent) {
      const auto found = descriptors.find(static_cast<std::uint16_t>(sent.parameters.at(0)));
      if (found == descriptors.end()) return PtpContainer{kPtpDevicePropNotSupported, {}, std::nullopt};
      return PtpContainer{kPtpOk, {}, found->second};
    });
  }

  // Connecting already reads the status once. Clearing the record afterwards lets a test count
  // just the operations it causes itself, while the driver keeps the values and choices from that
  // first read.
  void connect() {
    driveTask(clock, driver.connect());
    body->clearSent();
  }

  // Gives the property codes of the descriptor requests in the order they were sent, repeats
  // included, so that both order and count can be checked. The property is the first parameter of
  // the operation.
  std::vector<std::uint16_t> askedProperties() const {
    std::vector<std::uint16_t> codes;
    for (const auto& sent : body->sent()) {
      if (sent.operation == kPtpGetDevicePropDesc) codes.push_back(static_cast<std::uint16_t>(sent.parameters.at(0)));
    }
    return codes;
  }

  std::map<std::uint16_t, std::vector<std::uint8_t>> descriptors;
  std::shared_ptr<ScriptedPtpTransport> body = std::make_shared<ScriptedPtpTransport>();
  ManualCameraClock clock;
  // The lambda reads body when the driver asks for a link, not when the fixture is built, so a
  // test may replace body before a new connect. The driver stands after body and clock because it
  // uses both; being destroyed in reverse order, it also goes before them.
  FujifilmCameraDriver driver{[this]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
                                std::shared_ptr<PtpTransport> link = body;
                                co_return link;
                              },
                              clock};
};

TEST_F(FujifilmCameraDriverTest, ConnectingSwitchesTheBodyToComputerControlAndReadsTheStatusOnce) {
  LogCapture log;
  driveTask(clock, driver.connect());
  // The session comes first, then two property writes, then one descriptor request for each of the
  // six status properties. The writes sit at positions 2 and 3 of the record, which the checks
  // below rely on.
  const std::vector<std::uint16_t> expected = {kPtpOpenSession,       kPtpGetDeviceInfo,     kPtpSetDevicePropValue,
                                               kPtpSetDevicePropValue, kPtpGetDevicePropDesc, kPtpGetDevicePropDesc,
                                               kPtpGetDevicePropDesc, kPtpGetDevicePropDesc, kPtpGetDevicePropDesc,
                                               kPtpGetDevicePropDesc};
  EXPECT_EQ(body->operations(), expected);
  EXPECT_EQ(body->sent()[2].parameters, std::vector<std::uint32_t>{0xD38C});
  // No descriptor has been read for 0xD38C or 0xD207 at this point, so their values are written as
  // 16 bits, lowest byte first.
  EXPECT_EQ(body->sent()[2].data, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(body->sent()[3].parameters, std::vector<std::uint32_t>{0xD207});
  EXPECT_EQ(body->sent()[3].data, (std::vector<std::uint8_t>{2, 0}));
  for (const char* line : {"ridizu[fuji]: transport ready (scripted body)", "ridizu[fuji]: session open",
                           "ridizu[fuji]: 0xd38c=1 set", "ridizu[fuji]: 0xd207=2 set", "ridizu[fuji]: connect complete"}) {
    EXPECT_TRUE(log.contains(line)) << line;
  }
  body->clearSent();
  // Nothing is called on the driver here; moving the clock is enough to fire the poll. Six
  // requests mean exactly one read in that time.
  clock.advance(1200ms);
  EXPECT_EQ(askedProperties().size(), 6u) << "the poll tick every 1.2 s";
}

TEST_F(FujifilmCameraDriverTest, AConnectThatFailsHalfWayLeavesNoLinkAndNoPoll) {
  // Refusing the session stops the connect at its first operation, when the link is already open.
  // The driver must close it again.
  body->queueCode(kPtpOpenSession, 0x2002);
  EXPECT_TRUE(driveFailure<CameraError>(clock, driver.connect()));
  EXPECT_FALSE(driver.connected());
  EXPECT_FALSE(body->isOpen());
  body->clearSent();
  // Five seconds would cover four ticks of 1.2 s, so an empty record shows that no poll was left
  // running.
  clock.advance(5000ms);
  EXPECT_TRUE(body->sent().empty());
}

TEST_F(FujifilmCameraDriverTest, AFailedSwitchToComputerControlDoesNotStopTheConnect) {
  // One queued answer is used up by the first write, 0xD38C. The second write, 0xD207, then
  // succeeds, which shows that the driver went on after the failure.
  body->queueCode(kPtpSetDevicePropValue, 0x2002);
  LogCapture log;
  driveTask(clock, driver.connect());
  EXPECT_TRUE(driver.connected());
  EXPECT_TRUE(log.contains("ridizu[fuji]: 0xd38c=1 failed (non-fatal): set failed: 0x2002"));
  EXPECT_TRUE(log.contains("ridizu[fuji]: 0xd207=2 set"));
}

TEST_F(FujifilmCameraDriverTest, TheStatusComesFromTheSixDescriptors) {
  // The capture starts before the connect so that it also holds the line from the first read. The
  // second read finds the same program, and the count of that line must therefore stay at 1.
  LogCapture log;
  connect();
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(askedProperties(), (std::vector<std::uint16_t>{0x5007, 0x500D, 0x500F, 0x5010, 0x5001, 0x500E}));
  const CameraStatus& status = driver.latestStatus();
  EXPECT_EQ(status.aperture, 560);
  EXPECT_EQ(status.shutter, 4000);
  EXPECT_EQ(status.iso, 800);
  EXPECT_EQ(status.exposureCompensation, -3);
  EXPECT_EQ(status.batteryLevel, 67);
  EXPECT_FALSE(status.movieRecording);
  EXPECT_EQ(status.apertureChoices, (std::vector<std::int64_t>{280, 400, 560}));
  EXPECT_EQ(status.shutterChoices, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));
  EXPECT_EQ(status.isoChoices, (std::vector<std::int64_t>{200, 400, 800}));
  // The get/set byte of each descriptor becomes a writable flag, and the false here comes from
  // 0x500F.
  EXPECT_EQ(status.writable, (CameraStatusWritable{true, false, true}));
  EXPECT_EQ(status.focusMode, std::nullopt);
  EXPECT_EQ(status.exposureProgram, std::nullopt) << "the program is only logged";
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ridizu[fuji]: exposure mode 0x1 — 4 shutter choices"), 1)
      << "written when the program changes, from none on the first read";
  descriptors[0x500E] = descriptor(0x500E, 0x0004, 0, 3);
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[fuji]: exposure mode 0x3 — 4 shutter choices"));
}

TEST_F(FujifilmCameraDriverTest, TheReportSeesTheValuesAndChoicesOfTheLastRead) {
  connect();
  // These maps are filled by the read inside connect; no further request is needed. 0x500E appears
  // here although the status leaves the exposure program empty.
  const std::map<std::uint32_t, std::int64_t> values = driver.propertyValues();
  EXPECT_EQ(values, (std::map<std::uint32_t, std::int64_t>{
                        {0x5001, 67}, {0x5007, 560}, {0x500D, 4000}, {0x500E, 1}, {0x500F, 800}, {0x5010, -3}}));
  EXPECT_EQ(driver.propertyChoices().at(0x500F), (std::vector<std::int64_t>{200, 400, 800}));
}

TEST_F(FujifilmCameraDriverTest, ABatteryOutside0To100IsAbsent) {
  const std::pair<std::int64_t, std::optional<std::int64_t>> table[] = {
      {0, 0}, {100, 100}, {101, std::nullopt}, {-1, std::nullopt}};
  connect();
  for (const auto& [level, percent] : table) {
    // The level is sent as the signed 16-bit type 0x0003 instead of the usual 0x0002, because one
    // unsigned byte would turn −1 into 255. The driver has to take the width from the descriptor
    // itself.
    descriptors[0x5001] = descriptor(0x5001, 0x0003, 0, level);
    driveTask(clock, driver.readStatus());
    EXPECT_EQ(driver.latestStatus().batteryLevel, percent) << level;
  }
}

TEST_F(FujifilmCameraDriverTest, AnUnsupportedPropertyIsAskedOnceAConnection) {
  // Without an entry the body answers 0x200A. The read inside connect meets that answer and
  // remembers it, so the next read asks for five properties instead of six.
  descriptors.erase(0x5010);
  LogCapture log;
  connect();
  EXPECT_TRUE(log.contains("ridizu[fuji]: GetDevicePropDesc 0x5010 rejected 0x200a"));
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(askedProperties(), (std::vector<std::uint16_t>{0x5007, 0x500D, 0x500F, 0x5001, 0x500E}));
  EXPECT_EQ(driver.latestStatus().exposureCompensation, std::nullopt);
  EXPECT_EQ(driver.latestStatus().aperture, 560) << "the others still count";

  // What was learnt about unsupported properties belongs to one connection. Closing and connecting
  // again must forget it, since the next body may differ.
  driveTask(clock, driver.close());
  body->clearSent();
  driveTask(clock, driver.connect());
  const std::vector<std::uint16_t> asked = askedProperties();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 0x5010), 1) << "asked again after a reconnect";
}

TEST_F(FujifilmCameraDriverTest, RefusedEmptyAndUnreadableDescriptorsAreLoggedAndReadAsAbsent) {
  connect();
  // Queued answers are taken in the order of the read: busy goes to 0x5007, the empty data to
  // 0x500D and the short data to 0x500F. The other three properties are answered from the table.
  body->queueCode(kPtpGetDevicePropDesc, kPtpDeviceBusy);
  body->queue(kPtpGetDevicePropDesc, {kPtpOk, {}, std::vector<std::uint8_t>{}});
  // Code, type 0x0006, get/set and a four-byte default make 2 + 2 + 1 + 4 = 9 bytes, so the data
  // ends just where the current value should begin.
  body->queueData(kPtpGetDevicePropDesc, {0x0F, 0x50, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});
  LogCapture log;
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[fuji]: GetDevicePropDesc 0x5007 rejected 0x2019"));
  EXPECT_TRUE(log.contains("ridizu[fuji]: GetDevicePropDesc 0x500d OK but empty data phase"));
  EXPECT_TRUE(log.contains("ridizu[fuji]: GetDevicePropDesc 0x500f data too short to parse (9 bytes): "
                           "[15, 80, 6, 0, 1, 0, 0, 0, 0]"));
  const CameraStatus& status = driver.latestStatus();
  EXPECT_EQ(status.aperture, std::nullopt);
  // A property that could not be read has no writable flag at all, which is different from false.
  EXPECT_EQ(status.writable.aperture, std::nullopt);
  EXPECT_EQ(status.shutter, std::nullopt);
  EXPECT_EQ(status.iso, std::nullopt);
  EXPECT_EQ(status.isoChoices, (std::vector<std::int64_t>{200, 400, 800})) << "the last choices stay";
  EXPECT_EQ(status.batteryLevel, 67);
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(driver.latestStatus().aperture, 560) << "a busy answer is not remembered as unsupported";

  // Length is not the problem this time: with 0x0B in byte 2 the type reads as 0x030B, which gives
  // no width to parse by. Of the 20 bytes the log shows the first 16.
  std::vector<std::uint8_t> longer(20);
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i);
  longer[2] = 0x0B;  // a data type without a width
  body->queueData(kPtpGetDevicePropDesc, longer);
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[fuji]: GetDevicePropDesc 0x5007 data too short to parse (20 bytes): "
                           "[0, 1, 11, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]"));
}

TEST_F(FujifilmCameraDriverTest, AnEnumerationThatComesBackEmptyKeepsThePreviousChoices) {
  connect();
  // The current value changes but the descriptor carries no enumeration. The value must be taken
  // over while the four earlier choices stay.
  descriptors[0x500D] = descriptor(0x500D, 0x0006, 1, 2000);
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(driver.latestStatus().shutter, 2000);
  EXPECT_EQ(driver.latestStatus().shutterChoices, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));
  descriptors[0x500D] = descriptor(0x500D, 0x0006, 1, 2000, {2000});
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(driver.latestStatus().shutterChoices, std::vector<std::int64_t>{2000}) << "a new list replaces it";
}

TEST_F(FujifilmCameraDriverTest, AStatusIsPublishedOnlyWhenItChanges) {
  std::vector<CameraStatus> published;
  // Listening starts before the connect, so the status from its first read is the one entry
  // expected after two further reads with equal values.
  auto subscription = driver.statusStream().listen([&](const CameraStatus& status) { published.push_back(status); });
  connect();
  driveTask(clock, driver.readStatus());
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(published.size(), 1u);
  // One changed value, with the same choices, is enough to publish again.
  descriptors[0x500F] = descriptor(0x500F, 0x0006, 0, 400, {200, 400, 800});
  driveTask(clock, driver.readStatus());
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1].iso, 400);
}

TEST_F(FujifilmCameraDriverTest, EachSetterWritesItsPropertyByItsDataTypeAndReadsTheStatus) {
  connect();
  struct Row {
    const char* name;
    std::function<QCoro::Task<>(FujifilmCameraDriver&)> set;
    std::uint32_t property;
    std::vector<std::uint8_t> data;
  };
  // 400 is 0x0190 and goes out as 90 01 in two bytes; 8000 is 0x1F40 and goes out in four, as type
  // 0x0006 asks. The ISO row is sent although its descriptor has get/set 0, so the flag does not
  // hold back a write.
  const Row table[] = {
      {"setAperture", [](FujifilmCameraDriver& d) { return d.setAperture(400); }, 0x5007, {0x90, 0x01}},
      {"setShutterSpeed", [](FujifilmCameraDriver& d) { return d.setShutterSpeed(8000); }, 0x500D,
       {0x40, 0x1F, 0, 0}},
      {"setIso", [](FujifilmCameraDriver& d) { return d.setIso(200); }, 0x500F, {200, 0, 0, 0}},
      {"an unread property as 16 bits", [](FujifilmCameraDriver& d) { return d.setFujifilmProperty(0xD001, 3); },
       0xD001, {3, 0}},
  };
  for (const Row& row : table) {
    body->clearSent();
    driveTask(clock, row.set(driver));
    // No live view capture is open, so the write is the first operation after the clearing. With
    // one open, a closing operation would come before it.
    ASSERT_FALSE(body->sent().empty()) << row.name;
    EXPECT_EQ(body->sent()[0].operation, kPtpSetDevicePropValue) << row.name;
    EXPECT_EQ(body->sent()[0].parameters, std::vector<std::uint32_t>{row.property}) << row.name;
    EXPECT_EQ(body->sent()[0].data, row.data) << row.name;
    EXPECT_EQ(askedProperties().size(), 6u) << row.name << ": a status read follows";
  }
}

TEST_F(FujifilmCameraDriverTest, WritesAcceptFiveAnswersAndRefuseTheRest) {
  connect();
  for (const std::uint16_t code : {0x2001, 0x2005, 0x2008, 0x2013, 0x2018}) {
    // Each queued code answers one write, and the status read that follows is served from the
    // table as usual.
    body->queueCode(kPtpSetDevicePropValue, code);
    EXPECT_NO_THROW(driveTask(clock, driver.setIso(400))) << code;
  }
  body->queueCode(kPtpSetDevicePropValue, 0x2002);
  LogCapture log;
  const auto error = driveFailure<CameraError>(clock, driver.setIso(400));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::state);
  EXPECT_STREQ(error->what(), "set failed: 0x2002");
  EXPECT_TRUE(log.contains("ridizu[fuji]: set 0x500f failed 0x2002"));
  // The counter must come down on the error path too. Left above zero, it would make later live
  // view ticks skip their frames.
  EXPECT_EQ(driver.inFlight(), 0) << "a failed write is no longer in flight";
}

TEST_F(FujifilmCameraDriverTest, ABusyBodyIsRetriedWithGrowingPausesWithinThreeSeconds) {
  connect();
  // Four busy answers and then the normal one give five writes, with pauses of 20, 40, 80 and 160
  // ms between them. The clock moves just while the driver waits, so the elapsed 300 ms are those
  // pauses alone.
  for (int i = 0; i < 4; ++i) body->queueCode(kPtpSetDevicePropValue, kPtpDeviceBusy);
  // The bytes 02 00 are the value 2, lowest byte first, and appear in the log as 0x2.
  body->queueData(kPtpGetDevicePropValue, {2, 0});
  LogCapture log;
  const std::int64_t start = clock.nowMicros();
  driveTask(clock, driver.setIso(400));
  EXPECT_EQ(body->count(kPtpSetDevicePropValue), 5u);
  EXPECT_EQ((clock.nowMicros() - start) / 1000, 20 + 40 + 80 + 160);
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ridizu[fuji]: set 0x500f busy; waiting for the camera"), 1);
  EXPECT_TRUE(log.contains("ridizu[fuji]: priority mode 0x2"));

  // This sets a standing answer, so the write stays busy however often it is tried. The connection
  // is still the same one, and the priority mode must not be read a second time.
  body->answerCode(kPtpSetDevicePropValue, kPtpDeviceBusy);
  const auto error = driveFailure<CameraError>(clock, driver.setIso(400));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "set failed: 0x2019") << "a fifth busy answer";
  EXPECT_EQ(body->count(kPtpGetDevicePropValue), 1u) << "the priority mode is logged once a connection";
}

TEST_F(FujifilmCameraDriverTest, LiveViewIsOpenedWaitedForFetchedAndDeleted) {
  connect();
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription =
      driver.frameStream().listen([&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); });
  // Every stage fails before it works: the capture is busy once, the frame is not ready twice, and
  // the fetch is busy once. The tick has to get past all of them and still deliver one frame.
  body->queueCode(kPtpInitiateOpenCapture, kPtpDeviceBusy);
  body->queueCode(kPtpGetObjectInfo, kPtpInvalidObjectHandle);
  body->queueCode(kPtpGetObjectInfo, kPtpInvalidObjectHandle);
  body->queueCode(kPtpGetObject, kPtpDeviceBusy);
  body->answer(kPtpGetObject, [](const ScriptedPtpTransport::Sent&) { return PtpContainer{kPtpOk, {}, kJpeg}; });
  LogCapture log;
  driveTask(clock, driver.startLiveView());
  driveTask(clock, driver.fujifilmLiveViewTick());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], kJpeg);
  EXPECT_TRUE(driver.liveViewWorked());
  EXPECT_TRUE(log.contains("ridizu[fuji]: InitiateOpenCapture attempt 1 failed 0x2019"));
  const std::vector<std::uint16_t> expected = {kPtpInitiateOpenCapture, kPtpInitiateOpenCapture, kPtpGetObjectInfo,
                                               kPtpGetObjectInfo,       kPtpGetObjectInfo,       kPtpGetObject,
                                               kPtpGetObject,           kPtpDeleteObject};
  std::vector<std::uint16_t> liveView;
  // Descriptor requests belong to the status read and may fall between the live view steps, so
  // they are left out before the order is compared.
  for (std::uint16_t op : body->operations()) {
    if (op != kPtpGetDevicePropDesc) liveView.push_back(op);
  }
  EXPECT_EQ(liveView, expected);
  for (const auto& sent : body->sent()) {
    // Readiness, fetch and deletion must name the same object handle; otherwise the tick could
    // delete something other than the frame it fetched.
    if (sent.operation == kPtpGetObjectInfo || sent.operation == kPtpGetObject) {
      EXPECT_EQ(sent.parameters, std::vector<std::uint32_t>{0x80000001});
    }
    if (sent.operation == kPtpGetObject) EXPECT_EQ(sent.timeout, 4000ms);
    if (sent.operation == kPtpDeleteObject) EXPECT_EQ(sent.parameters, (std::vector<std::uint32_t>{0x80000001, 0}));
  }
  // The division is in whole milliseconds: 45 / 4 gives 11, and 11 − 4 is 7. In the second tick 21
  // / 4 gives 5, and 5 − 4 is 1.
  EXPECT_EQ(driver.liveViewWait(), 7ms) << "ready after 5 + 10 ms: (0 + 15) × 3 / 4 − 4";

  body->clearSent();
  driveTask(clock, driver.fujifilmLiveViewTick());
  EXPECT_EQ(body->count(kPtpInitiateOpenCapture), 0u) << "the capture stays open";
  EXPECT_EQ(driver.liveViewWait(), 1ms) << "ready at once after the 7 ms pause: (7 + 0) × 3 / 4 − 4";

  driveTask(clock, driver.stopFujifilmLiveView());
  EXPECT_EQ(body->operations().back(), kPtpTerminateOpenCapture);
  EXPECT_TRUE(log.contains("ridizu[fuji]: live view stopped"));
  EXPECT_FALSE(driver.liveViewRunning());
}

TEST_F(FujifilmCameraDriverTest, EachFailedFrameNamesItsReason) {
  struct Case {
    const char* what;
    std::function<void(ScriptedPtpTransport&)> script;
    const char* reason;
  };
  // The scripted codes are standing answers, so every retry meets the same failure until the tick
  // runs out of attempts. An invalid handle from GetObjectInfo means not ready yet and is asked
  // again, while another code is reported by its number.
  const Case cases[] = {
      {"a capture that never opens", [](auto& b) { b.answerCode(kPtpInitiateOpenCapture, 0x2002); },
       "InitiateOpenCapture never succeeded"},
      {"a frame that never becomes ready", [](auto& b) { b.answerCode(kPtpGetObjectInfo, kPtpInvalidObjectHandle); },
       "frame never became ready"},
      {"another answer to the readiness question", [](auto& b) { b.answerCode(kPtpGetObjectInfo, 0x2002); },
       "GetObjectInfo -> 0x2002"},
      {"a busy fetch", [](auto& b) { b.answerCode(kPtpGetObject, kPtpDeviceBusy); }, "GetObject never returned a frame"},
      {"an empty frame", [](auto& b) { b.answer(kPtpGetObject, [](const auto&) {
                           return PtpContainer{kPtpOk, {}, std::vector<std::uint8_t>{}};
                         }); },
       "GetObject never returned a frame"},
      {"a broken link", [](auto& b) { b.breakLink(); }, "the link to the body dropped"},
  };
  for (const Case& c : cases) {
    // A fresh body drops the standing answers of the case before. It also lacks the constructor's
    // descriptor handler, which is why that is set up again before connecting.
    body = std::make_shared<ScriptedPtpTransport>();
    body->answer(kPtpGetDevicePropDesc, [this](const ScriptedPtpTransport::Sent& sent) {
      return PtpContainer{kPtpOk, {}, descriptors.at(static_cast<std::uint16_t>(sent.parameters.at(0)))};
    });
    connect();
    driveTask(clock, driver.startLiveView());  // a start clears the count of the case before
    // Stopping again leaves no running live view, so the tick called by hand below is the one
    // failure that gets counted.
    driveTask(clock, driver.stopFujifilmLiveView());
    // The fault is scripted after the connect, since a broken link, for one, would already make
    // connecting fail.
    c.script(*body);
    LogCapture log;
    driveTask(clock, driver.fujifilmLiveViewTick());
    EXPECT_TRUE(log.contains(std::string("ridizu[fuji]: live view frame failed (1): ") + c.reason)) << c.what;
    EXPECT_EQ(driver.liveViewFailures(), 1) << c.what;
    // The close lets the next round connect and pick up its own body, and it must finish even when
    // the link is broken.
    driveTask(clock, driver.close());
  }
}

TEST_F(FujifilmCameraDriverTest, ABodyThatNeverShowsAFrameIsGivenUpAtTheEighth) {
  connect();
  std::vector<std::string> errors;
  // The stream passes its error as an exception pointer, so it has to be thrown again to get at
  // the text. Frames are of no interest here, hence the empty first handler.
  auto subscription = driver.frameStream().listen({}, [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
  });
  // The capture itself opens normally and the failure comes at the readiness question. The driver
  // therefore has an open capture to close when it gives up.
  body->answerCode(kPtpGetObjectInfo, 0x2002);
  LogCapture log;
  driveTask(clock, driver.startLiveView());
  for (int i = 0; i < 7; ++i) driveTask(clock, driver.fujifilmLiveViewTick());
  EXPECT_TRUE(driver.liveViewRunning());
  EXPECT_TRUE(errors.empty());
  driveTask(clock, driver.fujifilmLiveViewTick());
  // Moves the clock on so that whatever the eighth tick leaves to be done can finish before the
  // checks.
  clock.advance(10ms);
  EXPECT_FALSE(driver.liveViewRunning());
  EXPECT_TRUE(log.contains("ridizu[fuji]: live view unavailable on this body, polling stopped"));
  EXPECT_EQ(errors, std::vector<std::string>{"live view unavailable: GetObjectInfo -> 0x2002"});
  EXPECT_EQ(body->operations().back(), kPtpTerminateOpenCapture) << "the open capture is closed";
}

TEST_F(FujifilmCameraDriverTest, AStatusReadAndAFrameFetchNeverOverlap) {
  connect();
  body->answer(kPtpGetObject, [](const ScriptedPtpTransport::Sent&) { return PtpContainer{kPtpOk, {}, kJpeg}; });
  // The gate holds back the answer to the first fetch, which keeps the tick unfinished for as long
  // as the test needs. Neither task is driven to its end; both move on when the clock does.
  platform::Completer<void> gate = body->holdNext(kPtpGetObject);
  auto tick = driver.fujifilmLiveViewTick();
  auto read = driver.readStatus();
  clock.advance(50ms);
  EXPECT_TRUE(askedProperties().empty()) << "the read waits for the running fetch";
  // The fetch and the read are both pending, yet the counter stands at 1.
  EXPECT_EQ(driver.inFlight(), 1);
  // The record is emptied so that anything sent by the extra tick would show at once.
  body->clearSent();
  auto skipped = driver.fujifilmLiveViewTick();
  EXPECT_TRUE(body->sent().empty()) << "a tick while a fetch runs does nothing";
  gate.complete();
  clock.advance(10ms);
  EXPECT_EQ(askedProperties().size(), 6u);
  EXPECT_EQ(driver.inFlight(), 0);

  body->clearSent();
  // Now the other way round: the first descriptor answer is held, so the read is under way when
  // the tick arrives. That tick must give up its turn without asking for a frame.
  platform::Completer<void> descriptorGate = body->holdNext(kPtpGetDevicePropDesc);
  auto slowRead = driver.readStatus();
  auto tickDuringRead = driver.fujifilmLiveViewTick();
  EXPECT_EQ(body->count(kPtpGetObjectInfo), 0u) << "no frame while a camera operation is in flight";
  // Opening the gate lets the held read end before the fixture and its driver are destroyed.
  descriptorGate.complete();
  clock.advance(10ms);
}

TEST_F(FujifilmCameraDriverTest, AWriteClosesAnOpenLiveViewCaptureFirst) {
  connect();
  body->answer(kPtpGetObject, [](const ScriptedPtpTransport::Sent&) { return PtpContainer{kPtpOk, {}, kJpeg}; });
  // A successful tick leaves the capture open for the next frame, and that is the state in which
  // the write has to begin.
  driveTask(clock, driver.fujifilmLiveViewTick());
  body->clearSent();
  driveTask(clock, driver.setIso(400));
  EXPECT_EQ(body->operations().at(0), kPtpTerminateOpenCapture);
  EXPECT_EQ(body->operations().at(1), kPtpSetDevicePropValue);

  driveTask(clock, driver.fujifilmLiveViewTick());
  // The second tick opened the capture again. Its closing is now refused, and the setter must fail
  // with an error about live view rather than one about the property.
  body->queueCode(kPtpTerminateOpenCapture, 0x2002);
  const auto error = driveFailure<CameraError>(clock, driver.setIso(200));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::state);
  EXPECT_STREQ(error->what(), "could not close Fuji live view before setting");
  EXPECT_EQ(driver.inFlight(), 0);
}

TEST_F(FujifilmCameraDriverTest, ThePollTickLogsAFailedRead) {
  connect();
  body->breakLink();
  LogCapture log;
  // No caller waits for a poll, so its error has nowhere to go but the log. The operation must
  // still be counted as finished, or frames would be held back afterwards.
  clock.advance(1200ms);
  EXPECT_TRUE(log.contains("ridizu[fuji]: poll failed: the link to the body dropped"));
  EXPECT_EQ(driver.inFlight(), 0);
}

}  // namespace
}  // namespace orvane::camera
