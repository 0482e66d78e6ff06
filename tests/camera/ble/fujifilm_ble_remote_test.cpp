/*
 * Drives the Fujifilm remote against simulated bodies that pair either by an advertised token or
 * through a secure service. Connecting pairs, tries to set the geotag interval and finds the
 * shutter characteristic; after that each button command goes out as a pair of writes. Failed
 * command writes are repeated with growing pauses, which the fixture records instead of waiting,
 * so the retry schedule can be compared exactly.
 */
#include "camera/ble/drivers/fujifilm_ble_remote.h"

#include "camera/ble/ble_remote_fixture.h"
#include "platform/services/ble/ble_error.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::bytesOf;
using testing::CameraRemoteBody;
using Kind = CameraRemoteBody::Kind;

const QString kToken = "aba356eb-9633-4e60-b73f-f52516dbd671";
const QString kGeotag = "c95d91ae-b247-4d6d-8661-7dd5d6a0f85b";
const QString kShutter = "7fcf49c6-4ff0-4777-a03d-1a79166af7a8";

class FujifilmBleRemoteTest : public testing::BleRemoteTest {
 protected:
  // Placing the body captures its advertised manufacturer data, which is where the pairing token
  // comes from, so edits to that data belong before this call.
  std::unique_ptr<FujifilmBleRemote> remoteFor(const CameraRemoteBody& body) {
    return std::make_unique<FujifilmBleRemote>(central, place(body), recordPauses());
  }
};

TEST_F(FujifilmBleRemoteTest, ATokenBodyPairsWithItsAdvertisedTokenAndTakesButtonCommands) {
  CameraRemoteBody body(Kind::fujifilmToken, "FU:01", "X-T5");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  EXPECT_EQ(remote->pairing(), FujifilmBleRemote::Pairing::token);
  // The token is not passed in by the test; the remote has to extract these four bytes from the
  // advertisement.
  EXPECT_EQ(body.writesTo(kToken), std::vector<QByteArray>{bytesOf("a1b2c3d4")});
  EXPECT_EQ(body.writesTo(kGeotag), std::vector<QByteArray>{bytesOf("0a00")});
  EXPECT_TRUE(log.contains("ridizu[fuji-ble]: shutter ready for X-T5"));

  const struct {
    bool shutter;
    bool down;
    const char* command;
  } presses[] = {{true, true, "0200"}, {true, false, "0000"}, {false, true, "0300"}, {false, false, "0000"}};
  // The body's write list keeps growing, so each press is checked from the count taken just before
  // it. Both releases send 0000, whichever button was down.
  for (const auto& press : presses) {
    const std::size_t before = body.writesTo(kShutter).size();
    runTask(press.shutter ? remote->pressShutter(press.down) : remote->pressAutofocus(press.down));
    const auto written = body.writesTo(kShutter);
    // This must stop the test on a mismatch, since the next lines index the two new entries.
    ASSERT_EQ(written.size(), before + 2);
    EXPECT_EQ(written[before], bytesOf("0100")) << "every command is led by [0x01, 0x00]";
    EXPECT_EQ(written[before + 1], bytesOf(press.command));
  }
  EXPECT_EQ(runTask(remote->readStatus()), kEmptyCameraStatus);
}

TEST_F(FujifilmBleRemoteTest, ARefusedGeotagIntervalDoesNotStopTheConnect) {
  CameraRemoteBody body(Kind::fujifilmToken, "FU:05", "X-E4", {.geotagReadOnly = true});
  auto remote = remoteFor(body);
  runTask(remote->connect());
  // The geotag interval is optional: its failure is swallowed and the connect goes on to the
  // shutter.
  EXPECT_TRUE(remote->connected());
  EXPECT_TRUE(body.writesTo(kGeotag).empty());
  EXPECT_TRUE(pauses.empty()) << "the geotag write is not retried";
}

