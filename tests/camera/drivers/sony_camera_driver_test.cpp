#include <gtest/gtest.h>

#include "camera/drivers/sony_camera_driver.h"
#include "camera/camera_error.h"
#include "camera/drivers/sony_iso.h"
#include "support/devices/ptp/scripted_ptp_body.h"
#include "support/devices/simulator_clock.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::devices::ScriptedPtpBody;
using orvane::testing::devices::SimulatorClock;
using std::chrono::milliseconds;
namespace ptp = orvane::testing::devices::ptp;

// A Sony body behind a simulated PTP session; busy pauses run on a clock the
// test moves.
class SonyCameraDriverTest : public ::testing::Test {
 protected:
  SonyCameraDriverTest()
      : driver(
            [this]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
              ++opens;
              std::shared_ptr<PtpTransport> session = body;  // a copy: co_return would move the member
              co_return session;
            },
            [this](milliseconds pause) {
              waits.push_back(pause);
              return clock.sleep(pause);
            }) {}

  void connect() { orvane::testing::runTask(driver.connect()); }

  // Runs a started write to its end, moving the clock through every pause
  // it waits.
  QCoro::Task<> throughPauses(QCoro::Task<> write) {
    while (clock.sleepers() > 0) clock.advance(milliseconds(350));
    return write;
  }

  std::shared_ptr<ScriptedPtpBody> body = std::make_shared<ScriptedPtpBody>();
  SimulatorClock clock;
  std::vector<milliseconds> waits;
  int opens = 0;
  SonyCameraDriver driver;
};

TEST_F(SonyCameraDriverTest, ConnectOpensTheTransportAndCloseEndsTheSession) {
  EXPECT_EQ(driver.brand(), CameraBrand::sony);
  EXPECT_FALSE(driver.connected());
  connect();
  EXPECT_TRUE(driver.connected());
  EXPECT_EQ(opens, 1);
  orvane::testing::runTask(driver.close());
  EXPECT_FALSE(driver.connected());
  const auto error = orvane::testing::failureOf<CameraError>(driver.writeD22C(1));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
  EXPECT_STREQ(error->what(), "camera not connected");
  EXPECT_TRUE(body->transactions().empty());
}

TEST_F(SonyCameraDriverTest, WritesSendTheVendorOperationWithTwoLittleEndianBytes) {
  connect();
  orvane::testing::runTask(driver.writeSaveDestinationHost());
  orvane::testing::runTask(driver.writeD22C(0x12345));
  const auto& sent = body->transactions();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].operation, 0x9205);
  EXPECT_EQ(sent[0].parameters, std::vector<std::uint32_t>{0xD222});
  EXPECT_EQ(sent[0].data, (std::vector<std::uint8_t>{0x10, 0x00}));
  EXPECT_EQ(sent[1].parameters, std::vector<std::uint32_t>{0xD22C});
  EXPECT_EQ(sent[1].data, (std::vector<std::uint8_t>{0x45, 0x23})) << "0x12345 sends 0x2345";
  EXPECT_EQ(body->writtenProperty(0xD222), 0x10u);
  EXPECT_EQ(body->writtenProperty(0xD22C), 0x2345u);
}

