/*
 * Runs the Sony driver against a scripted body inside the test process, on a clock moved by hand,
 * so that pauses, retries and time limits take no real time. A test sets the properties, objects
 * or response codes the body will give, calls the driver or sends an event, and then checks the
 * recorded transactions, the driver's state and its log lines. Properties a driver should start
 * with must be in place before connect(), which reads them. Work that sleeps needs throughPauses()
 * or clock.advance(); work started by an event needs the event loop to turn.
 */
#include <gtest/gtest.h>

#include "camera/camera_error.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/sony/core/sony_property_blob.h"
#include "camera/drivers/sony_scripted_body.h"
#include "support/async_test_helpers.h"
#include "support/devices/simulator_clock.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::SimulatorClock;
using testing::SonyPropertyBlob;
using testing::SonyScriptedBody;
using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

// Six bytes, which is the size the log lines about collected stills are expected to name.
const Bytes kJpeg{0xFF, 0xD8, 0x11, 0x22, 0xFF, 0xD9};

// An ObjectInfo dataset: format at 4, compressed size at 8, the file name
// string at 52 and the capture date after it.
Bytes objectInfo(std::uint16_t format, const std::string& name, const std::string& date) {
  // All fixed fields except the format stay zero, the size at 8 included. The format is written
  // low byte first: 0x3801 becomes 01 38.
  Bytes info(52, 0);
  info[4] = static_cast<std::uint8_t>(format);
  info[5] = static_cast<std::uint8_t>(format >> 8);
  // A PTP string is a count that includes the terminator, then two bytes for each character, then
  // two zero bytes. "A.JPG" gives the count 6, five pairs and the terminator; an empty text gives
  // the count 1 and the terminator alone.
  for (const std::string* text : {&name, &date}) {
    info.push_back(static_cast<std::uint8_t>(text->size() + 1));
    for (char c : *text) info.insert(info.end(), {static_cast<std::uint8_t>(c), 0});
    info.insert(info.end(), {0, 0});
  }
  return info;
}

// A Sony body's usual read: ISO 800 of three, f/5.6 on a range, 1/250 s,
// battery 80, saving to the camera only.
Bytes usualProperties(std::uint64_t iso = 800, std::uint64_t destination = 0x10, std::uint64_t held = 0) {
  // Seven properties in all. The number matters, because the driver drops a later read that brings
  // fewer than half of the values it knows.
  SonyPropertyBlob blob;
  const std::vector<std::uint64_t> isos{100, 800, 3200};
  blob.numeric(0xD21E, 0x0006, iso).enumeration(isos, 4);
  blob.numeric(0x5007, 0x0004, 560).range(100, 1600, 100, 2);
  // The upper 16 bits hold the numerator and the lower ones the denominator: 0x10000 | 250 is
  // 1/250 s, shown in the log as 65786.
  blob.numeric(0xD20D, 0x0006, 0x10000 | 250).noForm();
  blob.numeric(0xD218, 0x0002, 80).noForm();
  // With 0x10 the driver reports that stills are not saved to both host and card; tests that
  // collect stills pass 0x11. The property after it is the number of stills the body holds for the
  // host.
  blob.numeric(0xD222, 0x0004, destination).noForm();
  blob.numeric(0xD215, 0x0004, held).noForm();
  blob.numeric(0xD254, 0x0008, 0, 1, 1).noForm();
  return blob.bytes();
}

// Owns the body, the clock and the driver that uses both. The driver's callbacks refer to the
// fixture's members, so the driver is declared last and is destroyed before them.
class SonyCameraDriverTest : public ::testing::Test {
 protected:
  // The driver already exists here, built by its member initializer. That is early enough, since
  // the body is opened and read only at connect().
  SonyCameraDriverTest() { body->properties = usualProperties(); }
  // Lets the driver's timed work (poll loops, the 15 s collection limit)
  // run out, so that no coroutine waits on the clock when it goes.
  void TearDown() override {
    // Events are handled before each step, so a coroutine that was just woken can go on and ask
    // for its next sleep. The loop ends once nobody sleeps, and after 400 steps of 250 ms, 100 s
    // of simulated time, at the latest.
    for (int i = 0; i < 400 && clock.sleepers() > 0; ++i) {
      QCoreApplication::processEvents();
      clock.advance(milliseconds(250));
    }
  }

