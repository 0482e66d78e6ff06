// The Canon driver's event poll against the in-process scripted body: its
// batches, garbled and refused answers, a stall and a dropped link.
#include <gtest/gtest.h>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/driven_task.h"
#include "support/devices/framing.h"
#include "support/devices/ptp_camera_sim/scripted_ptp_body.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using orvane::testing::driveTask;
using orvane::testing::ManualCameraClock;
using orvane::testing::devices::appendUint32Le;
using orvane::testing::devices::FaultSwitches;
using orvane::testing::devices::ScriptedPtpBody;
namespace ptp = orvane::testing::devices::ptp;

// A Canon body behind the scripted body; it opens its session when asked.
class CanonEventPollTest : public ::testing::Test {
 protected:
  CanonEventPollTest()
      : driver(
            [this]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
              std::shared_ptr<PtpTransport> session = body;  // a copy: co_return would move the member
              co_return session;
            },
            clock) {}

  void connectAndPoll() {
    body->answerNext(kPtpOpenSession, {ptp::kOk});
    driveTask(clock, driver.connect());
    driveTask(clock, driver.readStatus());
  }

  std::vector<std::uint32_t> listOf(std::uint32_t code) const {
    const std::vector<std::uint32_t>* list = driver.properties().list(code);
    return list ? *list : std::vector<std::uint32_t>{};
  }

  std::size_t polls() const {
    std::size_t count = 0;
    for (const auto& transaction : body->transactions()) count += transaction.operation == ptp::kCanonGetEvent ? 1 : 0;
    return count;
  }

  ManualCameraClock clock;
  std::shared_ptr<ScriptedPtpBody> body = std::make_shared<ScriptedPtpBody>();
  CanonCameraDriver driver;
};

TEST_F(CanonEventPollTest, ChoicesAndDriveModeComeFromTheEventStream) {
  EXPECT_EQ(driver.brand(), CameraBrand::canon);
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(body->transactions().empty()) << "no session, nothing asked";
  connectAndPoll();
  EXPECT_TRUE(listOf(kCanonFocusMode).empty()) << "never reported: no choices, no error";
  EXPECT_TRUE(listOf(kCanonExposureMode).empty());
  EXPECT_EQ(driver.driveMode(), std::nullopt);

  body->queueCanonAllowedList(kCanonExposureMode, {0, 1, 2, 3, 4});
  body->queueCanonAllowedList(kCanonFocusMode, {0, 1, 3});
  body->queueCanonValue(kCanonDriveMode, 0x10);
  body->queueCanonValue(kCanonDriveMode, 0x11);
  const std::size_t before = polls();
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(listOf(kCanonExposureMode), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(listOf(kCanonFocusMode), (std::vector<std::uint32_t>{0, 1, 3}));
  EXPECT_EQ(driver.driveMode(), 0x11) << "the later record of a batch wins";
  EXPECT_TRUE(driver.driveModeSettable() == false) << "no drive list reported";

  body->queueCanonAllowedList(kCanonFocusMode, {3});
  driveTask(clock, driver.readStatus());
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(listOf(kCanonFocusMode), std::vector<std::uint32_t>{3}) << "a new list replaces the old one";
  EXPECT_EQ(listOf(kCanonExposureMode).size(), 5u) << "an empty batch changes nothing";
  EXPECT_EQ(driver.driveMode(), 0x11);
  EXPECT_EQ(polls() - before, 3u);
  EXPECT_TRUE(body->transactions().back().parameters.empty());
}

QByteArray uint32s(std::initializer_list<std::uint32_t> values) {
  QByteArray out;
  for (std::uint32_t value : values) appendUint32Le(out, value);
  return out;
}

TEST_F(CanonEventPollTest, RecordsThatCannotBeReadAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(ScriptedPtpBody&)> queue;
  };
  const Case cases[] = {
      {"a list of 16-bit elements", [](auto& b) { b.queueCanonAllowedList(kCanonExposureMode, {1, 2}, 2); }},
      {"a list of no elements", [](auto& b) { b.queueCanonAllowedList(kCanonExposureMode, {}); }},
      {"a list shorter than its count",
       [](auto& b) { b.queueCanonRecord(ptp::kCanonAvailListChanged, uint32s({kCanonExposureMode, 3, 3, 1, 2})); }},
      {"a value record without its value",
       [](auto& b) { b.queueCanonRecord(ptp::kCanonPropValueChanged, uint32s({kCanonDriveMode})); }},
      {"an unknown record type", [](auto& b) { b.queueCanonRecord(0xC1A5, uint32s({kCanonDriveMode, 1})); }},
  };
  for (const Case& c : cases) {
    body = std::make_shared<ScriptedPtpBody>();
    c.queue(*body);
    body->queueCanonValue(kCanonFocusMode, 1);
    connectAndPoll();
    EXPECT_TRUE(listOf(kCanonExposureMode).empty()) << c.what;
    EXPECT_EQ(driver.driveMode(), std::nullopt) << c.what;
    EXPECT_EQ(driver.propertyValues().count(kCanonFocusMode), 1u) << c.what << ": the next record is read";
    driveTask(clock, driver.close());
  }
}

TEST_F(CanonEventPollTest, ASizeThatDoesNotFitEndsTheBatch) {
  for (const std::uint32_t size : {4u, 400u}) {
    body = std::make_shared<ScriptedPtpBody>();
    body->queueCanonValue(kCanonDriveMode, 5);
    body->queueCanonBytes(uint32s({size, ptp::kCanonPropValueChanged, kCanonFocusMode, 1}));
    body->queueCanonValue(kCanonExposureMode, 3);
    connectAndPoll();
    EXPECT_EQ(driver.driveMode(), 5) << size << ": the records before it count";
    EXPECT_EQ(driver.propertyValues().size(), 1u)
        << size << ": nothing from it on";
    driveTask(clock, driver.close());
  }
}

TEST_F(CanonEventPollTest, GarbageARefusalOrAStallLeaveThePropertiesAsTheyWere) {
  body->queueCanonValue(kCanonDriveMode, 2);
  connectAndPoll();

  body->queueCanonValue(kCanonDriveMode, 9);
  body->faults().garbleNextAnswer(QByteArray("\x07\x00\x00", 3), FaultSwitches::Garbage::instead);
  driveTask(clock, driver.readStatus());
  EXPECT_EQ(driver.driveMode(), 2) << "three bytes hold no record";

  orvane::testing::LogCapture log;
  body->answerNext(ptp::kCanonGetEvent, {ptp::kDeviceBusy});
  driveTask(clock, driver.readStatus());
  EXPECT_TRUE(log.contains("ridizu[canon]: GetEvent -> 0x2019 data=null"));
  EXPECT_EQ(driver.driveMode(), 2);

  body->queueCanonValue(kCanonDriveMode, 3);
  body->faults().stall();
  auto poll = driver.readStatus();
  EXPECT_EQ(driver.driveMode(), 2) << "held while stalled";
  body->releaseStalled();
  driveTask(clock, std::move(poll));
  EXPECT_EQ(driver.driveMode(), 3);
}

TEST_F(CanonEventPollTest, ADroppedLinkFailsThePollNotConnected) {
  connectAndPoll();
  body->dropLink();
  const auto error = orvane::testing::driveFailure<CameraError>(clock, driver.readStatus());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
}

}  // namespace
}  // namespace orvane::camera
