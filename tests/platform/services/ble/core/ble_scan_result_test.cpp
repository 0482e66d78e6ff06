#include "platform/services/ble/core/ble_scan_result.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::platform {
namespace {

using nlohmann::json;

TEST(BleScanAnswer, DevicesKeepTheirOrderAndFields) {
  const json answer = json::parse(R"([
    {"id": "AA:BB", "name": "EOS R6", "serviceUuids": ["fe77", "0x1800"],
     "manufacturerData": {"1193": [1, 2.9, "x", 255], "apple": [9], "76": [7]}},
    {"id": "CC:DD"},
    {"name": null, "serviceUuids": null, "manufacturerData": [1, 2]}
  ])");
  const std::vector<BleScanResult> devices = parseBleScanAnswer(answer);
  ASSERT_EQ(devices.size(), 3u);

  EXPECT_EQ(devices[0].device, (BleDeviceRef{"AA:BB", "EOS R6"}));
  EXPECT_EQ(devices[0].advertisedName, "EOS R6");
  EXPECT_EQ(devices[0].serviceUuids,
            (std::vector<BleUuid>{{"0000fe77-0000-1000-8000-00805f9b34fb"}, {"00001800-0000-1000-8000-00805f9b34fb"}}));
  // Numbers are truncated to integers, other values and non-integer keys skipped.
  EXPECT_EQ(devices[0].manufacturerData, (std::map<int, std::vector<int>>{{76, {7}}, {1193, {1, 2, 255}}}));

  EXPECT_EQ(devices[1].device, (BleDeviceRef{"CC:DD", ""}));
  EXPECT_TRUE(devices[1].serviceUuids.empty());
  EXPECT_TRUE(devices[1].manufacturerData.empty());

  EXPECT_EQ(devices[2], BleScanResult{});
}

TEST(BleScanAnswer, ServiceUuidsMustExpandToFullUuids) {
  const struct {
    const char* advertised;
    bool kept;
  } cases[] = {
      {"fe77", true},
      {"FE7G", false},
      {"0x180f", true},
      {"0xwxyz", false},
      {"0000fe77", true},
      {"0000fe7z", false},
      {"fe7", false},
      {"", false},
      {"00050000-0000-1000-0000-D8492FFFA821", true},
      {"00050000-0000-1000-0000-d8492fffa82g", false},
      {"00050000-0000-1000-0000d-8492fffa821", false},
  };
  for (const auto& c : cases) {
    const json answer = json::array({{{"serviceUuids", {c.advertised}}}});
    if (c.kept) {
      EXPECT_EQ(parseBleScanAnswer(answer)[0].serviceUuids, (std::vector<BleUuid>{bleUuid(c.advertised)}))
          << c.advertised;
    } else {
      EXPECT_THROW(parseBleScanAnswer(answer), BleScanAnswerError) << c.advertised;
    }
  }
}

TEST(BleScanAnswer, NullIsNoDevicesAndWrongTypesAreErrorsNamingTheAnswer) {
  EXPECT_TRUE(parseBleScanAnswer(nullptr).empty());
  EXPECT_TRUE(parseBleScanAnswer(json::array()).empty());
  const char* bad[] = {
      R"({"id": "AA"})",
      R"(["AA"])",
      R"([{"id": 7}])",
      R"([{"name": ["x"]}])",
      R"([{"serviceUuids": "fe77"}])",
      R"([{"serviceUuids": [1800]}])",
  };
  for (const char* text : bad) {
    try {
      parseBleScanAnswer(json::parse(text));
      ADD_FAILURE() << text << " was accepted";
    } catch (const BleScanAnswerError& error) {
      EXPECT_NE(std::string(error.what()).find("BLE camera scan answer"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::platform
