// The channel backend against a local native side: what each operation
// sends, how answers and failures read, and the native side's reports.
#include "platform/services/ble/ble_channel_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/bluetooth_off.h"
#include "platform/core/channel_registry.h"
#include "platform/core/platform_error.h"
#include "platform/services/ble/ble_channel_events.h"
#include "platform/services/ble/ble_error.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using std::chrono::milliseconds;

// Written in full form because the backend reports UUIDs this way. The answers below spell the
// same ids as "180f", "0x180F" or "2A19", so a comparison with these constants also checks that
// the spellings are brought to one form.
const std::string kBattery = "0000180f-0000-1000-8000-00805f9b34fb";
const std::string kLevel = "00002a19-0000-1000-8000-00805f9b34fb";

// One call as the native side received it. For an operation without arguments, such as stopScan,
// args is JSON null.
struct Call {
  std::string method;
  json args;
};

// The native side as a test wants it: answers by method, records the calls.
class BleChannelBackendTest : public ::testing::Test {
 protected:
  // The registry is shared by the process and the handler captures this fixture, so it must be
  // gone before the fixture is. TearDown sees to that, and a test that removes the handler early
  // does no harm.
  void SetUp() override {
    ChannelRegistry::instance().setMethodHandler(
        kBleChannel, [this](const std::string& method, const json& args) -> QCoro::Task<json> {
          // Recorded before the answer is looked up, so a call whose answer throws is still
          // listed.
          calls.push_back({method, args});
          // The lookup happens on each call, so a test can replace an answer halfway through. The
          // answer runs inside the coroutine, which makes anything it throws the failure of the
          // awaited call. A method without an answer gets JSON null, and that is enough for
          // connect, createBond, write and the like to succeed.
          if (const auto answer = answers.find(method); answer != answers.end()) co_return answer->second(args);
          co_return json();
        });
  }
  // An empty handler unregisters the channel; calls made after that fail with MissingPluginError.
  void TearDown() override { ChannelRegistry::instance().setMethodHandler(kBleChannel, {}); }

  // The native side calls the application, as it does to report.
  void report(const std::string& method, json args) {
    // Runs the report to its end, since the tests check flags and listeners right after this
    // returns.
    runTask(ChannelRegistry::instance().invokeOnApp(kBleChannel, method, std::move(args)));
  }

  std::map<std::string, std::function<json(const json&)>> answers;
  std::vector<Call> calls;
  // Built with the fixture, so before SetUp installs the handler, and destroyed after TearDown has
  // removed it.
  BleChannelBackend backend;
};

// Costs one discoverServices call, which shows up in calls. at() throws if the answer held no
// service or characteristic. Some tests pass a device handle that dies at the end of the
// statement, so the characteristic has to stay usable without it.
std::shared_ptr<BleCharacteristic> levelOf(BleDevice& device) {
  const auto services = runTask(device.discoverServices());
  return services.at(0)->characteristics().at(0);
}

json batteryServices() {
  return json::parse(R"([{"uuid": "180f", "characteristics": [{"uuid": "2a19", "notify": true}]}])");
}

