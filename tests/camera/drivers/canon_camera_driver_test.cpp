#include "camera/drivers/canon_camera_driver.h"

#include <gtest/gtest.h>

#include "camera/drivers/core/canon_record_bytes.h"
#include "camera/drivers/driven_task.h"
#include "camera/drivers/scripted_ptp_transport.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using namespace orvane::camera::testing;
using orvane::testing::driveFailure;
using orvane::testing::driveTask;
using orvane::testing::LogCapture;
using orvane::testing::ManualCameraClock;
using orvane::testing::ScriptedPtpTransport;

std::vector<std::uint8_t> batchBytes(std::initializer_list<std::vector<std::uint8_t>> records) {
  std::vector<std::uint8_t> data = joinedRecords(records);
  const std::vector<std::uint8_t> end = terminator();
  data.insert(data.end(), end.begin(), end.end());
  return data;
}

const std::vector<std::uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x01, 0x02, 0xFF, 0xD9};

// A Canon body behind a scripted link: its event stream answers what each
// test queues, and an empty batch (the terminating record) otherwise.
class CanonCameraDriverTest : public ::testing::Test {
 protected:
  CanonCameraDriverTest() {
    body->answer(kCanonGetEvent, [](const ScriptedPtpTransport::Sent&) {
      return PtpContainer{kPtpOk, {}, terminator()};
    });
  }

  void connect(std::initializer_list<std::vector<std::uint8_t>> firstBatch = {valueRecord(kCanonIso, 100)}) {
    body->queueData(kCanonGetEvent, batchBytes(firstBatch));
    driveTask(clock, driver.connect());
    body->clearSent();
  }

  std::vector<std::uint8_t> setData(std::uint32_t code, std::uint32_t value) { return words({12, code, value}); }

  std::shared_ptr<ScriptedPtpTransport> body = std::make_shared<ScriptedPtpTransport>();
  ManualCameraClock clock;
  bool shot = false;
  CanonCameraDriver driver{[this]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
                             std::shared_ptr<PtpTransport> link = body;
                             co_return link;
                           },
                           clock, [this] { return shot; }};
};

TEST_F(CanonCameraDriverTest, ConnectingSetsTheSessionUpAndDrainsEventsUntilPropertiesArrive) {
  LogCapture log;
  body->queueData(kCanonGetEvent, terminator());
  body->queueData(kCanonGetEvent, terminator());
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonIso, 100)}));
  const std::int64_t start = clock.nowMicros();
  driveTask(clock, driver.connect());
  EXPECT_TRUE(driver.connected());
  EXPECT_EQ(body->operations(),
            (std::vector<std::uint16_t>{kPtpOpenSession, kPtpGetDeviceInfo, kCanonSetRemoteMode, kCanonSetEventMode,
                                        kCanonEventStreamSetup, kCanonGetEvent, kCanonGetEvent, kCanonGetEvent}));
  EXPECT_EQ(body->sent()[2].parameters, std::vector<std::uint32_t>{1});
  EXPECT_EQ(body->sent()[3].parameters, std::vector<std::uint32_t>{1});
  EXPECT_EQ(body->sent()[4].parameters, std::vector<std::uint32_t>{0x1FFF});
  EXPECT_EQ(clock.nowMicros() - start, 300'000) << "two 150 ms pauses between the three polls";
  EXPECT_TRUE(log.contains("ridizu[canon]: transport ready (scripted body)"));
  EXPECT_TRUE(log.contains("ridizu[canon]: session open, draining events…"));
  EXPECT_TRUE(log.contains("ridizu[canon]: connect complete"));
  EXPECT_EQ(driver.latestStatus().iso, 100);

  body->clearSent();
  clock.advance(1199ms);
  EXPECT_EQ(body->count(kCanonGetEvent), 0u);
  clock.advance(1ms);
  EXPECT_EQ(body->count(kCanonGetEvent), 1u) << "the poll tick every 1.2 s";
  clock.advance(1200ms);
  EXPECT_EQ(body->count(kCanonGetEvent), 2u);
}

TEST_F(CanonCameraDriverTest, ABodyThatStaysSilentIsPolledFiveTimesAtConnect) {
  driveTask(clock, driver.connect());
  EXPECT_EQ(body->count(kCanonGetEvent), 5u);
  EXPECT_TRUE(driver.connected());
}