TEST_F(SonyCameraDriverTest, ResponsesMapToRefusedFailedOrRetried) {
  struct Case {
    std::vector<std::uint16_t> before;  // what the body answers before it takes the write
    std::optional<CameraErrorKind> error;
    const char* message;
    size_t attempts;
    const char* logged;
  };
  const Case cases[] = {
      {{ptp::kDeviceBusy, ptp::kDeviceBusy}, std::nullopt, "", 3, "ridizu: set 0xD222 busy, retry 2"},
      {{ptp::kOperationNotSupported}, CameraErrorKind::refused, "set refused: 0x2005", 1,
       "ridizu: set 0xD222 answered 0x2005 — treating as refused"},
      {{0x2018}, CameraErrorKind::refused, "set refused: 0x2018", 1, "treating as refused"},
      {{ptp::kGeneralError}, CameraErrorKind::failed, "set failed: 0x2002", 1, "ridizu: set 0xD222 failed 0x2002"},
      {{ptp::kDeviceBusy, ptp::kDeviceBusy, ptp::kDeviceBusy, ptp::kDeviceBusy}, CameraErrorKind::failed,
       "set failed: 0x2019", 4, "ridizu: set 0xD222 failed 0x2019"},
  };
  for (const Case& c : cases) {
    body = std::make_shared<ScriptedPtpBody>();
    body->answerNext(ptp::kSonySetControlDeviceA, c.before);
    connect();
    waits.clear();
    const milliseconds start = clock.now();
    orvane::testing::LogCapture log;
    auto write = throughPauses(driver.writeSaveDestinationHost());
    if (!c.error) {
      orvane::testing::runTask(std::move(write));
      EXPECT_EQ(body->writtenProperty(0xD222), 0x10u);
    } else {
      const auto error = orvane::testing::failureOf<CameraError>(std::move(write));
      ASSERT_TRUE(error.has_value()) << c.logged;
      EXPECT_EQ(error->kind(), *c.error);
      EXPECT_STREQ(error->what(), c.message);
      EXPECT_EQ(body->writtenProperty(0xD222), std::nullopt);
    }
    EXPECT_EQ(body->transactions().size(), c.attempts) << c.logged;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    EXPECT_EQ(waits, std::vector<milliseconds>(c.attempts - 1, milliseconds(350))) << c.logged;
    EXPECT_EQ(clock.now() - start, milliseconds(350) * static_cast<int>(c.attempts - 1)) << c.logged;
  }
}

TEST_F(SonyCameraDriverTest, ADisconnectDuringABusyPauseEndsTheWrite) {
  body->answerNext(ptp::kSonySetControlDeviceA, {ptp::kDeviceBusy});
  connect();
  auto write = driver.writeD22C(7);
  ASSERT_EQ(clock.sleepers(), 1u);
  orvane::testing::runTask(driver.close());
  clock.advance(milliseconds(350));
  const auto error = orvane::testing::failureOf<CameraError>(std::move(write));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
  EXPECT_EQ(body->transactions().size(), 1u) << "no second attempt";
}

TEST_F(SonyCameraDriverTest, AStalledAnswerHoldsTheWriteAndADroppedLinkFailsIt) {
  connect();
  body->faults().stall();
  auto write = driver.writeD22C(3);
  ASSERT_EQ(body->transactions().size(), 1u);
  body->releaseStalled();
  orvane::testing::runTask(std::move(write));
  EXPECT_EQ(body->writtenProperty(0xD22C), 3u);

  body->faults().dropLinkAtNextAnswer();
  const auto error = orvane::testing::failureOf<CameraError>(driver.writeD22C(4));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected) << error->what();
}

}  // namespace
}  // namespace orvane::camera

namespace orvane::camera {
namespace {

TEST_F(SonyCameraDriverTest, IsoIsWrittenAsFourLittleEndianBytesUnlessTheBodyHasAnIsoDial) {
  connect();
  orvane::testing::runTask(setSonyIso(driver, 6400, {0xD222, 0xD21E}));
  const auto& sent = body->transactions();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].operation, 0x9205);
  EXPECT_EQ(sent[0].parameters, std::vector<std::uint32_t>{0xD21E});
  EXPECT_EQ(sent[0].data, (std::vector<std::uint8_t>{0x00, 0x19, 0x00, 0x00}));

  // A dial body is turned step by step instead.
  std::vector<std::uint32_t> dialled;
  orvane::testing::runTask(setSonyIso(driver, 800, {0xD20D}, [&](SonyCameraDriver&, std::uint32_t iso) -> QCoro::Task<> {
    dialled.push_back(iso);
    co_return;
  }));
  EXPECT_EQ(dialled, std::vector<std::uint32_t>{800});
  EXPECT_EQ(body->transactions().size(), 1u) << "no direct write";
  const auto error = orvane::testing::failureOf<CameraError>(setSonyIso(driver, 800, {0xD20D}));
  ASSERT_TRUE(error.has_value()) << "a dial body without a dial stepper";
  EXPECT_EQ(error->kind(), CameraErrorKind::failed);
}

}  // namespace
}  // namespace orvane::camera