  // The opener reads the member body when it is called, not when the driver is built, so a test
  // that replaces the body must do so before connect().
  std::unique_ptr<SonyCameraDriver> makeDriver(bool wifi = false) {
    return std::make_unique<SonyCameraDriver>(
        [this]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
          ++opens;
          std::shared_ptr<PtpTransport> link = body;  // a copy: co_return would move the member
          co_return link;
        },
        wifi,
        SonyDriverClock{[this](milliseconds pause) {
                          // Each pause is noted before it is slept, so a test can compare the
                          // exact waits of a retry.
                          waits.push_back(pause);
                          return clock.sleep(pause);
                        },
                        [this] { return std::chrono::steady_clock::time_point(clock.now()); }});
  }
  // Does not move the clock, so it suits a connect that needs no pause; one that retries has to go
  // through throughPauses().
  void connect() { runTask(driver->connect()); }
  // Moves the clock on in steps until `task` ends.
  template <typename T>
  T throughPauses(QCoro::Task<T> task, milliseconds step = milliseconds(50)) {
    // Shared with the runner below, so a task still suspended when the loop gives up writes into
    // memory that is alive. A void task is given a bool, as an optional cannot hold void.
    auto outcome = std::make_shared<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>>();
    auto error = std::make_shared<std::exception_ptr>();
    // Everything is passed as a parameter and nothing captured: parameters live in the coroutine's
    // frame, while captures would be gone with the temporary lambda at its first suspension.
    auto runner = [](QCoro::Task<T> t, auto outcome, auto error) -> QCoro::Task<> {
      try {
        if constexpr (std::is_void_v<T>) {
          co_await t;
          *outcome = true;
        } else {
          *outcome = co_await t;
        }
      } catch (...) {
        *error = std::current_exception();
      }
    }(std::move(task), outcome, error);
    // The event loop turns first, so the task can reach its next sleep before time moves. At most
    // 2000 steps are made: 100 s of simulated time at the default 50 ms. A coarse step can
    // overshoot a deadline by almost its own length.
    for (int i = 0; i < 2000 && !*outcome && !*error; ++i) {
      QCoreApplication::processEvents();
      clock.advance(step);
    }
    // Thrown again on the caller's side, so tests catch the driver's errors as if they had awaited
    // the task directly.
    if (*error) std::rethrow_exception(*error);
    EXPECT_TRUE(outcome->has_value());
    if constexpr (!std::is_void_v<T>) return std::move(**outcome);
  }

  // The same object is the driver's transport, so answers changed after connect() take effect in
  // the running session.
  std::shared_ptr<SonyScriptedBody> body = std::make_shared<SonyScriptedBody>();
  SimulatorClock clock;
  std::vector<milliseconds> waits;
  int opens = 0;
  LogCapture log;
  std::unique_ptr<SonyCameraDriver> driver = makeDriver();
};

TEST_F(SonyCameraDriverTest, ConnectRunsTheSessionScriptAndReadsTheProperties) {
  connect();
  std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> sent;
  for (const auto& t : body->transactions()) sent.emplace_back(t.operation, t.parameters);
  // Compared as a whole: one extra, missing or swapped transaction fails the test. 0x9202 is asked
  // both before and after the third 0x9201, and 0x9209 is the property read that other tests
  // count.
  const std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> expected{
      {0x1001, {}},         {0x1004, {}},         {0x9201, {1, 0, 0}}, {0x9201, {2, 0, 0}},
      {0x9202, {300}},      {0x9201, {3, 0, 0}},  {0x9202, {300}},     {0x9209, {}}};
  EXPECT_EQ(sent, expected);
  EXPECT_TRUE(driver->connected());
  const CameraStatus& status = driver->latestSonyStatus();
  EXPECT_EQ(status.iso, 800);
  EXPECT_EQ(status.aperture, 560);
  EXPECT_EQ(status.batteryLevel, 80);
  EXPECT_EQ(status.isoChoices, (std::vector<std::int64_t>{100, 800, 3200}));
  EXPECT_EQ(status.magnifierAvailable, true);
  EXPECT_EQ(driver->acceptedReads(), 1);
  EXPECT_EQ(driver->destinationReports(), 1);
  EXPECT_FALSE(driver->savesToHostAndCard());
  EXPECT_TRUE(log.contains("ridizu: transport ready (scripted Sony body)"));
  EXPECT_TRUE(log.contains("ridizu[props]: full dump, 7 properties"));
  // The codes are in rising order, and the [3] after the ISO is its number of choices.
  EXPECT_TRUE(log.contains("ridizu[props]   0x5007=560  0xd20d=65786  0xd215=0  0xd218=80  0xd21e=800[3]"));
  EXPECT_TRUE(log.contains("ridizu: connect complete"));
}

// The aperture's limits 100 and 1600 become f/1 and f/16, with the larger one first. A property
// without a form yields no range, so the shutter stays unset.
TEST_F(SonyCameraDriverTest, TheRangesAreKnownOnlyForTheListsTheBodyOffers) {
  EXPECT_EQ(driver->exposureRanges(), CameraExposureRanges{}) << "nothing read yet";
  connect();
  // ISO as a list, the aperture as a range form of f/1 to f/16; the shutter
  // comes without choices.
  EXPECT_EQ(driver->exposureRanges(), (CameraExposureRanges{.aperture = CameraValueRange<double>{16, 1},
                                                            .iso = CameraValueRange<std::int64_t>{3200, 100}}));
}