// Runs each operation once or twice and compares the recorded calls with one ordered list. The
// order of the statements is therefore part of the expectation: adding or moving an operation
// means changing the list at the same position.
TEST_F(BleChannelBackendTest, EveryOperationSendsItsMethodAndArguments) {
  // Plain values such as 185 or "bonded" become JSON through the return type of the std::function
  // in answers.
  answers["requestMtu"] = [](const json&) { return 185; };
  answers["bondState"] = [](const json&) { return "bonded"; };
  answers["discoverServices"] = [](const json&) { return batteryServices(); };
  answers["readCharacteristic"] = [](const json&) { return json::array({1, 2, 255}); };
  const std::shared_ptr<BleDevice> device = backend.deviceForId("AA:01");
  EXPECT_TRUE(calls.empty());  // a handle for an id asks nothing
  EXPECT_EQ(device->name(), "");

  runTask(device->connect(milliseconds(12345)));
  // Three seconds must arrive as 3000, since the channel counts in milliseconds. The first connect
  // names no MTU and is expected to send 512, while this one sends its own 247.
  runTask(device->connect(std::chrono::seconds(3), 247));
  EXPECT_EQ(runTask(device->requestMtu()), 185);
  EXPECT_EQ(runTask(device->bondState()), "bonded");
  runTask(device->createBond());
  const std::shared_ptr<BleCharacteristic> level = levelOf(*device);
  EXPECT_EQ(runTask(level->read()), QByteArray("\x01\x02\xff", 3));
  // The explicit length matters: the first byte is zero, and a length taken from the string would
  // give an empty array. The byte 0x80 must arrive as 128, not as the negative number a signed
  // char would hold.
  runTask(level->write(QByteArray("\x00\x80", 2), true));
  runTask(level->write(QByteArray("\x07", 1), false));
  runTask(level->enableNotifications());
  runTask(device->disconnect());
  runTask(backend.stopScan());
  runTask(backend.scan(milliseconds(8000)));

  const json characteristic = {{"deviceId", "AA:01"}, {"service", kBattery}, {"characteristic", kLevel}};
  // Copies the three arguments that the characteristic calls share and merges the extra ones in,
  // leaving the shared object as it was.
  auto with = [&](json extra) {
    json args = characteristic;
    args.update(extra);
    return args;
  };
  // A brace list becomes a JSON object only if each element is a pair that starts with a string;
  // otherwise it is an array. So {0, 128} is a list of bytes, while {{"deviceId", "AA:01"}} is a
  // map.
  const std::vector<std::pair<std::string, json>> expected = {
      {"connect", {{"deviceId", "AA:01"}, {"timeoutMs", 12345}, {"mtu", 512}}},
      {"connect", {{"deviceId", "AA:01"}, {"timeoutMs", 3000}, {"mtu", 247}}},
      // Whatever the connect asked for, the MTU request asks for 512.
      {"requestMtu", {{"deviceId", "AA:01"}, {"mtu", 512}}},
      {"bondState", {{"deviceId", "AA:01"}}},
      {"createBond", {{"deviceId", "AA:01"}}},
      {"discoverServices", {{"deviceId", "AA:01"}}},
      {"readCharacteristic", characteristic},
      {"writeCharacteristic", with({{"value", {0, 128}}, {"withoutResponse", true}})},
      {"writeCharacteristic", with({{"value", {7}}, {"withoutResponse", false}})},
      {"setNotify", with({{"enable", true}})},
      {"disconnect", {{"deviceId", "AA:01"}}},
      {"stopScan", nullptr},
      {"scan", {{"timeoutMs", 8000}}},
  };
  // Stops the test on a wrong count, because the loop would otherwise index past the end of calls.
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(calls[i].method, expected[i].first) << i;
    EXPECT_EQ(calls[i].args, expected[i].second) << calls[i].method;
  }
}

TEST_F(BleChannelBackendTest, DiscoveryReadsServicesAndIgnoresTheFilter) {
  // The answer mixes a prefixed upper-case UUID, a flag that is text instead of a boolean, and a 5
  // where a characteristic map belongs.
  answers["discoverServices"] = [](const json&) {
    return json::parse(R"([{"uuid": "0x180F", "characteristics": [
        {"uuid": "2A19", "write": true, "writeNoResp": false, "notify": true, "indicate": "yes"}, 5]}])");
  };
  // The filter asks for 1800 while the answer holds only 180F. The service still comes back, and
  // the recorded arguments carry the device id alone, so a caller that filters must expect other
  // services too.
  const auto services = runTask(backend.deviceForId("AA:01")->discoverServices({bleUuid("1800")}));
  ASSERT_EQ(services.size(), 1u);
  EXPECT_EQ(services[0]->uuid().text, kBattery);
  // The 5 is skipped and its neighbour kept; one bad entry does not fail the discovery.
  ASSERT_EQ(services[0]->characteristics().size(), 1u);
  const BleCharacteristic& level = *services[0]->characteristics()[0];
  EXPECT_EQ(level.deviceId(), "AA:01");
  EXPECT_EQ(level.serviceUuid().text, kBattery);
  EXPECT_EQ(level.uuid().text, kLevel);
  // The order is write, write without response, notify, indicate. Only a JSON true sets a flag, so
  // "yes" reads as false.
  EXPECT_EQ(level.properties(), (BleCharacteristicProperties{true, false, true, false}));
  EXPECT_EQ(calls.at(0).args, (json{{"deviceId", "AA:01"}}));

  // A null answer counts as an empty list here and as an empty value for the read below, not as a
  // failure.
  answers["discoverServices"] = [](const json&) { return nullptr; };
  EXPECT_TRUE(runTask(backend.deviceForId("AA:01")->discoverServices()).empty());
  answers["readCharacteristic"] = [](const json&) { return nullptr; };
  // Real services have to be back in place first, because levelOf discovers before it can read.
  answers["discoverServices"] = [](const json&) { return batteryServices(); };
  EXPECT_TRUE(runTask(levelOf(*backend.deviceForId("AA:01"))->read()).isEmpty());
}

