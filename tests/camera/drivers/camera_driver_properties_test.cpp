#include <gtest/gtest.h>

#include <deque>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

TEST(CanonCameraDriver, ChoicesAndDriveModeComeFromTheReportedProperties) {
  CanonCameraDriver driver;
  EXPECT_TRUE(driver.focusModeChoices().empty()) << "never reported: no choices, no error";
  EXPECT_TRUE(driver.exposureModeChoices().empty());
  EXPECT_EQ(driver.driveMode(), std::nullopt);
  driver.allowedValues[kCanonExposureMode] = {0, 1, 2, 3, 4};
  driver.allowedValues[kCanonFocusMode] = {0, 1, 3};
  driver.propertyValues[kCanonDriveMode] = 0x11;
  EXPECT_EQ(driver.exposureModeChoices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(driver.focusModeChoices(), (std::vector<std::uint32_t>{0, 1, 3}));
  EXPECT_EQ(driver.driveMode(), 0x11u);
}

// Answers the scripted responses in turn and records what was sent.
class ScriptedSession : public PtpSession {
 public:
  explicit ScriptedSession(std::deque<std::uint16_t> responses) : responses_(std::move(responses)) {}
  QCoro::Task<std::uint16_t> transact(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                      std::vector<std::uint8_t> data) override {
    sent.push_back({operation, parameters, data});
    const std::uint16_t response = responses_.front();
    responses_.pop_front();
    co_return response;
  }
  struct Sent {
    std::uint16_t operation;
    std::vector<std::uint32_t> parameters;
    std::vector<std::uint8_t> data;
  };
  std::vector<Sent> sent;

 private:
  std::deque<std::uint16_t> responses_;
};

class SonyCameraDriverTest : public ::testing::Test {
 protected:
  SonyCameraDriverTest() {
    driver.waitBeforeRetry = [this](std::chrono::milliseconds pause) -> QCoro::Task<> {
      waits.push_back(pause);
      co_return;
    };
  }
  std::shared_ptr<ScriptedSession> connect(std::deque<std::uint16_t> responses) {
    auto session = std::make_shared<ScriptedSession>(std::move(responses));
    driver.session = session;
    return session;
  }
  SonyCameraDriver driver;
  std::vector<std::chrono::milliseconds> waits;
};

TEST_F(SonyCameraDriverTest, WritesSendTheVendorOperationWithTwoLittleEndianBytes) {
  auto session = connect({0x2001, 0x2001});
  orvane::testing::runTask(driver.writeSaveDestinationHost());
  orvane::testing::runTask(driver.writeD22C(0x12345));
  ASSERT_EQ(session->sent.size(), 2u);
  EXPECT_EQ(session->sent[0].operation, 0x9205);
  EXPECT_EQ(session->sent[0].parameters, std::vector<std::uint32_t>{0xD222});
  EXPECT_EQ(session->sent[0].data, (std::vector<std::uint8_t>{0x10, 0x00}));
  EXPECT_EQ(session->sent[1].parameters, std::vector<std::uint32_t>{0xD22C});
  EXPECT_EQ(session->sent[1].data, (std::vector<std::uint8_t>{0x45, 0x23})) << "0x12345 sends 0x2345";
}

TEST_F(SonyCameraDriverTest, ResponsesMapToRefusedFailedOrRetried) {
  struct Case {
    std::deque<std::uint16_t> responses;
    std::optional<CameraErrorKind> error;
    const char* message;
    size_t attempts;
    const char* logged;
  };
  const Case cases[] = {
      {{0x2019, 0x2019, 0x2001}, std::nullopt, "", 3, "ridizu: set 0xD222 busy, retry 2"},
      {{0x2005}, CameraErrorKind::refused, "set refused: 0x2005", 1,
       "ridizu: set 0xD222 answered 0x2005 — treating as refused"},
      {{0x2018}, CameraErrorKind::refused, "set refused: 0x2018", 1, "treating as refused"},
      {{0x2002}, CameraErrorKind::failed, "set failed: 0x2002", 1, "ridizu: set 0xD222 failed 0x2002"},
      {{0x2019, 0x2019, 0x2019, 0x2019}, CameraErrorKind::failed, "set failed: 0x2019", 4,
       "ridizu: set 0xD222 failed 0x2019"},
  };
  for (const Case& c : cases) {
    waits.clear();
    orvane::testing::LogCapture log;
    auto session = connect(c.responses);
    if (!c.error) {
      orvane::testing::runTask(driver.writeSaveDestinationHost());
    } else {
      const auto error = orvane::testing::failureOf<CameraError>(driver.writeSaveDestinationHost());
      ASSERT_TRUE(error.has_value()) << c.logged;
      EXPECT_EQ(error->kind(), *c.error);
      EXPECT_STREQ(error->what(), c.message);
    }
    EXPECT_EQ(session->sent.size(), c.attempts) << c.logged;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    for (auto pause : waits) EXPECT_EQ(pause, std::chrono::milliseconds(350));
  }
}

TEST_F(SonyCameraDriverTest, WithoutASessionTheWriteFailsNotConnected) {
  const auto error = orvane::testing::failureOf<CameraError>(driver.writeD22C(1));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
  EXPECT_STREQ(error->what(), "camera not connected");
}

}  // namespace
}  // namespace orvane::camera
