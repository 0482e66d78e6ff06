/*
 * Drives the Canon remote against simulated bodies of two kinds, one with the BR-E1 service and
 * one that treats the remote as a smart device. Connecting picks the mode, presents the identity
 * derived from the device id and, for an unbonded smart device, waits for the answer given on the
 * camera. The tests read back what the body received per characteristic, so they fix the bytes and
 * their order as well as the resulting state.
 */
#include "camera/ble/drivers/canon_ble_remote.h"

#include "camera/ble/canon_remote_identity.h"
#include "camera/ble/ble_remote_fixture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::bytesOf;
using testing::CameraRemoteBody;
using Kind = CameraRemoteBody::Kind;

const QString kId = "D8:49:2F:00:00:01";
const QString kPairing = "00010006-0000-1000-0000-d8492fffa821";
const QString kIdentity = "0001000a-0000-1000-0000-d8492fffa821";
const QString kShutter = "00030030-0000-1000-0000-d8492fffa821";
const QString kBrE1Identity = "00050002-0000-1000-0000-d8492fffa821";
const QString kBrE1Control = "00050003-0000-1000-0000-d8492fffa821";

// GoogleTest builds a new fixture for each test, so the central starts empty and the same id can
// be used again in the next test.
class CanonBleRemoteTest : public testing::BleRemoteTest {
 protected:
  // The device info comes from placing the body, so changes to what the body advertises or to its
  // bond must be made before this call.
  std::unique_ptr<CanonBleRemote> remoteFor(const CameraRemoteBody& body) {
    return std::make_unique<CanonBleRemote>(central, place(body), recordPauses());
  }
};

TEST_F(CanonBleRemoteTest, ABodyWithTheBrE1ServiceIsDrivenAsThatRemote) {
  CameraRemoteBody body(Kind::canonBrE1, kId, "EOS R6");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  EXPECT_EQ(remote->mode(), CanonBleRemote::Mode::brE1Remote);
  EXPECT_TRUE(remote->connected());
  // In this mode the identity is written bare, as its 16 bytes, without the leading 03 that a
  // smart device receives.
  EXPECT_EQ(body.writesTo(kBrE1Identity), std::vector<QByteArray>{canonRemoteIdentity(kId)});
  // The link opened as every remote opens it.
  EXPECT_EQ(central.lastConnectTimeout(), 12000ms);
  EXPECT_EQ(body.peripheral()->mtu, 247) << "512 asked, the body's largest given";

  runTask(remote->pressShutter(true));
  runTask(remote->pressShutter(false));
  // Two calls give three writes, so a press and release is not one write per call here. The order
  // of the list is part of the check.
  EXPECT_EQ(body.writesTo(kBrE1Control), (std::vector<QByteArray>{bytesOf("04"), bytesOf("0c"), bytesOf("00")}));
  runTask(remote->setMovieRecord(true));
  // The recording flag shows in the cached status straight after the command, and reading the
  // status returns the same flag.
  EXPECT_TRUE(remote->latestStatus().movieRecording);
  EXPECT_TRUE(runTask(remote->readStatus()).movieRecording);
}

TEST_F(CanonBleRemoteTest, AnUnbondedSmartDeviceIsConfirmedOnTheCamera) {
  CameraRemoteBody body(Kind::canonSmartDevice, kId, "EOS R5");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  EXPECT_EQ(remote->mode(), CanonBleRemote::Mode::smartDevice);
  // The 03 byte precedes the 16 identity bytes, which makes one write of 17 bytes.
  EXPECT_EQ(body.writesTo(kIdentity), std::vector<QByteArray>{bytesOf("03") + canonRemoteIdentity(kId)});
  EXPECT_TRUE(body.peripheral()->bonded);

  runTask(remote->pressShutter(true, false));
  runTask(remote->pressAutofocus(true));
  runTask(remote->pressAutofocus(false));
  // Shutter and autofocus share one characteristic: 0002 is the shutter press, 0001 the autofocus
  // press and 0000 the autofocus release.
  EXPECT_EQ(body.writesTo(kShutter), (std::vector<QByteArray>{bytesOf("0002"), bytesOf("0001"), bytesOf("0000")}));
  // The remote presents the same identity on every connection.
  runTask(remote->close());
  auto again = remoteFor(body);
  runTask(again->connect());
  // The body keeps its writes across connections, so index 0 belongs to the first connect and
  // index 1 to the second.
  EXPECT_EQ(body.writesTo(kIdentity)[1], body.writesTo(kIdentity)[0]);
}