TEST_F(BleChannelBackendTest, SupportAndAdapterStateReadTheAnswerAndFailQuietly) {
  // Only a JSON true means supported and only the exact text "off" means switched off. The text
  // "true", "OFF" and null all read as false.
  const struct {
    json supported;
    bool isSupported;
    json adapter;
    bool isOff;
  } cases[] = {{true, true, "off", true},
               {false, false, "on", false},
               {nullptr, false, nullptr, false},
               {"true", false, "OFF", false}};
  for (const auto& c : cases) {
    // Both answers refer to the loop's c, so they are valid only within this pass. They are
    // replaced below before the next call is made.
    answers["isSupported"] = [&](const json&) { return c.supported; };
    answers["adapterState"] = [&](const json&) { return c.adapter; };
    EXPECT_EQ(runTask(backend.isSupported()), c.isSupported) << c.supported.dump();
    EXPECT_EQ(runTask(backend.isAdapterOff()), c.isOff) << c.adapter.dump();
  }

  const LogCapture log;
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // the function type in answers does not accept.
  answers["isSupported"] = [](const json&) -> json { throw PlatformError("error", "radio busy"); };
  answers["adapterState"] = [](const json&) -> json { throw PlatformError("error", "radio busy"); };
  EXPECT_FALSE(runTask(backend.isSupported()));
  EXPECT_FALSE(runTask(backend.isAdapterOff()));
  // Even without a handler this query logs and answers false, whereas scan and the other list
  // calls let that failure through.
  ChannelRegistry::instance().setMethodHandler(kBleChannel, {});
  EXPECT_FALSE(runTask(backend.isSupported()));
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ridizu[ble]: isSupported failed — PlatformError(error, radio busy)");
  EXPECT_EQ(lines[1], "ridizu[ble]: adapterState failed — PlatformError(error, radio busy)");
  EXPECT_TRUE(lines[2].starts_with("ridizu[ble]: isSupported failed — No implementation found")) << lines[2];
}