TEST_F(SonyCameraDriverTest, LaterReadsLogOnlyWhatChanged) {
  connect();
  // Marks where the log of the first full dump ends, so only lines of the second, unchanged read
  // are searched.
  const auto before = log.lines().size();
  runTask(driver->readSonyProperties());
  for (std::size_t i = before; i < log.lines().size(); ++i) {
    EXPECT_EQ(log.lines()[i].find("ridizu[props]"), std::string::npos) << log.lines()[i];
  }
  body->properties = usualProperties(3200);
  // Counting starts after the unchanged read, so the single publication belongs to the change from
  // 800 to 3200.
  int published = 0;
  auto subscription = driver->statusStream().listen([&](const CameraStatus&) { ++published; });
  runTask(driver->readSonyProperties());
  EXPECT_TRUE(log.contains("ridizu[props]: changed 0xd21e: 800 -> 3200"));
  EXPECT_EQ(published, 1);
  EXPECT_EQ(driver->latestSonyStatus().iso, 3200);
}

// One value out of seven known is below half. The whole read is thrown away: the ISO stays 800
// although the short read said 100, and the number of accepted reads does not rise.
TEST_F(SonyCameraDriverTest, AReadWithFewerThanHalfTheValuesIsDropped) {
  connect();
  SonyPropertyBlob few;
  few.numeric(0xD21E, 0x0006, 100).noForm();
  body->properties = few.bytes();
  runTask(driver->readSonyProperties());
  EXPECT_TRUE(log.contains("ridizu: discarding truncated property read (1 of 7)"));
  EXPECT_EQ(driver->latestSonyStatus().iso, 800);
  EXPECT_EQ(driver->acceptedReads(), 1);
}

TEST_F(SonyCameraDriverTest, ControlResponsesMapToRefusedFailedOrRetried) {
  struct Case {
    // Response codes for the next writes, in order; once they are used up the body accepts. Two
    // busy answers thus make three attempts.
    std::vector<std::uint16_t> before;
    std::optional<CameraErrorKind> error;
    const char* message;
    int attempts;
    const char* logged;
  };
  // Only 0x2019 is repeated, at most three times: the fourth busy answer in a row is reported as a
  // failure. The other codes end the write at the first attempt, as refused or as failed.
  const Case cases[] = {
      {{0x2019, 0x2019}, std::nullopt, "", 3, "ridizu: set 0x500a busy, retry 2"},
      {{0x2005}, CameraErrorKind::refused, "set refused: 0x2005", 1,
       "ridizu: set 0x500a answered 0x2005 — treating as refused"},
      {{0x2008}, CameraErrorKind::refused, "set refused: 0x2008", 1, "treating as refused"},
      {{0x2013}, CameraErrorKind::refused, "set refused: 0x2013", 1, "treating as refused"},
      {{0x2018}, CameraErrorKind::refused, "set refused: 0x2018", 1, "treating as refused"},
      {{0x2002}, CameraErrorKind::failed, "set failed: 0x2002", 1, "ridizu: set 0x500a failed 0x2002"},
      {{0x2019, 0x2019, 0x2019, 0x2019}, CameraErrorKind::failed, "set failed: 0x2019", 4,
       "ridizu: set 0x500a failed 0x2019"},
  };
  connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    body->answerNext(0x9205, c.before);
    const int sentBefore = body->count(0x9205);
    // The pauses and the write count are taken anew for each case, as all cases share one
    // connected driver.
    waits.clear();
    if (!c.error) {
      throughPauses(driver->setSonyFocusMode(0x8002));
    } else {
      std::optional<CameraError> error;
      try {
        throughPauses(driver->setSonyFocusMode(0x8002));
      } catch (const CameraError& e) {
        error = e;
      }
      ASSERT_TRUE(error);
      EXPECT_EQ(error->kind(), *c.error);
      EXPECT_STREQ(error->what(), c.message);
    }
    EXPECT_EQ(body->count(0x9205) - sentBefore, c.attempts);
    // A pause lies between two attempts and none follows the last: four attempts give three waits
    // of 350 ms, and one attempt gives none.
    EXPECT_EQ(waits, std::vector<milliseconds>(static_cast<std::size_t>(c.attempts - 1), milliseconds(350)));
    EXPECT_TRUE(log.contains(c.logged));
  }
  EXPECT_EQ(body->transactions().back().data, (Bytes{0x02, 0x80}));
}

// connect() is left out on purpose; the driver has no transport to write to.
TEST_F(SonyCameraDriverTest, WithoutATransportWritesFailNotConnected) {
  const auto error = orvane::testing::failureOf<CameraError>(driver->setSonyFocusMode(1));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
  EXPECT_STREQ(error->what(), "camera not connected");
}

