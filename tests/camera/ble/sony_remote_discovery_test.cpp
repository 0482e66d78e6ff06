/*
 * Runs Sony remote discovery and the general camera listing against a simulated central holding
 * bonded and advertising peripherals. Discovery offers the named bonded devices first, then scans
 * for 8 seconds and merges in the ranked results, reporting the list so far through the progress
 * callback. The tests compare platform ids in order, so they pin both the ranking and the removal
 * of duplicates.
 */
#include "camera/ble/sony_remote_discovery.h"

#include "camera/ble/ble_camera_listing.h"

#include "camera/ble/ble_remote_fixture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::CameraRemoteBody;
using orvane::testing::devices::SimulatedBlePeripheral;

class SonyRemoteDiscoveryTest : public testing::BleRemoteTest {
 protected:
  // The two flags are independent: a bonded peripheral that does not advertise can be found
  // through the bonded list but not by the scan.
  std::shared_ptr<SimulatedBlePeripheral> add(const char* id, const char* name, bool bonded, bool advertising = true) {
    auto peripheral = std::make_shared<SimulatedBlePeripheral>(id, name);
    peripheral->bonded = bonded;
    peripheral->advertising = advertising;
    central.add(peripheral);
    return peripheral;
  }
  static std::vector<std::string> ids(const std::vector<platform::BleDeviceRef>& devices) {
    std::vector<std::string> out;
    for (const auto& device : devices) out.push_back(device.platformId);
    return out;
  }
};

TEST_F(SonyRemoteDiscoveryTest, BondedDevicesFirstThenTheRankedScanWithProgress) {
  add("b-zv", "ZV-E1", true, false);
  add("b-a7", "A7 IV", true, true);
  add("b-noname", "", true, false);  // bonded without a name: not offered
  // This body has no name either, yet it is offered, since it comes from the scan and not from the
  // bonded list.
  CameraRemoteBody sony(CameraRemoteBody::Kind::sony, "s-svc", "");
  central.add(sony.peripheral());
  add("s-ilce", "ILCE-7RM5", false);
  add("x-band", "Band", false);

  std::vector<std::vector<std::string>> progress;
  const auto ranked =
      runTask(discoverSonyRemotes(central, std::nullopt, [&](const std::vector<platform::BleDeviceRef>& sofar) {
        progress.push_back(ids(sofar));
      }));
  // The bonded pair comes out as A7 IV, ZV-E1 although it was added the other way round. b-a7 also
  // advertises but keeps its one bonded place, and the unrelated band ranks last without being
  // dropped.
  EXPECT_EQ(ids(ranked), (std::vector<std::string>{"b-a7", "b-zv", "s-svc", "s-ilce", "x-band"}));
  EXPECT_EQ(central.lastScanDuration(), 8000ms);
  // The number of reports in between is left open; just the first and the last are fixed.
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), (std::vector<std::string>{"b-a7", "b-zv"})) << "the bonded list, sorted by name";
  EXPECT_EQ(progress.back(), ids(ranked));
  EXPECT_TRUE(log.contains("ridizu[ble]: bonded \"A7 IV\" b-a7"));
  // The four are b-a7, s-svc, s-ilce and x-band; the other two bonded devices do not advertise.
  EXPECT_TRUE(log.contains("ridizu[ble]: 4 advertisements seen"));
  EXPECT_TRUE(log.contains("ridizu[ble]: \"s-ilce\" \"ILCE-7RM5\" svc="));
  EXPECT_TRUE(log.contains("ridizu[ble]: \"b-a7\" \"A7 IV\" svc="));
  EXPECT_FALSE(log.contains("\"s-svc\"")) << "only named results are listed";
}

TEST_F(SonyRemoteDiscoveryTest, WithATargetOnlyThatDevicesResultsCount) {
  add("s-1", "ILCE-7C", false);
  add("s-2", "ILCE-9", false);
  const auto ranked = runTask(discoverSonyRemotes(central, QString("s-2")));
  EXPECT_EQ(ids(ranked), std::vector<std::string>{"s-2"});
  // Both peripherals advertise, but s-1 is filtered out before the count is taken.
  EXPECT_TRUE(log.contains("ridizu[ble]: 1 advertisements seen"));
}

TEST_F(SonyRemoteDiscoveryTest, TheLookupListingTakesBondedThenSeenDevicesOnce) {
  add("b-1", "Z 6III", true, true);
  add("b-2", "EOS R6", true, false);
  add("s-1", "X-T5", false);
  const auto listed = runTask(listBleCameras(central));
  std::vector<std::string> seen;
  for (const auto& result : listed) seen.push_back(result.device.platformId);
  // b-1 is both bonded and seen by the scan and must appear once; b-2 is silent and comes from the
  // bonded list alone.
  EXPECT_EQ(seen, (std::vector<std::string>{"b-1", "b-2", "s-1"}));
  EXPECT_EQ(central.lastScanDuration(), 8000ms);
}

}  // namespace
}  // namespace orvane::camera