TEST_F(CanonCameraDriverTest, AConnectThatFailsHalfWayLeavesNoLinkAndNoPoll) {
  body->queueCode(kPtpOpenSession, 0x2002);
  EXPECT_TRUE(driveFailure<CameraError>(clock, driver.connect()));
  EXPECT_FALSE(driver.connected());
  EXPECT_FALSE(body->isOpen()) << "the half-open link is closed";
  body->clearSent();
  clock.advance(5000ms);
  EXPECT_TRUE(body->sent().empty()) << "no poll tick was started";
}

TEST_F(CanonCameraDriverTest, ThePollTickLogsAFailedPollAndPollsAgainNextTime) {
  connect();
  LogCapture log;
  body->breakLink();
  clock.advance(1200ms);
  EXPECT_TRUE(log.contains("ridizu[canon]: event poll failed: the link to the body dropped"));
  clock.advance(1200ms);
  EXPECT_EQ(body->count(kCanonGetEvent), 2u);
  EXPECT_THROW(driveTask(clock, driver.readStatus()), CameraError) << "a direct read passes the failure on";
}

TEST_F(CanonCameraDriverTest, ARefusedOrDatalessPollKeepsThePreviousStatus) {
  connect();
  const CameraStatus before = driver.latestStatus();
  LogCapture log;
  body->queueCode(kCanonGetEvent, kPtpDeviceBusy);
  EXPECT_EQ(driveTask(clock, driver.readStatus()), before);
  body->queue(kCanonGetEvent, {kPtpOk, {}, std::vector<std::uint8_t>{}});
  driveTask(clock, driver.readStatus());
  body->queue(kCanonGetEvent, {kPtpOk, {}, std::nullopt});
  EXPECT_EQ(driveTask(clock, driver.readStatus()), before);
  EXPECT_TRUE(log.contains("ridizu[canon]: GetEvent -> 0x2019 data=null"));
  EXPECT_TRUE(log.contains("ridizu[canon]: GetEvent -> 0x2001 data=null"));
  body->queueData(kCanonGetEvent, {1, 2, 3});
  EXPECT_EQ(driveTask(clock, driver.readStatus()), before) << "three bytes hold no record";
}

TEST_F(CanonCameraDriverTest, TheStatusFollowsTheHeldPropertiesAndIsPublishedOnlyWhenItChanges) {
  std::vector<CameraStatus> published;
  auto subscription = driver.statusStream().listen([&](const CameraStatus& status) { published.push_back(status); });
  connect({valueRecord(kCanonIso, 72), valueRecord(kCanonAperture, 40), valueRecord(kCanonShutterSpeed, 96),
           valueRecord(kCanonBatteryLevel, 4), valueRecord(kCanonExposureMode, 1), valueRecord(kCanonFocusMode, 3),
           listRecord(kCanonIso, {0xFFFFFFFF, 72, 80}), listRecord(kCanonFocusMode, {0, 3})});
  ASSERT_EQ(published.size(), 1u);
  const CameraStatus& status = published[0];
  EXPECT_EQ(status.iso, 72);
  EXPECT_EQ(status.aperture, 40);
  EXPECT_EQ(status.shutter, 96);
  EXPECT_EQ(status.exposureCompensation, std::nullopt);
  EXPECT_EQ(status.batteryLevel, 75);
  EXPECT_FALSE(status.movieRecording);
  EXPECT_EQ(status.isoChoices, (std::vector<std::int64_t>{72, 80}));
  EXPECT_TRUE(status.apertureChoices.empty());
  EXPECT_EQ(status.writable, (CameraStatusWritable{false, true, true})) << "shutter priority";
  EXPECT_EQ(status.focusMode, 3);
  EXPECT_EQ(status.focusModeWritable, true);
  EXPECT_EQ(status.exposureProgram, 1);
  EXPECT_EQ(status.exposureProgramWritable, false) << "no program list";
  EXPECT_EQ(status.magnification, 10);
  EXPECT_EQ(status.magnifierAvailable, true);

  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonIso, 72)}));
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(published.size(), 1u) << "the same values again publish nothing";
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonMovieRecord, 4)}));
  driveTask(clock, driver.readStatus());
  ASSERT_EQ(published.size(), 2u);
  EXPECT_TRUE(published[1].movieRecording);
}