// Answer 6 is reported as a rejection, while 5 and 1 both end as not confirmed.
TEST_F(CanonBleRemoteTest, ThePairingAnswersOfTheCamera) {
  const struct {
    int answer;
    const char* error;
  } cases[] = {
      {6, "Canon Bluetooth pairing was rejected on the camera"},
      {5, "Canon Bluetooth pairing was not confirmed on the camera"},
      {1, "Canon Bluetooth pairing was not confirmed on the camera"},
  };
  for (const auto& c : cases) {
    // The answer is appended to the id, because the bodies of this loop share one central and need
    // distinct ids.
    CameraRemoteBody body(Kind::canonSmartDevice, kId + QString::number(c.answer), "EOS R8", {.canonPairingAnswer = c.answer});
    auto remote = remoteFor(body);
    EXPECT_STREQ(failure(remote->connect()).what(), c.error) << c.answer;
    EXPECT_FALSE(remote->connected());
    EXPECT_FALSE(body.peripheral()->connected()) << "a failed connect closes the link";
  }
}

TEST_F(CanonBleRemoteTest, ABondedSmartDeviceDoesNotWaitForTheCamera) {
  CameraRemoteBody body(Kind::canonSmartDevice, kId, "EOS R7", {.canonPairingAnswer = 0});
  // The bond is set before the body is placed, since the fixture treats bonded bodies differently
  // when scanning. With the answer set to 0, a connect that succeeds shows that the bond took the
  // place of the confirmation.
  body.peripheral()->bonded = true;
  auto remote = remoteFor(body);
  runTask(remote->connect());
  EXPECT_EQ(remote->mode(), CanonBleRemote::Mode::smartDevice);
  // The bond spares the confirmation but not the identity, which is still written once.
  EXPECT_EQ(body.writesTo(kIdentity).size(), 1u);
  // As a smart device it cannot record movies.
  EXPECT_STREQ(failure(remote->setMovieRecord(true)).what(), "setMovieRecord over Canon BLE is not supported");
}

TEST_F(CanonBleRemoteTest, AMissingCharacteristicFailsTheConnectionBeforeAnyWrite) {
  // The entry left out may be a characteristic or a whole service; the last two rows remove
  // services and get service-level messages.
  const struct {
    Kind kind;
    const char* left;
    const char* error;
  } cases[] = {
      {Kind::canonBrE1, "00050002-0000-1000-0000-d8492fffa821", "Canon BR-E1 identity characteristic missing"},
      {Kind::canonBrE1, "00050003-0000-1000-0000-d8492fffa821", "Canon BR-E1 control characteristic missing"},
      {Kind::canonSmartDevice, "00010006-0000-1000-0000-d8492fffa821", "Canon pairing characteristic missing"},
      {Kind::canonSmartDevice, "0001000a-0000-1000-0000-d8492fffa821", "Canon identity characteristic missing"},
      {Kind::canonSmartDevice, "00030010-0000-1000-0000-d8492fffa821", "Canon shooting-mode characteristic missing"},
      {Kind::canonSmartDevice, "00030030-0000-1000-0000-d8492fffa821", "Canon shutter characteristic missing"},
      {Kind::canonSmartDevice, "00010000-0000-1000-0000-d8492fffa821", "Canon Bluetooth remote service not found"},
      {Kind::canonSmartDevice, "00030000-0000-1000-0000-d8492fffa821",
       "Canon smart-device shutter service is not available on this body"},
  };
  int n = 0;
  for (const auto& c : cases) {
    CameraRemoteBody body(c.kind, kId + QString::number(++n), "EOS", {.without = {c.left}});
    auto remote = remoteFor(body);
    const CameraError error = failure(remote->connect());
    EXPECT_EQ(error.kind(), CameraErrorKind::state) << c.error;
    EXPECT_STREQ(error.what(), c.error);
    // Everything needed is looked up before the first write, so an incomplete body is not left
    // with a half-done pairing.
    EXPECT_TRUE(body.writes().empty()) << c.error;
  }
}

TEST_F(CanonBleRemoteTest, TheLinkStateIsLoggedAndTheStatusStaysEmpty) {
  CameraRemoteBody body(Kind::canonBrE1, kId, "EOS R6");
  auto remote = remoteFor(body);
  std::vector<CameraStatus> published;
  const auto subscription = remote->statusStream().listen([&](const CameraStatus& status) { published.push_back(status); });
  runTask(remote->connect());
  EXPECT_TRUE(log.contains("ridizu[canon-ble]: D8:49:2F:00:00:01 connected"));
  EXPECT_EQ(runTask(remote->readStatus()), kEmptyCameraStatus);
  // The link is dropped from the body's side, without a call to close, and the remote must still
  // notice and log it.
  body.peripheral()->dropLink();
  EXPECT_TRUE(log.contains("ridizu[canon-ble]: D8:49:2F:00:00:01 disconnected"));
  EXPECT_FALSE(remote->connected());
  // Whatever the stream delivers must equal the empty status; link changes alone must not alter
  // it.
  for (const auto& status : published) EXPECT_EQ(status, kEmptyCameraStatus);
}

}  // namespace
}  // namespace orvane::camera
