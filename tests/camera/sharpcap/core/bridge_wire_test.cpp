/*
 * Checks the JSON exchanged with the SharpCap bridge: how a discovery answer becomes a listed
 * bridge, how the list is sorted, how a command is put into its envelope and how a reply is
 * judged. The two directions of failure differ. A discovery answer that doesn't fit gives no
 * bridge and no error, while a command reply that doesn't report success throws.
 */
#include "camera/sharpcap/core/bridge_wire.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {
namespace {

TEST(BridgeDiscoveryAnswer, ADatagramNamesItsBridgeOnlyWithTheServiceAndVersionOne) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<DiscoveredBridge> listed;
  };
  // A missing port falls back to 47987, and names that are missing or no texts fall back to the
  // sender's address and "SharpCap". A port that is there but unusable is not treated as missing:
  // it rejects the whole answer. A fraction is cut off, so 48001.7 gives 48001. In the malformed
  // case the byte C3 opens a two-byte UTF-8 character that the closing quote breaks.
  const Case cases[] = {
      {"all members",
       R"({"service":"orvane-sharpcap","version":1,"port":48000,"computerName":"Obs PC","cameraName":"ZWO ASI178MM"})",
       DiscoveredBridge{"10.0.0.9", 48000, "Obs PC", "ZWO ASI178MM"}},
      {"no port, no names", R"({"service":"orvane-sharpcap","version":1})",
       DiscoveredBridge{"10.0.0.9", 47987, "10.0.0.9", "SharpCap"}},
      {"a fractional port", R"({"service":"orvane-sharpcap","version":1,"port":48001.7})",
       DiscoveredBridge{"10.0.0.9", 48001, "10.0.0.9", "SharpCap"}},
      {"names that are no texts", R"({"service":"orvane-sharpcap","version":1,"computerName":5,"cameraName":null})",
       DiscoveredBridge{"10.0.0.9", 47987, "10.0.0.9", "SharpCap"}},
      {"version 2", R"({"service":"orvane-sharpcap","version":2})", std::nullopt},
      {"version as text", R"({"service":"orvane-sharpcap","version":"1"})", std::nullopt},
      {"another service", R"({"service":"other","version":1})", std::nullopt},
      {"no service", R"({"version":1})", std::nullopt},
      {"a port that is no number", R"({"service":"orvane-sharpcap","version":1,"port":"48000"})", std::nullopt},
      {"a port out of range", R"({"service":"orvane-sharpcap","version":1,"port":70000})", std::nullopt},
      {"an array", R"([{"service":"orvane-sharpcap","version":1}])", std::nullopt},
      {"no JSON", "ORVANE_SHARPCAP_DISCOVER_V1", std::nullopt},
      {"malformed UTF-8", std::string("{\"service\":\"orvane-sharpcap\",\"version\":1,\"computerName\":\"\xC3\"}"),
       std::nullopt},
      {"empty", "", std::nullopt},
  };
  // The sender's address is passed in beside the bytes, and the host of each listed bridge comes
  // from there, not from the datagram.
  for (const Case& c : cases) EXPECT_EQ(discoveredBridgeFromDatagram(c.bytes, "10.0.0.9"), c.listed) << c.name;
}

TEST(BridgeDiscoveryAnswer, ASweptBridgeIsAlwaysListedAtTheBridgePort) {
  // The reply names port 48000, yet the result has 47987: a probe's port member is ignored, unlike
  // a datagram's.
  EXPECT_EQ(
      discoveredBridgeFromProbe(
          {{"service", "orvane-sharpcap"}, {"version", 1}, {"port", 48000}, {"computerName", "Dome"}}, "10.0.0.4"),
      (DiscoveredBridge{"10.0.0.4", 47987, "Dome", "SharpCap"}));
  // The service and version rule holds for probes too, and a reply that is no object gives no
  // bridge instead of throwing.
  EXPECT_EQ(discoveredBridgeFromProbe({{"service", "orvane-sharpcap"}, {"version", 3}}, "10.0.0.4"), std::nullopt);
  EXPECT_EQ(discoveredBridgeFromProbe(nlohmann::json::array(), "10.0.0.4"), std::nullopt);
}

