/*
 * Drives SonyBleRemote against a simulated Sony body and checks the exact bytes it writes, the
 * errors a failed connect gives, and what a BLE remote refuses. The fixture supplies the simulated
 * central, the captured log and the recorded pauses, so no real radio or waiting is involved. A
 * remote has to be connected before its buttons are pressed, while the refusal test goes through
 * the Canon, Fujifilm, Nikon and Sony remotes without a target and without any link.
 */
#include "camera/ble/drivers/sony_ble_remote.h"

#include "camera/ble/ble_remote_fixture.h"
#include "camera/ble/drivers/canon_ble_remote.h"
#include "camera/ble/drivers/fujifilm_ble_remote.h"
#include "camera/ble/drivers/nikon_ble_remote.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::bytesOf;
using testing::CameraRemoteBody;
using Kind = CameraRemoteBody::Kind;

// Writes to this characteristic are what the button test counts. Leaving the same id out of the
// body makes connect fail with "command characteristic missing".
const QString kCommand = "0000ff01-0000-1000-8000-00805f9b34fb";

class SonyBleRemoteTest : public testing::BleRemoteTest {};

TEST_F(SonyBleRemoteTest, ConnectsAndPressesTheRemoteCommandersButtons) {
  CameraRemoteBody body(Kind::sony, "SO:01", "ILCE-7M4");
  auto remote = std::make_unique<SonyBleRemote>(central, place(body), recordPauses());
  runTask(remote->connect());
  EXPECT_TRUE(log.contains("ridizu[ble]: connected to ILCE-7M4"));
  EXPECT_TRUE(log.contains("ridizu[ble]: SO:01 connected"));
  // Connecting itself leaves one write on the command characteristic, so the presses below cannot
  // be checked against an empty list.
  const std::size_t pairing = body.writesTo(kCommand).size();
  EXPECT_EQ(pairing, 1u);

  const struct {
    std::function<QCoro::Task<>()> press;
    // Payloads in the order they must arrive: a shutter press writes 0107 before 0109, and a
    // release writes 0108 before 0106.
    std::vector<const char*> written;
  } cases[] = {
      {[&] { return remote->pressShutter(true); }, {"0107", "0109"}},
      {[&] { return remote->pressShutter(false); }, {"0108", "0106"}},
      {[&] { return remote->pressAutofocus(true); }, {"0115"}},
      {[&] { return remote->pressAutofocus(false); }, {"0114"}},
      {[&] { return remote->setMovieRecord(true); }, {"010f", "010e"}},
  };
  for (const auto& c : cases) {
    // The body keeps its writes across cases, so only those past this count belong to the current
    // press.
    const std::size_t before = body.writesTo(kCommand).size();
    runTask(c.press());
    const auto written = body.writesTo(kCommand);
    ASSERT_EQ(written.size(), before + c.written.size());
    for (std::size_t i = 0; i < c.written.size(); ++i) EXPECT_EQ(written[before + i], bytesOf(c.written[i]));
  }
  // The pauses of all five cases land in one list; a single entry shows that the shutter and
  // autofocus writes go out without a pause.
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{150ms}) << "the movie button is held 150 ms";
}

TEST_F(SonyBleRemoteTest, ConnectFailures) {
  const struct {
    const char* left;
    const char* error;
  } cases[] = {
      {"8000ff00-ff00-ffff-ffff-ffffffffffff", "Sony remote service not found"},
      {"0000ff01-0000-1000-8000-00805f9b34fb", "command characteristic missing"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each body gets its own id, SO:11 then SO:12, because both cases use the same central.
    CameraRemoteBody body(Kind::sony, "SO:1" + QString::number(++n), "ILCE-1", {.without = {c.left}});
    SonyBleRemote remote(central, place(body), recordPauses());
    EXPECT_STREQ(failure(remote.connect()).what(), c.error);
    // A connect that fails after the link is up must drop the link again.
    EXPECT_FALSE(body.peripheral()->connected());
  }
}

// Every remote refuses exposure settings at once, without a link.
TEST_F(SonyBleRemoteTest, RemotesRefuseWhatTheirLinkCannotDo) {
  CanonBleRemote canon(central, std::nullopt);
  FujifilmBleRemote fujifilm(central, std::nullopt);
  NikonBleRemote nikon(central, std::nullopt);
  SonyBleRemote sony(central, std::nullopt);
  const struct {
    CameraDriver* remote;
    const char* suffix;
  } remotes[] = {
      {&canon, " over Canon BLE is not supported"},
      {&fujifilm, " over Fujifilm BLE is not supported"},
      {&nikon, " over Nikon BLE is not supported"},
      {&sony, " over BLE is not supported"},
  };
  for (const auto& r : remotes) {
    const struct {
      const char* name;
      std::function<QCoro::Task<>()> call;
    } setters[] = {
        {"setIso", [&]() -> QCoro::Task<> {
           // requireCapability runs inside a coroutine, so its throw becomes the task's failure,
           // which failure() can read, and does not escape from the call itself.
           co_await requireCapability(*r.remote, r.remote->exposureControl(), "setIso").setIso(400);
         }},
        {"setShutterSpeed", [&]() -> QCoro::Task<> {
           CameraExposureControl& exposure =
               requireCapability(*r.remote, r.remote->exposureControl(), "setShutterSpeed");
           co_await exposure.setShutterSpeed(0x10001);
         }},
        {"setAperture", [&]() -> QCoro::Task<> {
           co_await requireCapability(*r.remote, r.remote->exposureControl(), "setAperture").setAperture(800);
         }},
    };
    for (const auto& setter : setters) {
      const CameraError error = failure(setter.call());
      EXPECT_EQ(error.kind(), CameraErrorKind::unsupported);
      EXPECT_EQ(std::string(error.what()), std::string(setter.name) + r.suffix);
    }
  }
  EXPECT_STREQ(failure(fujifilm.setMovieRecord(true)).what(), "setMovieRecord over Fujifilm BLE is not supported");
  EXPECT_EQ(central.connects(), 0);
  for (const auto& r : remotes) {
    // With std::nullopt as the target, connect has no device to try and the status stays empty.
    EXPECT_STREQ(failure(r.remote->connect()).what(), "no device selected");
    EXPECT_EQ(r.remote->latestStatus(), kEmptyCameraStatus);
  }
}

}  // namespace
}  // namespace orvane::camera