TEST_F(CanonCameraDriverTest, ASilentEventStreamIsReArmedOnceAndEachStepIsLogged) {
  connect();
  LogCapture log;
  body->queueCode(kCanonSetEventMode, kPtpDeviceBusy);
  for (int i = 0; i < 26; ++i) driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[canon]: 25 empty batches — re-arming the event stream"));
  EXPECT_EQ(body->count(kCanonSetRemoteMode), 1u) << "once per silent run";
  EXPECT_EQ(body->count(kCanonEventStreamSetup), 1u) << "a refused step does not stop the sequence";
  EXPECT_TRUE(log.contains("ridizu[canon]: re-arm 0x9114 -> 0x2001"));
  EXPECT_TRUE(log.contains("ridizu[canon]: re-arm 0x9115 -> 0x2019"));
  EXPECT_TRUE(log.contains("ridizu[canon]: re-arm 0x913d -> 0x2001"));

  body->breakLink();
  driveTask(clock, driver.rearmCanonEventStream());
  EXPECT_TRUE(log.contains("ridizu[canon]: re-arm failed the link to the body dropped"));
  EXPECT_EQ(body->count(kCanonSetEventMode), 1u) << "a broken link ends the sequence";
}

TEST_F(CanonCameraDriverTest, EachSetterWritesItsPropertyAndPollsAfterwards) {
  connect();
  struct Row {
    const char* name;
    std::function<QCoro::Task<>(CanonCameraDriver&)> set;
    std::uint32_t property;
  };
  const Row table[] = {
      {"setAperture", [](CanonCameraDriver& d) { return d.setAperture(45); }, 0xD101},
      {"setShutterSpeed", [](CanonCameraDriver& d) { return d.setShutterSpeed(45); }, 0xD102},
      {"setIso", [](CanonCameraDriver& d) { return d.setIso(45); }, 0xD103},
      {"setExposureMode", [](CanonCameraDriver& d) { return d.setExposureMode(45); }, 0xD105},
      {"setDriveMode", [](CanonCameraDriver& d) { return d.setDriveMode(45); }, 0xD106},
      {"setFocusMode", [](CanonCameraDriver& d) { return d.setFocusMode(45); }, 0xD108},
  };
  for (const Row& row : table) {
    body->clearSent();
    driveTask(clock, row.set(driver));
    ASSERT_EQ(body->operations(), (std::vector<std::uint16_t>{kCanonSetDevicePropValueEx, kCanonGetEvent})) << row.name;
    EXPECT_TRUE(body->sent()[0].parameters.empty()) << row.name;
    EXPECT_EQ(body->sent()[0].data, setData(row.property, 45)) << row.name;
  }
}

TEST_F(CanonCameraDriverTest, ABusyBodyIsAskedUpToFourTimesOrForTheBudget) {
  connect();
  struct Case {
    const char* what;
    int busyAnswers;  // -1: busy for good
    bool withBudget;
    std::size_t writes;
    bool fails;
  };
  const Case cases[] = {
      {"three busy answers, then OK", 3, false, 4, false},
      {"four busy answers", 4, false, 4, true},
      {"busy for 10 s within the drive mode's 12 s budget", 29, true, 30, false},
      {"busy past the 12 s budget", -1, true, 36, true},
  };
  for (const Case& c : cases) {
    body->clearSent();
    if (c.busyAnswers < 0) body->answerCode(kCanonSetDevicePropValueEx, kPtpDeviceBusy);
    for (int i = 0; i < c.busyAnswers; ++i) body->queueCode(kCanonSetDevicePropValueEx, kPtpDeviceBusy);
    LogCapture log;
    auto write = c.withBudget ? driver.setDriveMode(1) : driver.setIso(1);
    const std::string property = c.withBudget ? "0xd106" : "0xd103";
    if (c.fails) {
      const auto error = driveFailure<CameraError>(clock, std::move(write));
      ASSERT_TRUE(error) << c.what;
      EXPECT_EQ(error->kind(), CameraErrorKind::state) << c.what;
      EXPECT_STREQ(error->what(), "set failed: 0x2019") << c.what;
      EXPECT_TRUE(log.contains("ridizu[canon]: set " + property + " failed 0x2019")) << c.what;
    } else {
      driveTask(clock, std::move(write));
      EXPECT_EQ(body->operations().back(), kCanonGetEvent) << c.what << ": a poll after the accepted write";
    }
    EXPECT_EQ(body->count(kCanonSetDevicePropValueEx), c.writes) << c.what;
    EXPECT_TRUE(log.contains("ridizu[canon]: set " + property + " busy, retry 3")) << c.what;
    EXPECT_FALSE(log.contains("busy, retry " + std::to_string(c.writes))) << c.what << ": the last answer is no retry";
    body->answerCode(kCanonSetDevicePropValueEx, kPtpOk);
  }
}