TEST_F(SonyCameraDriverTest, WritesUseTheirEncodingsOrTheDialWhenTheBodyGivesARange) {
  // Gives the aperture as a range without a list of values, which makes the driver turn the dial
  // instead of writing the target.
  const auto dialBody = [](std::uint64_t aperture) {
    SonyPropertyBlob blob;
    blob.numeric(0x5007, 0x0004, aperture).range(100, 1600, 100, 2);
    blob.numeric(0xD21E, 0x0006, 800).noForm();
    return blob.bytes();
  };
  body->properties = dialBody(560);
  connect();
  // Values go out low byte first: 0x8050 as two bytes, 50 80, and the shutter 0x000101F4, which is
  // 1/500 s, as four bytes, F4 01 01 00.
  runTask(driver->setSonyExposureProgram(0x8050));
  runTask(driver->setSonyShutterSpeed(0x10000 | 500));
  auto sent = body->transactions();
  EXPECT_EQ(sent[sent.size() - 2].parameters, std::vector<std::uint32_t>{0x500E});
  EXPECT_EQ(sent[sent.size() - 2].data, (Bytes{0x50, 0x80}));
  EXPECT_EQ(sent.back().operation, 0x9205);
  EXPECT_EQ(sent.back().data, (Bytes{0xF4, 0x01, 0x01, 0x00}));
  // 0x5007 has a range: the aperture dial is stepped with SetControlDeviceB.
  std::int64_t aperture = 560;
  // Plays the dial: a first data byte of 1 goes up by 70, any other down by 70. The properties
  // must change as well, since the driver learns from its next read whether the dial moved.
  body->onControl = [&](const SonyScriptedBody::Transaction& t) {
    if (t.operation != 0x9207 || t.parameters[0] != 0x5007) return;
    aperture = t.data[0] == 0x01 ? aperture + 70 : aperture - 70;
    body->properties = dialBody(static_cast<std::uint64_t>(aperture));
  };
  // Two steps, 560 to 630 to 700. The last transaction is a property read, so the driver has seen
  // the target reached before it returns.
  throughPauses(driver->setSonyAperture(700));
  EXPECT_EQ(aperture, 700);
  EXPECT_EQ(body->transactions().back().operation, 0x9209);
  // From 700 the dial goes to 770 and then 840, so no step lands on 800 and the driver reports an
  // error.
  const auto jumped = [&] {
    try {
      throughPauses(driver->setSonyAperture(800));
    } catch (const CameraError& e) {
      return std::string(e.what());
    }
    return std::string();
  }();
  EXPECT_EQ(jumped, "Sony exposure target is not a supported dial stop");
}

TEST_F(SonyCameraDriverTest, TheMagnifierWritesRatioAndPointAsEightBytes) {
  SonyPropertyBlob blob;
  blob.numeric(0xD21E, 0x0006, 800).noForm();
  body->properties = blob.bytes();
  connect();
  runTask(driver->setSonyMagnifier(45));
  const auto& last = body->transactions().back();
  EXPECT_EQ(last.operation, 0x9205);
  EXPECT_EQ(last.parameters, std::vector<std::uint32_t>{0xD254});
  // Four little-endian fields of two bytes: 240 (F0 00), 320 (40 01), the ratio times ten (2D 00
  // is 45) and zero. The log shows the same number written high to low.
  EXPECT_EQ(last.data, (Bytes{0xF0, 0x00, 0x40, 0x01, 0x2D, 0x00, 0x00, 0x00}));
  EXPECT_TRUE(log.contains("ridizu[magnifier]: writing 4.5x at 320,240 (0x2d014000f0)"));
  // The second argument replaces the 320 with 10 (0A 00); the 240 stays as the default.
  runTask(driver->setSonyMagnifier(100, 10));
  EXPECT_EQ(body->transactions().back().data, (Bytes{0xF0, 0x00, 0x0A, 0x00, 0x64, 0x00, 0x00, 0x00}));
}

TEST_F(SonyCameraDriverTest, TheIlce1M2HasNoMagnifierZoomOrDriveWrite) {
  body->model = "ILCE-1M2";
  // The properties mark both the magnifier and the drive mode as settable, so it is the model name
  // alone that makes the driver refuse.
  SonyPropertyBlob blob;
  blob.numeric(0xD254, 0x0008, 0, 1, 1).noForm();
  blob.numeric(0x5013, 0x0006, 1, 1, 1).enumeration({1, 2}, 4);
  body->properties = blob.bytes();
  connect();
  EXPECT_FALSE(driver->sonyMagnifierAvailable());
  EXPECT_EQ(driver->latestSonyStatus().magnifierAvailable, false);
  EXPECT_FALSE(driver->sonyDriveSettable());
  const auto sent = body->transactions().size();
  const auto error = orvane::testing::failureOf<CameraError>(driver->setSonyMagnifier(45));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::unsupported);
  EXPECT_STREQ(error->what(), "focus magnification is controlled on the Sony ILCE-1M2 camera body");
  const auto drive = orvane::testing::failureOf<CameraError>(driver->setDriveMode(2));
  ASSERT_TRUE(drive);
  EXPECT_STREQ(drive->what(), "drive mode is controlled on the Sony ILCE-1M2 camera body");
  // Both refusals come before anything is sent.
  EXPECT_EQ(body->transactions().size(), sent);
}