TEST(BridgeDiscoveryAnswer, TheListIsOrderedByComputerNameUpperCaseFirst) {
  std::vector<DiscoveredBridge> bridges{{"10.0.0.3", 47987, "dome", "SharpCap"},
                                        {"10.0.0.1", 47987, "Roof", "SharpCap"},
                                        {"10.0.0.2", 47987, "Dome", "SharpCap"},
                                        {"10.0.0.4", 47987, "10.0.0.4", "SharpCap"}};
  sortDiscoveredBridges(bridges);
  std::vector<std::string> names;
  for (const DiscoveredBridge& bridge : bridges) names.push_back(bridge.computerName);
  // Plain character order: digits, then capitals, then small letters, so "dome" comes after
  // "Roof". A bridge listed under its address for want of a name therefore goes to the front.
  EXPECT_EQ(names, (std::vector<std::string>{"10.0.0.4", "Dome", "Roof", "dome"}));
  EXPECT_EQ(bridgeHostPort("10.0.0.4", 47987), "10.0.0.4:47987");
}

TEST(BridgeEnvelope, TheEnvelopeComesFirstAndACommandMemberOfItsNameReplacesIt) {
  // ordered_json keeps members in the order they were added, which the compared texts rely on;
  // plain json would sort them by name.
  const nlohmann::ordered_json command = {{"command", "status"}, {"detail", true}};
  EXPECT_EQ(bridgeEnvelope("A1B2C3D4", command).dump(),
            R"({"service":"orvane-sharpcap","version":1,"accessCode":"A1B2C3D4","command":"status","detail":true})");
  // The command's version 2 replaces the envelope's 1 but stays in the envelope's place. An empty
  // access code is still written as a member.
  EXPECT_EQ(bridgeEnvelope("", {{"command", "stop"}, {"version", 2}}).dump(),
            R"({"service":"orvane-sharpcap","version":2,"accessCode":"","command":"stop"})");
}

TEST(BridgeReplyCheck, OnlyTheBooleanTrueSucceedsAndAFailureCarriesTheBridgesCodeAndText) {
  EXPECT_NO_THROW(checkBridgeReply({{"ok", true}}));
  struct Case {
    const char* name;
    nlohmann::json reply;
    std::optional<std::string> code;
    std::string message;
  };
  // The text "true", a missing ok and a reply that is no object all count as failures. The code
  // and the text are taken separately: "busy" comes through without a code, and a reply without a
  // text gets the general message.
  const Case failures[] = {
      {"false without error", {{"ok", false}}, std::nullopt, "SharpCap command failed"},
      {"the wrong access code",
       {{"ok", false}, {"errorCode", "wrong_access_code"}, {"error", "Access code does not match"}},
       "wrong_access_code",
       "Access code does not match"},
      {"ok as text", {{"ok", "true"}}, std::nullopt, "SharpCap command failed"},
      {"no ok", {{"error", "busy"}}, std::nullopt, "busy"},
      {"not an object", nlohmann::json::array(), std::nullopt, "SharpCap command failed"},
  };
  for (const Case& c : failures) {
    try {
      checkBridgeReply(c.reply);
      // Reached only if nothing was thrown. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const SharpCapBridgeError& error) {
      EXPECT_EQ(error.code(), c.code) << c.name;
      EXPECT_EQ(std::string(error.what()), c.message) << c.name;
    }
  }
  // A code or text of the wrong JSON type gives std::invalid_argument instead of
  // SharpCapBridgeError, so a malformed reply can be told from a refused command.
  EXPECT_THROW(checkBridgeReply({{"ok", false}, {"errorCode", 7}}), std::invalid_argument);
  EXPECT_THROW(checkBridgeReply({{"ok", false}, {"error", {{"text", "x"}}}}), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::camera