TEST_F(CanonCameraDriverTest, AnyOtherRefusalFailsAtOnceAndNoLinkIsNotConnected) {
  const auto unconnected = driveFailure<CameraError>(clock, driver.setIso(1));
  ASSERT_TRUE(unconnected);
  EXPECT_EQ(unconnected->kind(), CameraErrorKind::state);
  EXPECT_STREQ(unconnected->what(), "camera not connected");

  connect();
  body->queueCode(kCanonSetDevicePropValueEx, 0x2005);
  const auto refused = driveFailure<CameraError>(clock, driver.setAperture(1));
  ASSERT_TRUE(refused);
  EXPECT_STREQ(refused->what(), "set failed: 0x2005");
  EXPECT_EQ(body->count(kCanonSetDevicePropValueEx), 1u);
  EXPECT_EQ(body->count(kCanonGetEvent), 0u) << "no poll after a refusal";
}

TEST_F(CanonCameraDriverTest, MovieRecordingIsAskedForAndStandsInUntilTheBodyReports) {
  connect();
  driveTask(clock, driver.setMovieRecord(true));
  EXPECT_EQ(body->sent()[0].data, setData(0xD1B8, 4));
  EXPECT_TRUE(driver.latestStatus().movieRecording) << "the application's request while the body says nothing";
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonMovieRecord, 0)}));
  driveTask(clock, driver.readStatus());
  EXPECT_FALSE(driver.latestStatus().movieRecording) << "the body's report wins";
  body->clearSent();
  driveTask(clock, driver.setMovieRecord(false));
  EXPECT_EQ(body->sent()[0].data, setData(0xD1B8, 0));

  body->queueCode(kCanonSetDevicePropValueEx, 0x2002);
  EXPECT_TRUE(driveFailure<CameraError>(clock, driver.setMovieRecord(true)));
  EXPECT_FALSE(driver.appRecording()) << "a refused start is not remembered";
}

TEST_F(CanonCameraDriverTest, TheApplicationsOwnBracketWriteIsNotReportedAsTheCameras) {
  connect({valueRecord(kCanonAebBracket, 0)});
  LogCapture log;
  body->queueCode(kCanonSetDevicePropValueEx, kPtpOk);
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonAebBracket, 0x18)}));
  driveTask(clock, driver.setCanonBracket(0x18));
  EXPECT_EQ(body->sent()[0].data, setData(0xD1D9, 0x18));
  EXPECT_FALSE(log.contains("the camera changed its bracket"));
  EXPECT_EQ(driver.ownBracketStepEv(), 3.0);
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonAebBracket, 0x0B)}));
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[canon]: the camera changed its bracket — 0x18 -> 0xb (1.3333333333333333EV steps)"));
}