TEST_F(SonyCameraDriverTest, ModelRulesDecideWholeObjectReadsAndTheCapturedEvent) {
  struct Case {
    const char* model;
    bool wholeObjects;
    bool capturedEvent;
  };
  // The lower-case entry shows that the case of the model name does not matter, and its trailing
  // "a" that the variant follows the same rule as the ILCE-7RM3.
  for (const Case& c : {Case{"ilce-7rm3a", true, false}, Case{"ILCE-7RM3", true, false}, Case{"ILCE-7M3", true, true},
                        Case{"ILCE-7M4", false, true}}) {
    // The new body needs a new driver: the old one keeps its link to the old body and what it
    // learned from it.
    body = std::make_shared<SonyScriptedBody>();
    body->model = c.model;
    body->properties = usualProperties();
    driver = makeDriver();
    connect();
    EXPECT_EQ(driver->readsWholeObjects(), c.wholeObjects) << c.model;
    EXPECT_EQ(driver->bodyReportsCapturedEvent(), c.capturedEvent) << c.model;
  }
}

TEST_F(SonyCameraDriverTest, ABurstOfPropertyChangesCostsOneReadAfterTheQuiet) {
  connect();
  const int reads = body->count(0x9209);
  // Each event starts the wait again. After the loop 300 ms have passed, but only 100 ms since the
  // third event; 149 ms more make 249, and the last one reaches the 250 ms of quiet.
  for (int i = 0; i < 3; ++i) {
    body->sendEvent(0xC203, {});
    clock.advance(milliseconds(100));
  }
  EXPECT_EQ(body->count(0x9209), reads);
  clock.advance(milliseconds(149));
  EXPECT_EQ(body->count(0x9209), reads);
  clock.advance(milliseconds(1));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return body->count(0x9209) == reads + 1; }));
  // A further second without events shows that the burst left no second read behind.
  clock.advance(milliseconds(1000));
  QCoreApplication::processEvents();
  EXPECT_EQ(body->count(0x9209), reads + 1);
}

TEST_F(SonyCameraDriverTest, AnObjectAddedWithoutHandleCountsAnAwaitedCaptureButFetchesNothing) {
  // This model does not report the captured event, as the test of the model rules shows, so the
  // ObjectAdded event has to count the capture.
  body->model = "ILCE-7RM3";
  connect();
  runTask(driver->pressSonyShutter(true));
  EXPECT_EQ(driver->captureCount(), 0);
  // PTP/IP event packet: length, type 8, code 0xC201, transaction, parameter.
  body->sendEvent(0xC201, {0x12, 0, 0, 0, 8, 0, 0, 0, 0x01, 0xC2, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  // The handle 0xFFFFFFFF names no object. The event still counts for the press that waits for it,
  // but there is nothing to fetch, so no object is recorded as added.
  EXPECT_EQ(driver->captureCount(), 1);
  EXPECT_TRUE(log.contains("ridizu[still]: ObjectAdded handle=unreported"));
  QCoreApplication::processEvents();
  EXPECT_EQ(body->count(kPtpGetObjectInfo), 0);
  EXPECT_EQ(driver->addedObjects(), 0);
}

TEST_F(SonyCameraDriverTest, ASecondObjectAddedWhileATransferRunsIsOnlyRemembered) {
  connect();
  // The dataset, the thumbnail and the full object, in this order; a missing thumbnail makes the
  // body refuse GetThumb.
  body->objects[0x11] = {objectInfo(0x3801, "DSC1.JPG", "20270101T000000"), kJpeg, kJpeg};
  // Leaves the first request for object info unanswered, which keeps the transfer running while
  // the second event arrives.
  body->hold(kPtpGetObjectInfo);
  // Here the event comes without a packet header: code, transaction and handle, each low byte
  // first. The driver accepts this form as well as the full PTP/IP packet.
  body->sendEvent(0xC201, {0x01, 0xC2, 1, 0, 0, 0, 0x11, 0, 0, 0});
  EXPECT_TRUE(driver->transferRunning());
  body->sendEvent(0xC201, {0x01, 0xC2, 2, 0, 0, 0, 0x12, 0, 0, 0});
  EXPECT_EQ(driver->lastAddedHandle(), 0x12u);
  EXPECT_EQ(driver->addedObjects(), 2);
  body->release();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !driver->transferRunning(); }));
  // Still one after the release: the second handle is noted as the latest, but its object is not
  // fetched afterwards either.
  EXPECT_EQ(body->count(kPtpGetObjectInfo), 1);
  EXPECT_TRUE(log.contains("ridizu[still]: ObjectAdded handle 0x11 collected 6 bytes"));
}

