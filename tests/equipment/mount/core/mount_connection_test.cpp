// The vocabulary of a mount connection: protocols, classic-Bluetooth ids and
// the keys under which saved mounts find their session.
#include <gtest/gtest.h>

#include "equipment/mount/core/classic_bluetooth_address.h"
#include "equipment/mount/core/mount_protocol.h"
#include "equipment/mount/core/saved_mount.h"

namespace orvane::equipment {
namespace {

TEST(MountProtocolInfo, HoldsTheWholeProtocolTable) {
  struct Row {
    MountProtocol protocol;
    const char* name;
    const char* label;
    const char* host;
    int port;
    bool udp;
  };
  // Each protocol is looked up by its own value, so the order of these rows does not matter.
  // SynScan is the one row that runs over UDP.
  for (const Row& row : {Row{MountProtocol::lx200, "lx200", "ZWO AM / LX200", "192.168.4.1", 4030, false},
                         Row{MountProtocol::synScan, "synScan", "Sky-Watcher SynScan", "192.168.4.1", 11880, true},
                         Row{MountProtocol::iOptron, "iOptron", "iOptron", "10.10.100.154", 8899, false},
                         Row{MountProtocol::polaris, "polaris", "Benro Polaris", "192.168.0.1", 9090, false},
                         Row{MountProtocol::indigo, "indigo", "ArcBlue / INDIGO", "10.168.10.1", 7624, false},
                         Row{MountProtocol::nexStar, "nexStar", "Celestron NexStar", "1.2.3.4", 2000, false}}) {
    const auto& info = mountProtocolInfo(row.protocol);
    EXPECT_EQ(mountProtocolName(row.protocol), row.name);
    // The label and the host are compared as C strings, by their characters and not by their
    // pointers.
    EXPECT_STREQ(info.label, row.label);
    EXPECT_STREQ(info.defaultHost, row.host);
    EXPECT_EQ(info.defaultPort, row.port);
    EXPECT_EQ(info.overUdp, row.udp) << row.name;
  }
}

TEST(IsClassicBluetoothAddress, IsTheExactPrefixAtTheStart) {
  // The bare prefix already counts as a classic id, and the address cut from it is then empty. A
  // true answer therefore does not promise that an address follows.
  EXPECT_TRUE(isClassicBluetoothAddress("classic:"));
  EXPECT_EQ(classicBluetoothDeviceAddress("classic:"), "");
  EXPECT_TRUE(isClassicBluetoothAddress("classic:00:11:22:33:44:55"));
  // Only the leading prefix is cut off; the colons inside the address stay.
  EXPECT_EQ(classicBluetoothDeviceAddress("classic:00:11:22:33:44:55"), "00:11:22:33:44:55");
  // The check respects case, needs the prefix at the very start and includes its colon.
  EXPECT_FALSE(isClassicBluetoothAddress("Classic:00:11"));
  EXPECT_FALSE(isClassicBluetoothAddress("CLASSIC:00:11"));
  EXPECT_FALSE(isClassicBluetoothAddress("xclassic:00:11"));
  EXPECT_FALSE(isClassicBluetoothAddress("classic"));
  EXPECT_FALSE(isClassicBluetoothAddress("AB12-CD34"));
}

TEST(MountConnectionKey, HasOneFormPerTransport) {
  // The Wi-Fi form is protocol, host or network name, port and device. Empty parts keep their
  // colons, so the places never shift; the port 4030 comes from the protocol's defaults.
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::wifi}), "wifi:lx200::4030:");
  // Without a host the network name takes its place, and 8899 is again the protocol's own port.
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::wifi,
                                .protocol = MountProtocol::iOptron,
                                .networkName = "iOptron-1234"}),
            "wifi:iOptron:iOptron-1234:8899:");
  // A host goes before the network name, and a given port of 7625 before INDIGO's default of 7624.
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::wifi,
                                .protocol = MountProtocol::indigo,
                                .host = "10.0.0.5",
                                .networkName = "ignored",
                                .port = 7625,
                                .device = "Mount Simulator"}),
            "wifi:indigo:10.0.0.5:7625:Mount Simulator");
  // Over USB only the protocol counts; the host is left out of the key.
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::usb, .protocol = MountProtocol::nexStar, .host = "x"}),
            "usb:nexStar");
  // The id goes in whole, with its classic prefix, so the key still tells a classic device from
  // others.
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::bluetooth, .bleId = "classic:AA"}), "ble:classic:AA");
  EXPECT_EQ(mountConnectionKey({.transport = MountTransport::bluetooth}), "ble:");
}

}  // namespace
}  // namespace orvane::equipment