TEST_F(BleChannelBackendTest, ScanAndBondedListsAreReadAndNativeFailuresAnswerNothing) {
  // The second entry has only an id, and its other fields must read as empty. JSON keys are text,
  // so the manufacturer "301" has to become the number 301.
  answers["scan"] = [](const json&) {
    return json::parse(R"([{"id": "AA:01", "name": "ILCE-7M4", "serviceUuids": ["FE77"],
                            "manufacturerData": {"301": [3, 0]}}, {"id": "BB:02"}])");
  };
  answers["bondedDevices"] = [](const json&) { return json::parse(R"([{"id": "AA:01", "name": "ILCE-7M4"}, {}])"); };
  // The callback must not run. It uses ADD_FAILURE because the fatal checks return without a
  // value, which a lambda returning bool cannot do.
  const std::vector<BleScanResult> seen = runTask(backend.scan(milliseconds(500), [](const BleScanResult&) {
    ADD_FAILURE() << "the native side scans in one go";
    return true;
  }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (BleScanResult{{"AA:01", "ILCE-7M4"}, {bleUuid("fe77")}, {{301, {3, 0}}}, "ILCE-7M4"}));
  EXPECT_EQ(seen[1], (BleScanResult{{"BB:02", ""}, {}, {}, ""}));
  const auto bonded = runTask(backend.bondedDevices());
  ASSERT_EQ(bonded.size(), 2u);
  EXPECT_EQ(bonded[0]->id(), "AA:01");
  EXPECT_EQ(bonded[0]->name(), "ILCE-7M4");
  // An empty map still yields a device, with an empty id, unlike the non-map entry that discovery
  // skips.
  EXPECT_EQ(bonded[1]->id(), "");
  EXPECT_TRUE(runTask(backend.connectedDevices()).empty());

  const LogCapture log;
  for (const char* method : {"scan", "bondedDevices", "stopScan"}) {
    answers[method] = [](const json&) -> json { throw PlatformError("scan_failed", "location off"); };
  }
  // A PlatformError from the native side is logged and becomes an empty result, so the caller
  // cannot tell it from a scan that found nothing. The exact list below also shows one log line
  // per failure, in call order.
  EXPECT_TRUE(runTask(backend.scan(milliseconds(500))).empty());
  EXPECT_TRUE(runTask(backend.bondedDevices()).empty());
  runTask(backend.stopScan());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "ridizu[ble]: scan failed — PlatformError(scan_failed, location off)",
                             "ridizu[ble]: bondedDevices failed — PlatformError(scan_failed, location off)",
                             "ridizu[ble]: stopScan failed — PlatformError(scan_failed, location off)",
                         }));
}

TEST_F(BleChannelBackendTest, WithoutANativeSideListsAndDeviceCallsFail) {
  // Undoes what SetUp installed. The difference from the test above is the kind of error: a
  // PlatformError is swallowed, but MissingPluginError reaches the caller.
  ChannelRegistry::instance().setMethodHandler(kBleChannel, {});
  EXPECT_TRUE(failureOf<MissingPluginError>(backend.scan(milliseconds(500))).has_value());
  EXPECT_TRUE(failureOf<MissingPluginError>(backend.bondedDevices()).has_value());
  EXPECT_TRUE(failureOf<MissingPluginError>(backend.stopScan()).has_value());
  EXPECT_TRUE(failureOf<MissingPluginError>(backend.deviceForId("AA:01")->connect(milliseconds(100))).has_value());
}

TEST_F(BleChannelBackendTest, DeviceAndCharacteristicFailuresReachTheCallerUnchanged) {
  answers["discoverServices"] = [](const json&) { return batteryServices(); };
  const std::shared_ptr<BleDevice> device = backend.deviceForId("AA:01");
  // Fetched before the loop below turns discoverServices into a failure.
  const std::shared_ptr<BleCharacteristic> level = levelOf(*device);
  for (const char* method : {"connect", "disconnect", "createBond", "requestMtu", "bondState", "discoverServices",
                             "readCharacteristic", "writeCharacteristic", "setNotify"}) {
    // The method name is captured by value, as the loop variable is gone when the answer runs.
    // Using it as the message proves that each operation passed on the failure of its own call.
    answers[method] = [method](const json&) -> json { throw PlatformError("gatt", method); };
  }
  // Kept as functions, not tasks, because a QCoro task starts as soon as it is created. The
  // captures live in the lambda, so the vector must outlive the running operation. The wrappers
  // also drop results such as the MTU, giving all operations one type.
  const std::vector<std::pair<std::string, std::function<QCoro::Task<>()>>> operations = {
      {"connect", [&]() -> QCoro::Task<> { co_await device->connect(milliseconds(100)); }},
      {"disconnect", [&]() -> QCoro::Task<> { co_await device->disconnect(); }},
      {"createBond", [&]() -> QCoro::Task<> { co_await device->createBond(); }},
      {"requestMtu", [&]() -> QCoro::Task<> { co_await device->requestMtu(); }},
      {"bondState", [&]() -> QCoro::Task<> { co_await device->bondState(); }},
      {"discoverServices", [&]() -> QCoro::Task<> { co_await device->discoverServices(); }},
      {"readCharacteristic", [&]() -> QCoro::Task<> { co_await level->read(); }},
      {"writeCharacteristic", [&]() -> QCoro::Task<> { co_await level->write(QByteArray(1, '\x01'), false); }},
      {"setNotify", [&]() -> QCoro::Task<> { co_await level->enableNotifications(); }},
  };
  for (const auto& [method, operation] : operations) {
    const auto error = failureOf<PlatformError>(operation());
    ASSERT_TRUE(error.has_value()) << method;
    EXPECT_EQ(error->code(), "gatt");
    EXPECT_EQ(error->message(), method);
  }
  // Answers of the wrong shape are the device's fault.
  answers["requestMtu"] = [](const json&) { return "big"; };
  // 256 is one more than a byte can hold. The valid 1 before it does not help: the whole read
  // fails, and with a BleError instead of the PlatformError above.
  answers["readCharacteristic"] = [](const json&) { return json::array({1, 256}); };
  EXPECT_EQ(failureOf<BleError>(device->requestMtu())->kind(), BleErrorKind::operationFailed);
  EXPECT_EQ(failureOf<BleError>(level->read())->kind(), BleErrorKind::operationFailed);
}