TEST_F(SonyCameraDriverTest, APressIsPairedWithTheJpegTheBodyHandsOver) {
  // 0x11 makes the body save to host and card, so it hands the still over to the host.
  body->properties = usualProperties(800, 0x11);
  connect();
  ASSERT_TRUE(driver->savesToHostAndCard());
  ASSERT_TRUE(runTask(driver->prepareSonyStillJpeg()));
  runTask(driver->pressSonyShutter(true));
  // A press is two writes, first the half press 0xD2C1 and then the full press 0xD2C2. The value 2
  // presses and 1 lets go.
  const auto& sent = body->transactions();
  EXPECT_EQ(sent[sent.size() - 2].parameters, std::vector<std::uint32_t>{0xD2C1});
  EXPECT_EQ(sent.back().parameters, std::vector<std::uint32_t>{0xD2C2});
  EXPECT_EQ(sent.back().data, (Bytes{2, 0}));
  body->objects[0x21] = {objectInfo(0x3801, "DSC00021.JPG", "20270101T101010"), std::nullopt, kJpeg};
  // The wait is started before the events are sent. The first event counts the capture and the
  // second brings the handle, and the driver joins the two.
  auto wait = driver->awaitSonyStillJpeg();
  body->sendEvent(0xC206, {});
  body->sendEvent(0xC201, {0x01, 0xC2, 1, 0, 0, 0, 0x21, 0, 0, 0});
  const auto jpeg = throughPauses(std::move(wait));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(*jpeg, kJpeg);
  EXPECT_TRUE(log.contains("ridizu[still]: matched capture #1 to handle 0x21 (6 bytes)"));
  EXPECT_TRUE(log.contains("ridizu[host]: GetThumb(0x21) -> 0x2005; reading the object instead"));
  // The refused thumbnail is remembered: from now on this driver reads whole objects.
  EXPECT_TRUE(driver->readsWholeObjects());
  runTask(driver->pressSonyShutter(false));
  EXPECT_EQ(body->transactions().back().parameters, std::vector<std::uint32_t>{0xD2C1});
  EXPECT_EQ(body->transactions().back().data, (Bytes{1, 0}));
}

TEST_F(SonyCameraDriverTest, AWaitWithoutAFiredCollectionIsNotPreparedAndTwoCapturesFail) {
  connect();
  // Nothing was begun and no press was made, so the wait returns at once instead of running into
  // its limit.
  EXPECT_EQ(runTask(driver->awaitStillCollection()).failure, StillCollectionFailure::notPrepared);
  driver->stillCollector().beginStillCollection();
  runTask(driver->pressSonyShutter(true));
  auto wait = driver->awaitStillCollection();
  // One press but two captures: the driver cannot tell which still belongs to the press, so it
  // fails instead of choosing one.
  body->sendEvent(0xC206, {});
  body->sendEvent(0xC206, {});
  EXPECT_EQ(throughPauses(std::move(wait)).failure, StillCollectionFailure::multipleCaptures);
  // Undecided for 15 s: timed out.
  driver->stillCollector().beginStillCollection();
  runTask(driver->pressSonyShutter(true));
  // Steps of one second, so the 15 s limit is reached after about 15 turns of the loop.
  EXPECT_EQ(throughPauses(driver->awaitStillCollection(), milliseconds(1000)).failure,
            StillCollectionFailure::timedOut);
}

TEST_F(SonyCameraDriverTest, AScheduledCaptureRefusesToStartDuringATransferAndHoldsTheBody) {
  connect();
  body->objects[0x31] = {objectInfo(0x3801, "A.JPG", ""), kJpeg, kJpeg};
  body->hold(kPtpGetObjectInfo);
  body->sendEvent(0xC201, {0x01, 0xC2, 1, 0, 0, 0, 0x31, 0, 0, 0});
  try {
    driver->beginScheduledSonyCapture();
    ADD_FAILURE() << "expected a refusal";
  } catch (const CameraError& e) {
    EXPECT_EQ(e.kind(), CameraErrorKind::state);
    EXPECT_STREQ(e.what(), "Sony transfer in progress before scheduled capture");
  }
  // The refused start must leave no trace, or the driver would go on holding back transfers.
  EXPECT_FALSE(driver->scheduledCapture());
  body->release();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !driver->transferRunning(); }));
  // Lets whatever the finished transfer still has queued run, before the second attempt to start.
  QCoreApplication::processEvents();
  driver->beginScheduledSonyCapture();
  EXPECT_TRUE(driver->scheduledCapture());
  const int infos = body->count(kPtpGetObjectInfo);
  // During a scheduled capture an added object starts no transfer, so the number of object info
  // requests stays as it was.
  body->sendEvent(0xC201, {0x01, 0xC2, 2, 0, 0, 0, 0x31, 0, 0, 0});
  QCoreApplication::processEvents();
  EXPECT_EQ(body->count(kPtpGetObjectInfo), infos);
  driver->endScheduledSonyCapture();
  EXPECT_FALSE(driver->scheduledCapture());
}

