/*
 * Pins the pure rules that the BLE code decides by, without a central or a simulated body: UUID
 * comparison and shortening, reading a bond state from text, spotting Nikon bodies by name, and
 * picking and ordering Sony devices after a scan. Most are tables of inputs with the expected
 * answer, where the near misses mark the limits of a rule.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "camera/ble/core/ble_bond_state.h"
#include "camera/ble/core/ble_remote_uuids.h"
#include "camera/ble/core/nikon_snapbridge_name.h"
#include "camera/ble/core/sony_remote_ranking.h"
#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::camera {
namespace {

TEST(BleUuidEquals, ComparesTheExpandedForms) {
  // A prefix and letter case are ignored: 0xFF01 becomes ff01, which is padded to 0000ff01 and
  // completed with the Bluetooth base UUID.
  EXPECT_TRUE(platform::bleUuidEquals("0xFF01", "0000ff01-0000-1000-8000-00805f9b34fb"));
  EXPECT_TRUE(platform::bleUuidEquals("0000FF01", "ff01"));
  EXPECT_FALSE(platform::bleUuidEquals("ff01", "ff02"));
  EXPECT_EQ(platform::bleUuid("FF02").text, ble_remote_uuids::kSonyNotification);
}

TEST(BleUuidShortId, IsTheFourCharactersAfterTheFirstFour) {
  EXPECT_EQ(platform::bleUuidShortId(ble_remote_uuids::kNikonPairing), "2087");
  EXPECT_EQ(platform::bleUuidShortId(ble_remote_uuids::kNikonRemoteService), "de00");
  // Four characters leave nothing after the first four, so the result is empty rather than an
  // error.
  EXPECT_EQ(platform::bleUuidShortId("0000"), "");
}

// The text must contain bonded without a preceding not. Underscores do not count, so bon_ded
// passes and not_bonded fails just as notbonded does. An absent state means not bonded.
TEST(BondState, BondedTextsWithoutNotBonded) {
  const struct {
    std::optional<std::string_view> state;
    bool bonded;
  } cases[] = {
      {"bonded", true},          {"BondState.bonded", true}, {"BOND_BONDED", false},  // the test is case-sensitive
      {"not_bonded", false},     {"notbonded", false},       {"none", false},
      {"bonding", false},        {"", false},                {std::nullopt, false},
      {"bon_ded", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isBondedState(c.state), c.bonded) << (c.state ? std::string(*c.state) : "absent");
  }
}

// The model must open the name, after optional blanks, with at most one separator between Z and
// the digit: Z_8 matches and Z__8 does not. Another digit after it makes a different model, as in
// Z80, while a blank or underscore may follow.
TEST(NikonSnapBridgeName, TheZ8AndZ9AreSnapBridgeOnly) {
  const struct {
    const char* name;
    bool snapBridgeOnly;
  } cases[] = {
      {"Z8", true},       {"Z 9", true},     {"Z_8", true},     {"z9 ", true},   {"  z8_1234", true},
      {"Z 8 ABC", true},  {"Z80", false},    {"Z7", false},     {"Z 7II", false}, {"Z f", false},
      {"NIKON Z9", false}, {"", false},      {"Z", false},      {"Z__8", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSnapBridgeOnlyNikonName(c.name), c.snapBridgeOnly) << c.name;
}

// The name fills both the device name and the advertised name, so the rules see the same text
// whichever they read.
platform::BleScanResult seen(std::string id, std::string name, std::vector<platform::BleUuid> services = {}) {
  return platform::BleScanResult{{id, name}, std::move(services), {}, name};
}

std::vector<std::string> idsOf(const std::vector<platform::BleDeviceRef>& devices) {
  std::vector<std::string> ids;
  for (const auto& device : devices) ids.push_back(device.platformId);
  return ids;
}

// Either the name or an advertised Sony service is enough, so a nameless device and one called
// Phone qualify through the service alone.
TEST(SonyRemoteRanking, CandidatesByNameAndService) {
  const struct {
    platform::BleScanResult result;
    bool candidate;
  } cases[] = {
      {seen("1", "ILCE-7M4"), true},
      {seen("2", "A7"), true},    // case is ignored
      {seen("3", "a1x"), false},  // the a1 alternative needs a word boundary
      {seen("4", "a1 II"), true},
      {seen("5", "ZV-E10"), true},
      {seen("6", "FX30"), true},
      {seen("7", "Alpha 7C"), true},
      {seen("8", "EOS R6"), false},
      {seen("9", "", {platform::bleUuid(ble_remote_uuids::kSonyRemoteService)}), true},
      {seen("10", "Phone", {platform::bleUuid("8000FF00-FF00-FFFF-FFFF-FFFFFFFFFFFF")}), true},
      {seen("11", ""), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSonyRemoteCandidate(c.result), c.candidate) << c.result.advertisedName;
}

TEST(SonyRemoteRanking, BondedThenSortedCandidatesThenNamedResultsEachOnce) {
  const std::vector<platform::BleDeviceRef> bonded = {{"b2", "ZV-1"}, {"b1", "Alpha"}};
  const std::vector<platform::BleScanResult> results = {
      seen("x", "Speaker"),
      seen("c2", "ILCE-7M4"),
      seen("b1", "Alpha"),  // bonded and seen: listed once, at its bonded place
      seen("n", "", {platform::bleUuid(ble_remote_uuids::kSonyRemoteService)}),  // a candidate but not a named result
      seen("c1", "A7S III"),
      seen("y", "Band"),
      seen("z", ""),  // neither
  };
  // The bonded devices keep their given order, b2 before b1. Candidates follow by name: the empty
  // name of n, then A7S III, then ILCE-7M4. Speaker and Band stay in scan order, and the nameless
  // z is dropped.
  EXPECT_EQ(idsOf(rankSonyRemoteScan(bonded, results)),
            (std::vector<std::string>{"b2", "b1", "n", "c1", "c2", "x", "y"}));
  EXPECT_TRUE(rankSonyRemoteScan({}, {}).empty());
}

}  // namespace
}  // namespace orvane::camera
