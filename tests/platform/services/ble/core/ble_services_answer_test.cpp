// What the native side's service discovery answers, read into services.
#include "platform/services/ble/core/ble_services_answer.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

using nlohmann::json;

const BleUuid kBattery{"0000180f-0000-1000-8000-00805f9b34fb"};
const BleUuid kLevel{"00002a19-0000-1000-8000-00805f9b34fb"};
const BleUuid kRemote{"8000dd00-dd00-ffff-ffff-ffffffffffff"};

TEST(BleServicesAnswer, ServicesAndCharacteristicsKeepOrderAndExpandedUuids) {
  const json answer = json::parse(R"([
    {"uuid": "0x180F", "characteristics": [
      {"uuid": "2A19", "read": true, "notify": true},
      "not a map",
      {"uuid": "8000DD00-DD00-FFFF-FFFF-FFFFFFFFFFFF", "write": true, "writeNoResp": true, "indicate": true}
    ]},
    {"uuid": "8000dd00-dd00-ffff-ffff-ffffffffffff"},
    {"characteristics": [{"write": "yes", "notify": 1}]},
    7
  ])");
  const std::vector<BleServiceDescription> expected = {
      {kBattery, {{kLevel, {false, false, true, false}}, {kRemote, {true, true, false, true}}}},
      {kRemote, {}},
      // Missing UUIDs read as empty text; only a true value sets a property.
      {BleUuid{""}, {{BleUuid{""}, {false, false, false, false}}}},
  };
  EXPECT_EQ(parseBleServicesAnswer(answer), expected);
}

TEST(BleServicesAnswer, AnythingButAListIsNoServices) {
  for (const json& answer : {json(nullptr), json::object(), json("services"), json(3)}) {
    EXPECT_TRUE(parseBleServicesAnswer(answer).empty()) << answer.dump();
  }
}

}  // namespace
}  // namespace orvane::platform