TEST_F(SonyCameraDriverTest, LiveViewGivesUpAfterEightFailuresOnlyOnABodyThatNeverDeliveredAFrame) {
  connect();
  runTask(driver->startLiveView());
  std::optional<std::string> streamError;
  auto subscription = driver->frameStream().listen({}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const CameraError& error) {
      streamError = error.what();
    }
  });
  // The ticks are called by hand, so exactly eight failures are counted. The body has no frame set
  // and answers each with 0x2009.
  for (int i = 0; i < 8; ++i) runTask(driver->sonyLiveViewTick());
  EXPECT_FALSE(driver->liveViewRunning());
  EXPECT_EQ(streamError, "live view unavailable: GetObject -> 0x2009 data=null");
  EXPECT_TRUE(log.contains("ridizu: live view unavailable on this body, polling stopped"));

  // The bytes around the picture are there to be cut off: what is delivered runs from FF D8 to FF
  // D9.
  body->liveViewFrame = {0x00, 0xFF, 0xD8, 0x05, 0xFF, 0xD9, 0x00};
  std::vector<Bytes> frames;
  auto frameSubscription = driver->frameStream().listen([&](const Bytes& f) { frames.push_back(f); });
  runTask(driver->sonyLiveViewTick());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (Bytes{0xFF, 0xD8, 0x05, 0xFF, 0xD9}));
  body->liveViewFrame = {0x01, 0x02};
  LogCapture failures;
  // Once a frame has been delivered, failures no longer end in giving up. The count reaches 80 and
  // not 88, so the good frame set the earlier eight back to zero.
  for (int i = 0; i < 80; ++i) runTask(driver->sonyLiveViewTick());
  EXPECT_EQ(driver->liveViewFailures(), 80);
  // The capture was opened after the first eight failures, so only lines of the later 80 are
  // counted.
  int logged = 0;
  for (const auto& line : failures.lines()) logged += line.find("ridizu: live view frame failed (") == 0;
  EXPECT_EQ(logged, 5);  // 1st to 3rd, 40th and 80th
  EXPECT_TRUE(failures.contains("ridizu: live view frame failed (40): no JPEG in 2B frame head=01 02"));
}

TEST_F(SonyCameraDriverTest, WifiSessionsRetryTransientFailures) {
  driver = makeDriver(true);
  int failing = 2;
  driver = std::make_unique<SonyCameraDriver>(
      [&]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
        ++opens;
        // Two attempts throw, with 2 and then 1 left, and the third finds 0 and gets the link.
        if (failing-- > 0) throw CameraError(CameraErrorKind::timedOut, "Timed out");
        std::shared_ptr<PtpTransport> link = body;
        co_return link;
      },
      true,
      SonyDriverClock{[this](milliseconds pause) {
                        waits.push_back(pause);
                        return clock.sleep(pause);
                      },
                      [this] { return std::chrono::steady_clock::time_point(clock.now()); }});
  throughPauses(driver->connect(), milliseconds(500));
  EXPECT_EQ(opens, 3);
  // The pause grows from 1.5 s to 3 s, and none follows the attempt that succeeds.
  EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(1500), milliseconds(3000)}));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: session connect attempt 3/4"));
}

TEST_F(SonyCameraDriverTest, HeldStillsAreDrainedThroughAStorageProbe) {
  // No still is held at connect, so the drain is started only by the later read that reports one.
  body->properties = usualProperties(800, 0x11, 0);
  connect();
  body->handles = {0x41, 0x42};
  body->objects[0x41] = {objectInfo(0x3801, "DSC00041.JPG", ""), kJpeg, kJpeg};
  body->properties = usualProperties(800, 0x11, 1);
  // Once the still is read the body holds none.
  body->onTransaction = [&](const SonyScriptedBody::Transaction& t) {
    // Without this the body would go on reporting a held still. The second handle, 0x42, is listed
    // but has no object behind it, and the drain must stop before asking for it.
    if (t.operation == kPtpGetThumb) body->properties = usualProperties(800, 0x11, 0);
  };
  // The read only starts the drain, which goes on after this task has ended; hence the wait for
  // both the transfer and the held count.
  runTask(driver->readSonyProperties());
  EXPECT_TRUE(log.contains("ridizu[host]: 1 held for the host (draining=false transport=true)"));
  // The drain reads again after the still: the body holds none then.
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] { return !driver->transferRunning() && driver->pendingHostImages() == 0; }));
  EXPECT_TRUE(log.contains("ridizu[host]: storage 0xffffffff has 2 handle(s): 0x41 0x42"));
  EXPECT_TRUE(log.contains("ridizu: collected a held still (6 bytes)"));
  EXPECT_EQ(driver->lastAddedHandle(), 0x41u);
}

