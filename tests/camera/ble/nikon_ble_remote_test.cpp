/*
 * Drives the Nikon remote against simulated ML-L7 and SnapBridge bodies. Connecting first judges
 * the name, then opens the link, checks the services and characteristics, and pairs by writing
 * stages that the body has to answer. The failure table follows that same path and records whether
 * a link was opened, which tells a refusal by name from a later one. The last test also covers the
 * Canon remote, since both wait for a pairing answer.
 */
#include "camera/ble/drivers/nikon_ble_remote.h"

#include "camera/ble/ble_remote_fixture.h"
#include "camera/ble/drivers/canon_ble_remote.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::bytesOf;
using testing::CameraRemoteBody;
using testing::CameraRemoteBodyOptions;
using Kind = CameraRemoteBody::Kind;

const QString kPairing = "00002087-3dd4-4255-8d62-6dc7b9bd5561";
const QString kShutter = "00002083-3dd4-4255-8d62-6dc7b9bd5561";
// The failure test recognises these rows by comparing the pointer, so they must use this constant
// and not a repeated literal.
constexpr const char* kSnapBridgeOnly =
    "This Nikon exposes SnapBridge Bluetooth only; direct BLE shutter control requires ML-L7 support";

class NikonBleRemoteTest : public testing::BleRemoteTest {
 protected:
  std::unique_ptr<NikonBleRemote> remoteFor(const CameraRemoteBody& body) {
    return std::make_unique<NikonBleRemote>(central, place(body), recordPauses());
  }
};

TEST_F(NikonBleRemoteTest, AnMlL7BodyPairsInTwoStagesAndTakesShutterPresses) {
  CameraRemoteBody body(Kind::nikonMlL7, "NI:01", "Z 6III");
  auto remote = remoteFor(body);
  runTask(remote->connect());
  // The remote writes stages 1 and 3; stages 2 and 4 are the body's answers, as the rejection
  // messages in the failure test show.
  EXPECT_EQ(body.writesTo(kPairing), (std::vector<QByteArray>{bytesOf("01"), bytesOf("03")}));
  // The characteristics are logged by short id, so 00002087-… appears as 2087.
  EXPECT_TRUE(log.contains("ridizu[nikon-ble]: remote service characteristics: 2000 2087 2083 2084"));
  EXPECT_TRUE(log.contains("ridizu[nikon-ble]: ML-L7 ready for Z 6III"));
  EXPECT_TRUE(log.contains("ridizu[nikon-ble]: NI:01 connected"));

  runTask(remote->pressShutter(true));
  runTask(remote->pressShutter(false));
  runTask(remote->pressAutofocus(true));
  // The first byte tells the button, 02 for the shutter and 01 for autofocus, and the second is 02
  // for down and 00 for up.
  EXPECT_EQ(body.writesTo(kShutter), (std::vector<QByteArray>{bytesOf("0202"), bytesOf("0200"), bytesOf("0102")}));
  EXPECT_FALSE(remote->ptpAccess()) << "no PTP properties over BLE";
}

TEST_F(NikonBleRemoteTest, ConnectFailures) {
  // The name check ignores case and surrounding blanks, so the name z9 with blanks around it is
  // refused like Z 8. The Z f passes that check and gets the same message only after its services
  // are read.
  const struct {
    Kind kind;
    const char* name;
    CameraRemoteBodyOptions options;
    const char* error;
    bool linkOpened;
  } cases[] = {
      {Kind::nikonMlL7, "Z 8", {}, kSnapBridgeOnly, false},  // refused by name, before any connection
      {Kind::nikonMlL7, " z9 ", {}, kSnapBridgeOnly, false},
      {Kind::nikonSnapBridge, "Z f", {}, kSnapBridgeOnly, true},  // refused by its services
      {Kind::nikonMlL7, "Z 5", {.without = {"0000de00-3dd4-4255-8d62-6dc7b9bd5561"}},
       "Nikon Bluetooth remote service not found", true},
      {Kind::nikonMlL7, "Z 5",
       {.without = {"00002087-3dd4-4255-8d62-6dc7b9bd5561", "00002000-3dd4-4255-8d62-6dc7b9bd5561"}},
       "This Nikon does not expose the ML-L7 pairing characteristic", true},
      {Kind::nikonMlL7, "Z 5", {.without = {"00002083-3dd4-4255-8d62-6dc7b9bd5561"}},
       "Nikon ML-L7 shutter characteristic missing", true},
      {Kind::nikonMlL7, "Z 50", {.nikonAcceptsStage2 = false}, "Nikon ML-L7 pairing stage 2 was rejected", true},
      {Kind::nikonMlL7, "Z 50", {.nikonAcceptsStage4 = false}, "Nikon ML-L7 pairing stage 4 was rejected", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A numbered id keeps the bodies apart, as all rows share the fixture's central.
    CameraRemoteBody body(c.kind, "NI:1" + QString::number(++n), c.name, c.options);
    auto remote = remoteFor(body);
    // The central counts connects over the whole loop, so each row is judged by the difference.
    const int connectsBefore = central.connects();
    const CameraError error = failure(remote->connect());
    EXPECT_STREQ(error.what(), c.error) << c.name;
    if (c.error == kSnapBridgeOnly) EXPECT_EQ(error.kind(), CameraErrorKind::unsupported);
    // This holds for both groups: the link was either not opened or closed again after the
    // failure.
    EXPECT_FALSE(body.peripheral()->connected());
    EXPECT_EQ(central.connects() - connectsBefore, c.linkOpened ? 1 : 0) << c.name;
  }
}

// A pairing wait ends with the link: a Canon and a Nikon body that go away
// instead of answering fail the connect at once.
TEST_F(NikonBleRemoteTest, ALinkLostWhilePairingFailsTheWait) {
  // The body drops the link instead of answering, so the wait has to end through the link state
  // and not through a reply.
  CameraRemoteBody nikon(Kind::nikonMlL7, "NI:40", "Z 5", {.dropsLinkWhenPairing = true});
  NikonBleRemote nikonRemote(central, place(nikon), recordPauses());
  const CameraError nikonError = failure(nikonRemote.connect());
  // The kind is notConnected, which separates a lost link from a body that rejected the pairing.
  EXPECT_EQ(nikonError.kind(), CameraErrorKind::notConnected);
  EXPECT_STREQ(nikonError.what(), "BLE link lost while pairing");

  // This body is not bonded, so the remote does wait for the confirmation on the camera and meets
  // the same loss.
  CameraRemoteBody canon(Kind::canonSmartDevice, "CA:40", "EOS R8", {.dropsLinkWhenPairing = true});
  const auto device = place(canon);
  CanonBleRemote canonRemote(central, device, recordPauses());
  EXPECT_STREQ(failure(canonRemote.connect()).what(), "BLE link lost while pairing");
  EXPECT_FALSE(canonRemote.connected());
}

}  // namespace
}  // namespace orvane::camera