TEST_F(CanonCameraDriverTest, TheShutterPollsThenPressesAndAnAcceptedReleaseEndsTheShotTiming) {
  connect();
  driveTask(clock, driver.pressShutter(true));
  EXPECT_EQ(body->operations(),
            (std::vector<std::uint16_t>{kCanonGetEvent, kCanonRemoteReleaseOn, kCanonRemoteReleaseOn}));
  EXPECT_EQ(body->sent()[1].parameters, std::vector<std::uint32_t>{1});
  EXPECT_EQ(body->sent()[2].parameters, std::vector<std::uint32_t>{2});
  EXPECT_EQ(driver.lastReleaseEnd(), std::nullopt);
  clock.advance(500ms);
  body->clearSent();
  driveTask(clock, driver.pressShutter(false));
  EXPECT_EQ(body->operations(), (std::vector<std::uint16_t>{kCanonRemoteReleaseOff, kCanonRemoteReleaseOff}));
  EXPECT_EQ(body->sent()[0].parameters, std::vector<std::uint32_t>{2});
  EXPECT_EQ(body->sent()[1].parameters, std::vector<std::uint32_t>{1});
  EXPECT_EQ(driver.lastReleaseEnd(), clock.nowMicros());

  shot = true;
  LogCapture log;
  clock.advance(250ms);
  body->queueData(kCanonGetEvent, batchBytes({valueRecord(kCanonIso, 200), record(kCanonObjectAddedEx, {}),
                                              record(kCanonCameraStatusChanged, words({0x7}))}));
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[canon]: shot-time changes 0xd103=100->200"));
  EXPECT_TRUE(log.contains("ridizu[canon]: status 0x7 (+250ms, 1 files)"));

  body->clearSent();
  driveTask(clock, driver.pressShutter(true, false));
  EXPECT_EQ(body->operations(), (std::vector<std::uint16_t>{kCanonGetEvent, kCanonRemoteReleaseOn}));
  body->queueCode(kCanonRemoteReleaseOff, 0x2019);
  const auto refused = driveFailure<CameraError>(clock, driver.pressShutter(false, false));
  ASSERT_TRUE(refused);
  EXPECT_STREQ(refused->what(), "EOS_RemoteReleaseOff -> 0x2019");
}

TEST_F(CanonCameraDriverTest, LiveViewDeliversFramesAndCountsFailures) {
  connect();
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::string> errors;
  auto subscription = driver.frameStream().listen(
      [&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); },
      [&](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          errors.emplace_back(e.what());
        }
      });
  body->queueData(kCanonGetViewFinderData, joinedRecords({record(0x12, {1}), record(1, kJpeg)}));
  driveTask(clock, driver.startLiveView());
  clock.advance(125ms);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], kJpeg);
  EXPECT_TRUE(driver.liveViewWorked());
  const ScriptedPtpTransport::Sent fetch = body->sent().back();
  EXPECT_EQ(fetch.operation, kCanonGetViewFinderData);
  EXPECT_EQ(fetch.parameters, std::vector<std::uint32_t>{0x200000});
  EXPECT_EQ(fetch.timeout, 4000ms);

  LogCapture log;
  body->queueCode(kCanonGetViewFinderData, 0xA102);
  body->queueData(kCanonGetViewFinderData, record(0x12, std::vector<std::uint8_t>(8, 0)));
  body->queue(kCanonGetViewFinderData, {kPtpOk, {}, std::vector<std::uint8_t>{}});
  clock.advance(375ms);
  EXPECT_TRUE(log.contains("ridizu[canon]: live view frame failed (1): GetViewFinderData -> 0xa102 data=null"));
  EXPECT_TRUE(log.contains("ridizu[canon]: live view frame failed (2): no JPEG in 16B frame"));
  EXPECT_TRUE(log.contains("ridizu[canon]: live view frame failed (3): GetViewFinderData -> 0x2001 data=0"));
  body->queueData(kCanonGetViewFinderData, record(9, kJpeg));
  clock.advance(125ms);
  EXPECT_TRUE(log.contains("ridizu[canon]: live view recovered (8B jpeg)"));
  EXPECT_EQ(frames.size(), 2u);

  body->answerCode(kCanonGetViewFinderData, 0xA102);
  clock.advance(125ms * 50);
  EXPECT_TRUE(driver.liveViewRunning()) << "a body that has shown frames keeps polling";
  EXPECT_TRUE(errors.empty());
  driver.stopCanonLiveView();
  EXPECT_TRUE(log.contains("ridizu[canon]: live view stopped"));
  body->clearSent();
  clock.advance(1000ms);
  EXPECT_EQ(body->count(kCanonGetViewFinderData), 0u);
}