TEST_F(SonyCameraDriverTest, ABodyThatHidesItsStoreIsNotProbedAgain) {
  body->properties = usualProperties(800, 0x11, 0);
  connect();
  // Both queries of the first drain are answered with 0x2013, which the driver takes to mean that
  // the store stays hidden.
  body->answerNext(kPtpGetObjectHandles, {0x2013, 0x2013});
  runTask(driver->drainHeldStills());
  EXPECT_TRUE(log.contains("ridizu[host]: GetObjectHandles(0xffffffff) -> 0x2013"));
  EXPECT_TRUE(log.contains("ridizu[host]: this body will not expose its store — the queue can only be stopped at the camera"));
  EXPECT_TRUE(log.contains("ridizu[host]: no usable object handle — nothing to drain"));
  const int probes = body->count(kPtpGetObjectHandles);
  EXPECT_EQ(probes, 2);
  // Half a minute later there is still no new query, so the driver has remembered the answer and
  // is not merely pausing.
  clock.advance(milliseconds(30000));
  runTask(driver->drainHeldStills());
  EXPECT_EQ(body->count(kPtpGetObjectHandles), probes);
}

TEST_F(SonyCameraDriverTest, ExposureDialRefusals) {
  connect();
  // Returns the error's text, or an empty string when the dial reached its target.
  const auto failure = [&](std::uint16_t code, std::int64_t target) {
    try {
      throughPauses(driver->stepSonyExposureDial(code, target));
    } catch (const CameraError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // The lower 16 bits, the denominator, are zero here, so the target is turned down as invalid.
  EXPECT_EQ(failure(0xD20D, 0x10000), "invalid Sony exposure target");
  // 0xD20D is reported without access bytes of "/01": no dial to turn.
  SonyPropertyBlob locked;
  locked.numeric(0xD20D, 0x0006, 0x10000 | 250, 1, 2).noForm();
  locked.numeric(0xD21E, 0x0006, 800).noForm();
  body->properties = locked.bytes();
  // A new driver is needed: the old one knows seven properties and would drop a read of two as
  // truncated. The next read also brings two, which is enough for this driver.
  driver = makeDriver();
  connect();
  EXPECT_EQ(failure(0xD20D, 0x10000 | 500), "Sony exposure control is unavailable");
  SonyPropertyBlob stuck;
  stuck.numeric(0xD20D, 0x0006, 0x10000 | 250, 1, 1).noForm();
  stuck.numeric(0xD21E, 0x0006, 800).noForm();
  body->properties = stuck.bytes();
  runTask(driver->readSonyProperties());
  // The body accepts the control but goes on reporting 1/250 s, and the driver gives up instead of
  // turning for ever.
  EXPECT_EQ(failure(0xD20D, 0x10000 | 500), "Sony exposure dial did not move");
  EXPECT_EQ(failure(0xD20D, 0x10000 | 250), "");  // already there
}

TEST_F(SonyCameraDriverTest, OneShotAutofocusHalfPressesUntilTheBodyLocks) {
  int reads = 0;
  body->onControl = [&](const SonyScriptedBody::Transaction&) { reads = 0; };
  connect();
  SonyPropertyBlob focusing;
  focusing.numeric(0xD213, 0x0002, 1).noForm();
  SonyPropertyBlob locked;
  locked.numeric(0xD213, 0x0002, 2).noForm();
  body->properties = focusing.bytes();
  // The new driver knows no properties yet, so a read with a single value is accepted.
  driver = makeDriver();
  connect();
  // 0xD213 changes from 1 to 2 before the half press, so the driver finds the lock when it reads
  // after pressing.
  body->properties = locked.bytes();
  throughPauses(driver->sonyAutofocusOnce());
  EXPECT_TRUE(log.contains("ridizu: AF press -> S1 0xd2c1"));
  EXPECT_TRUE(log.contains("ridizu: AF locked (0xD213=2 0xD254=unset 0xD213seen=true)"));
  EXPECT_TRUE(log.contains("ridizu: AF release -> S1 0xd2c1"));
  // The last write lets the half press go; otherwise the body would be left holding its focus.
  EXPECT_EQ(body->transactions().back().data, (Bytes{1, 0}));
}

TEST_F(SonyCameraDriverTest, AScheduledCaptureDrainsHeldStillsOnlyWhenAsked) {
  body->properties = usualProperties(800, 0x11, 0);
  connect();
  // The capture begins before the body reports a held still, so the read that follows is made
  // under the scheduled capture.
  driver->beginScheduledSonyCapture();
  body->handles = {0x51};
  body->objects[0x51] = {objectInfo(0x3801, "A.JPG", ""), kJpeg, kJpeg};
  body->properties = usualProperties(800, 0x11, 1);
  runTask(driver->readSonyProperties());
  QCoreApplication::processEvents();
  EXPECT_EQ(body->count(kPtpGetObjectHandles), 0);  // no drain from a read
  body->onTransaction = [&](const SonyScriptedBody::Transaction& t) {
    if (t.operation == kPtpGetThumb) body->properties = usualProperties(800, 0x11, 0);
  };
  // The explicit call drains although the capture is still running. The hook above lets the held
  // count fall to zero once the thumbnail has been read, which lets the drain come to an end.
  EXPECT_TRUE(runTask(driver->drainForScheduledCapture()));
  EXPECT_GE(body->count(kPtpGetObjectHandles), 1);
  driver->endScheduledSonyCapture();
}

}  // namespace
}  // namespace orvane::camera