TEST_F(BleChannelBackendTest, ConnectionReportsReachTheDeviceAndItsListeners) {
  const std::shared_ptr<BleDevice> device = backend.deviceForId("RP:01");
  const std::shared_ptr<BleDevice> other = backend.deviceForId("RP:02");
  std::vector<BleConnectionState> states;
  std::vector<BleConnectionState> alsoStates;
  // The second listener hangs on a separate handle that is gone after its statement. Both still
  // get the reports, so delivery depends on the device id and not on one handle.
  const Subscription listening = device->connectionState().listen([&](BleConnectionState s) { states.push_back(s); });
  const Subscription alsoListening =
      backend.deviceForId("RP:01")->connectionState().listen([&](BleConnectionState s) { alsoStates.push_back(s); });
  EXPECT_FALSE(device->isConnected());  // nothing reported yet

  report("onConnectionStateChanged", {{"deviceId", "RP:01"}, {"connected", true}});
  EXPECT_TRUE(device->isConnected());
  EXPECT_FALSE(other->isConnected());
  report("onConnectionStateChanged", {{"deviceId", "RP:02"}, {"connected", true}});
  report("onConnectionStateChanged", {{"deviceId", "RP:01"}, {"connected", false}});
  // Anything but a JSON true reads as disconnected. Repeats are not filtered either, so the
  // listeners get a second disconnected in a row.
  report("onConnectionStateChanged", {{"deviceId", "RP:01"}, {"connected", "yes"}});
  report("onConnectionStateChanged", json::array({"RP:01", true}));  // not a map: ignored
  // Well-formed arguments under an unknown method. If it were handled, the device would count as
  // connected again and the lists would have a fourth entry.
  report("onSomethingElse", {{"deviceId", "RP:01"}, {"connected", true}});
  const std::vector<BleConnectionState> expected = {BleConnectionState::connected, BleConnectionState::disconnected,
                                                    BleConnectionState::disconnected};
  EXPECT_EQ(states, expected);
  EXPECT_EQ(alsoStates, expected);  // broadcast: every listener sees each report
  EXPECT_FALSE(device->isConnected());
  EXPECT_TRUE(other->isConnected());

  // A stream asked for after a report does not replay it.
  std::vector<BleConnectionState> late;
  const Subscription lateListening = other->connectionState().listen([&](BleConnectionState s) { late.push_back(s); });
  // Empty although isConnected() is already true for this device, so a late listener has to ask
  // for the present state itself.
  EXPECT_TRUE(late.empty());
}

