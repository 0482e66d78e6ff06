/*
 * Exercises the lookups over a discovered GATT tree and the identity bytes derived for a Canon
 * remote. The lookup tests share one constant table and compare returned addresses with its
 * entries, so a match must be the very entry in the table and not an equal copy. Misses come back
 * as a null pointer or an empty optional, while the requiring form throws a state error.
 */
#include "camera/ble/ble_gatt_lookup.h"

#include <gtest/gtest.h>

#include "camera/ble/canon_remote_identity.h"
#include "camera/camera_error.h"

namespace orvane::camera {
namespace {

using platform::BleCharacteristicInfo;
using platform::BleServiceInfo;

// Order and repetition matter here, because the tests index by position. Entries 1 and 2 share a
// service UUID, 2087 occurs twice inside entry 1, and 2a00 occurs in entries 0 and 3.
const std::vector<BleServiceInfo> kDiscovered = {
    {"00001800-0000-1000-8000-00805f9b34fb", {{"00002a00-0000-1000-8000-00805f9b34fb", {.read = true}}}},
    {"0000de00-3dd4-4255-8d62-6dc7b9bd5561",
     {{"00002083-3dd4-4255-8d62-6dc7b9bd5561", {.write = true}},
      {"00002087-3dd4-4255-8d62-6dc7b9bd5561", {.write = true}},
      {"00002087-3dd4-4255-8d62-6dc7b9bd5561", {.notify = true}}}},
    {"0000de00-3dd4-4255-8d62-6dc7b9bd5561", {}},  // a second service with the same UUID
    {"6514eb81-4e8f-458d-aa2a-e691336cdfac", {{"00002a00-0000-1000-8000-00805f9b34fb", {.write = true}}}},
};

TEST(BleGattLookup, ServicesAndCharacteristicsAreFoundByValueFirstMatchFirst) {
  EXPECT_EQ(findBleService(kDiscovered, "0000DE00-3DD4-4255-8D62-6DC7B9BD5561"), &kDiscovered[1]);
  // The short form 0x1800 has to expand to the full 00001800-… form before it can equal entry 0.
  EXPECT_EQ(findBleService(kDiscovered, "0x1800"), &kDiscovered[0]);
  EXPECT_EQ(findBleService(kDiscovered, "8000ff00-ff00-ffff-ffff-ffffffffffff"), nullptr);
  EXPECT_EQ(findBleService({}, "1800"), nullptr);

  EXPECT_EQ(findBleCharacteristic(kDiscovered[1], "00002087-3dd4-4255-8d62-6dc7b9bd5561"),
            &kDiscovered[1].characteristics[1]);
  EXPECT_EQ(findBleCharacteristic(kDiscovered[1], "2a00"), nullptr);
  // The search stays inside the service it is given: entry 2 is empty, and its twin at entry 1 is
  // not consulted.
  EXPECT_EQ(findBleCharacteristic(kDiscovered[2], "00002087-3dd4-4255-8d62-6dc7b9bd5561"), nullptr);
}

TEST(BleGattLookup, AnywhereSearchesTheServicesInDiscoveryOrder) {
  // Entry 3 holds 2a00 as well, so this result depends on discovery order.
  const auto first = findBleCharacteristicAnywhere(kDiscovered, "2A00");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->service, &kDiscovered[0]);
  EXPECT_EQ(first->characteristic, &kDiscovered[0].characteristics[0]);
  const auto nikon = findBleCharacteristicAnywhere(kDiscovered, "00002083-3dd4-4255-8d62-6dc7b9bd5561");
  ASSERT_TRUE(nikon);
  EXPECT_EQ(nikon->service, &kDiscovered[1]);
  EXPECT_FALSE(findBleCharacteristicAnywhere(kDiscovered, "ff01"));
}

TEST(BleGattLookup, RequireAnswersTheFirstOrAStateErrorNamingTheLabel) {
  const BleCharacteristicInfo& found =
      requireBleCharacteristic(kDiscovered[1], "00002087-3dd4-4255-8d62-6dc7b9bd5561", "Nikon pairing");
  EXPECT_EQ(&found, &kDiscovered[1].characteristics[1]);
  EXPECT_TRUE(found.properties.write) << "the first of the two in the service's order";
  try {
    requireBleCharacteristic(kDiscovered[3], "00030030-0000-1000-0000-d8492fffa821", "Canon shutter characteristic");
    FAIL() << "expected a state error";
  } catch (const CameraError& error) {
    EXPECT_EQ(error.kind(), CameraErrorKind::state);
    EXPECT_STREQ(error.what(), "Canon shutter characteristic missing");
  }
}

TEST(CanonRemoteIdentity, SixteenBytesOfTheDigestOfThePrefixAndTheRemoteId) {
  // Digests computed with Python's hashlib.
  EXPECT_EQ(canonRemoteIdentity("AA:BB:CC:DD:EE:01").toHex(), "ce45973c47619374d46aaebfc15cf435");
  // The non-ASCII letter makes the digest depend on how the text is encoded to bytes.
  EXPECT_EQ(canonRemoteIdentity(QString::fromUtf8("é-01")).toHex(), "2f69225ca62a833dd7b04e2fcce994f9");
  EXPECT_EQ(canonRemoteIdentity("AA:BB:CC:DD:EE:01"), canonRemoteIdentity("AA:BB:CC:DD:EE:01"));
  EXPECT_NE(canonRemoteIdentity("AA:BB:CC:DD:EE:01"), canonRemoteIdentity("AA:BB:CC:DD:EE:02"));
  // An empty id still yields a full-length identity.
  EXPECT_EQ(canonRemoteIdentity("").size(), 16);
}

}  // namespace
}  // namespace orvane::camera