TEST_F(FujifilmBleRemoteTest, ABondedBodyPairsThroughTheSecureService) {
  CameraRemoteBody body(Kind::fujifilmSecure, "FU:02", "X-H2S");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  EXPECT_EQ(remote->pairing(), FujifilmBleRemote::Pairing::secure);
  EXPECT_EQ(body.writesTo(kGeotag), std::vector<QByteArray>{bytesOf("0a00")}) << "found in the secure service";
  // The remote uses the existing bond and does not ask the body for a new one.
  EXPECT_EQ(body.peripheral()->bondRequests, 0);
}

TEST_F(FujifilmBleRemoteTest, PairingAndShutterFailures) {
  const struct {
    Kind kind;
    QString left;
    bool clearToken;
    const char* error;
  } cases[] = {
      {Kind::fujifilmToken, "", true,
       "Fujifilm pairing token was not found; start Bluetooth pairing on the camera and scan again"},
      {Kind::fujifilmToken, "91f1de68-dff6-466e-8b65-ff13b0f16fb8", false, "Fujifilm Bluetooth pairing service not found"},
      {Kind::fujifilmToken, "6514eb81-4e8f-458d-aa2a-e691336cdfac", false, "Fujifilm shutter service missing"},
      {Kind::fujifilmToken, "7fcf49c6-4ff0-4777-a03d-1a79166af7a8", false, "Fujifilm shutter characteristic missing"},
  };
  int n = 0;
  for (const auto& c : cases) {
    CameraRemoteBody body(c.kind, "FU:1" + QString::number(++n), "X-S20", {.without = {c.left}});
    // Clearing comes before the remote is built, because the device info is filled from this data
    // when the body is placed.
    if (c.clearToken) body.peripheral()->manufacturerData.clear();
    auto remote = remoteFor(body);
    EXPECT_STREQ(failure(remote->connect()).what(), c.error);
    // A connect that fails after the link opened must not leave the camera connected.
    EXPECT_FALSE(body.peripheral()->connected());
  }
}

TEST_F(FujifilmBleRemoteTest, AWriteIsTriedThreeTimes) {
  CameraRemoteBody body(Kind::fujifilmToken, "FU:03", "X100VI");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  // Counted after the connect, so that only the writes of the press are measured.
  const std::size_t before = body.writesTo(kShutter).size();

  // Two failures use up attempts 1 and 2, and the third attempt goes through.
  body.peripheral()->failNextWrites = 2;
  runTask(remote->pressShutter(true));
  // The list was not cleared after the connect, so this also shows that connecting asked for no
  // pause.
  EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{300ms, 600ms}));
  EXPECT_TRUE(log.contains("ridizu[fuji-ble]: write attempt 1 failed: "));
  EXPECT_TRUE(log.contains("ridizu[fuji-ble]: write attempt 2 failed: "));
  // Failed attempts are not in the body's list: only the leading 0100 and the command itself are
  // added.
  EXPECT_EQ(body.writesTo(kShutter).size(), before + 2);

  pauses.clear();
  // Three failures exhaust the attempts of a single write, so the press fails.
  body.peripheral()->failNextWrites = 3;
  // The platform's own error comes through unchanged, which is why the fixture's helper for
  // CameraError is not used here.
  const auto error = orvane::testing::failureOf<platform::BleError>(remote->pressShutter(false));
  ASSERT_TRUE(error);
  EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{300ms, 600ms})) << "no pause after the third";
  EXPECT_TRUE(log.contains("ridizu[fuji-ble]: write attempt 3 failed: "));
}

TEST_F(FujifilmBleRemoteTest, WithoutTheShutterCharacteristicCommandsFail) {
  CameraRemoteBody body(Kind::fujifilmToken, "FU:04", "X-T50");
  auto remote = remoteFor(body);
  // The body has been placed but connect was not called, so the command is refused with a state
  // error.
  const CameraError error = failure(remote->pressShutter(true));
  EXPECT_EQ(error.kind(), CameraErrorKind::state);
  EXPECT_STREQ(error.what(), "BLE not connected");
}

}  // namespace
}  // namespace orvane::camera