TEST_F(BleChannelBackendTest, ValueReportsReachTheMatchingCharacteristicWhateverTheUuidForm) {
  answers["discoverServices"] = [](const json&) { return batteryServices(); };
  // Both devices have the same service and characteristic UUIDs, so only the device id can tell
  // their reports apart.
  const std::shared_ptr<BleCharacteristic> level = levelOf(*backend.deviceForId("VA:01"));
  const std::shared_ptr<BleCharacteristic> elsewhere = levelOf(*backend.deviceForId("VA:02"));
  std::vector<QByteArray> values;
  std::vector<QByteArray> otherValues;
  const Subscription listening = level->values().listen([&](const QByteArray& v) { values.push_back(v); });
  const Subscription otherListening =
      elsewhere->values().listen([&](const QByteArray& v) { otherValues.push_back(v); });

  // No test step enabled notifications; the stream passes on whatever the native side reports.
  report("onCharacteristicChanged",
         {{"deviceId", "VA:01"}, {"service", "0x180F"}, {"characteristic", "2A19"}, {"value", {42}}});
  // An empty list is a valid value and arrives as an empty array. It needs json::array(), as empty
  // braces do not make a JSON array.
  report("onCharacteristicChanged",
         {{"deviceId", "VA:01"}, {"service", kBattery}, {"characteristic", kLevel}, {"value", json::array()}});
  // Not byte lists, or another characteristic: dropped.
  report("onCharacteristicChanged",
         {{"deviceId", "VA:01"}, {"service", "180f"}, {"characteristic", "2a19"}, {"value", "42"}});
  // One number above 255 drops the whole list, including the 1. A read with such an answer fails
  // instead, since there a caller is waiting.
  report("onCharacteristicChanged",
         {{"deviceId", "VA:01"}, {"service", "180f"}, {"characteristic", "2a19"}, {"value", {1, 300}}});
  report("onCharacteristicChanged",
         {{"deviceId", "VA:01"}, {"service", "180f"}, {"characteristic", "2a1a"}, {"value", {9}}});
  report("onCharacteristicChanged",
         {{"deviceId", "VA:02"}, {"service", "180f"}, {"characteristic", "2a19"}, {"value", {7, 7}}});
  EXPECT_EQ(values, (std::vector<QByteArray>{QByteArray(1, '\x2a'), QByteArray()}));
  EXPECT_EQ(otherValues, (std::vector<QByteArray>{QByteArray(2, '\x07')}));
  // The key joins device id, service and characteristic with bars, using the full UUIDs, so short
  // and long spellings lead to the same stream.
  EXPECT_EQ(BleChannelEvents::characteristicKey("VA:01", bleUuid("180f"), bleUuid("2a19")),
            QString::fromStdString("VA:01|" + kBattery + "|" + kLevel));
}

TEST_F(BleChannelBackendTest, AReportMidNotificationsEndsTheLinkButTheStreamStaysOpen) {
  answers["discoverServices"] = [](const json&) { return batteryServices(); };
  const std::shared_ptr<BleDevice> device = backend.deviceForId("MN:01");
  const std::shared_ptr<BleCharacteristic> level = levelOf(*device);
  std::vector<QByteArray> values;
  bool ended = false;
  // The last callback would set ended if the stream closed.
  const Subscription listening =
      level->values().listen([&](const QByteArray& v) { values.push_back(v); }, {}, [&] { ended = true; });
  runTask(level->enableNotifications());
  report("onConnectionStateChanged", {{"deviceId", "MN:01"}, {"connected", true}});
  report("onCharacteristicChanged",
         {{"deviceId", "MN:01"}, {"service", "180f"}, {"characteristic", "2a19"}, {"value", {1}}});
  report("onConnectionStateChanged", {{"deviceId", "MN:01"}, {"connected", false}});
  EXPECT_FALSE(device->isConnected());
  // A listener on the values alone does not learn that the link is gone; that takes
  // connectionState() or isConnected().
  EXPECT_FALSE(ended);
  // After a new link the same listener goes on receiving.
  report("onConnectionStateChanged", {{"deviceId", "MN:01"}, {"connected", true}});
  report("onCharacteristicChanged",
         {{"deviceId", "MN:01"}, {"service", "180f"}, {"characteristic", "2a19"}, {"value", {2}}});
  // Notifications were enabled once, before the first link report. The test sends the second value
  // itself, so this proves that the stream survives, not that a device keeps notifying after a
  // reconnect.
  EXPECT_EQ(values, (std::vector<QByteArray>{QByteArray(1, '\x01'), QByteArray(1, '\x02')}));
}

}  // namespace
}  // namespace orvane::platform