TEST_F(CanonCameraDriverTest, ABodyThatNeverShowsAFrameIsGivenUpAtTheEighthFailure) {
  connect();
  std::vector<std::string> errors;
  auto subscription = driver.frameStream().listen({}, [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
  });
  body->answerCode(kCanonGetViewFinderData, 0xA102);
  LogCapture log;
  driveTask(clock, driver.startLiveView());
  clock.advance(125ms * 7);
  EXPECT_TRUE(driver.liveViewRunning());
  clock.advance(125ms);
  EXPECT_FALSE(driver.liveViewRunning());
  EXPECT_TRUE(log.contains("ridizu[canon]: live view unavailable on this body, polling stopped"));
  EXPECT_EQ(errors, std::vector<std::string>{"live view unavailable: GetViewFinderData -> 0xa102 data=null"});
}

TEST_F(CanonCameraDriverTest, NoFrameIsFetchedWhileOneIsRunningOrTheShutterIsPressed) {
  connect();
  body->answer(kCanonGetViewFinderData,
               [](const ScriptedPtpTransport::Sent&) { return PtpContainer{kPtpOk, {}, record(1, kJpeg)}; });
  platform::Completer<void> gate = body->holdNext(kCanonGetViewFinderData);
  driveTask(clock, driver.startLiveView());
  clock.advance(500ms);
  EXPECT_EQ(body->count(kCanonGetViewFinderData), 1u) << "the ticks skip while the first fetch waits";
  gate.complete();
  clock.advance(125ms);
  EXPECT_EQ(body->count(kCanonGetViewFinderData), 2u);

  driveTask(clock, driver.pressShutter(true));
  body->clearSent();
  clock.advance(500ms);
  EXPECT_EQ(body->count(kCanonGetViewFinderData), 0u) << "not while the shutter is held";
  driveTask(clock, driver.pressShutter(false));
  clock.advance(125ms);
  EXPECT_EQ(body->count(kCanonGetViewFinderData), 1u);
}

TEST_F(CanonCameraDriverTest, AZoomChangeLogsTheBlocksOfTheNextTwoFrames) {
  connect();
  driveTask(clock, driver.setCanonZoom(50));
  EXPECT_EQ(body->sent().back().operation, kCanonZoom);
  EXPECT_EQ(body->sent().back().parameters, std::vector<std::uint32_t>{5});
  EXPECT_EQ(driver.zoomTenths(), 50);
  EXPECT_EQ(driver.latestStatus().magnification, 50);
  body->answer(kCanonGetViewFinderData, [](const ScriptedPtpTransport::Sent&) {
    return PtpContainer{kPtpOk, {}, joinedRecords({record(2, {9}), record(0x12, {9}), record(0x16, {9}),
                                                   record(0x14, {0xAB, 0xCD}), record(1, kJpeg)})};
  });
  LogCapture log;
  driveTask(clock, driver.startLiveView());
  clock.advance(375ms);
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ridizu[canon]: lv block 0x14 2B abcd"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ridizu[canon]: lv block 0x1 8B ffd8ffe00102ffd9"), 2);
  EXPECT_FALSE(log.contains("lv block 0x12")) << "routine blocks are left out";
  EXPECT_FALSE(log.contains("lv block 0x2 "));

  body->queueCode(kCanonZoom, 0x2002);
  EXPECT_TRUE(driveFailure<CameraError>(clock, driver.setCanonZoom(100)));
  EXPECT_EQ(driver.zoomTenths(), 50) << "a refused zoom changes nothing";
  EXPECT_TRUE(driveFailure<CameraError>(clock, driver.setCanonZoom(20)));
}

TEST_F(CanonCameraDriverTest, ClosingStopsBothTimersAndForgetsThatLiveViewWorked) {
  connect();
  body->answer(kCanonGetViewFinderData,
               [](const ScriptedPtpTransport::Sent&) { return PtpContainer{kPtpOk, {}, record(1, kJpeg)}; });
  driveTask(clock, driver.startLiveView());
  clock.advance(125ms);
  EXPECT_TRUE(driver.liveViewWorked());
  driveTask(clock, driver.close());
  EXPECT_FALSE(driver.connected());
  EXPECT_FALSE(driver.liveViewWorked());
  EXPECT_FALSE(body->isOpen());
  body->clearSent();
  clock.advance(5000ms);
  EXPECT_TRUE(body->sent().empty());
  EXPECT_EQ(driveTask(clock, driver.readStatus()), driver.latestStatus()) << "without a link: the last status";
}

}  // namespace
}  // namespace orvane::camera
