/*
 * Checks how a filter wheel is recognised among the devices an INDIGO server announces, and which
 * one a connection uses. Each case fills a device table with announced properties and then asks
 * whether a device is a wheel, or which wheel to pick for a saved name. The table's order matters,
 * because without a saved name the first announced wheel is taken. A saved wheel's host, port and
 * optional device name pass into the connection target unchanged.
 */
#include "equipment/focusers/core/filter_wheel_server_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::equipment {
namespace {

// The flags stay text, as the table holds them, so the cases can also pass values that are no
// number.
IndigoProperty interfaceInfo(std::string flags) { return {.items = {{"DEVICE_INTERFACE", std::move(flags)}}}; }

TEST(FilterWheelDevice, AWheelHasTheSlotPropertyOrTheWheelInterfaceBit) {
  // The flag that counts has the value 16. 24 is 8 + 16 and has it, 15 is 8 + 4 + 2 + 1 and does
  // not, and 65536 is 2 to the power 16, which mixes up the bit's number with its value. Text that
  // is not a number throughout, such as "24x", gives no flags.
  const struct {
    const char* what;
    std::optional<std::string> slotProperty;  // announces "WHEEL_SLOT" when set
    std::optional<std::string> interfaceFlags;
    bool wheel;
  } cases[] = {
      {"slot property alone", "", std::nullopt, true},
      {"8 + 16 is a wheel", std::nullopt, "24", true},
      {"8 alone is not", std::nullopt, "8", false},
      {"the wheel flag alone", std::nullopt, "16", true},
      {"every flag below it", std::nullopt, "15", false},
      {"the flag above it", std::nullopt, "32", false},
      {"the flag with every other", std::nullopt, "2147483647", true},
      {"the flag's bit number is no flag", std::nullopt, "65536", false},
      {"not a number", std::nullopt, "wheel", false},
      {"trailing text", std::nullopt, "24x", false},
      {"empty text", std::nullopt, "", false},
      {"slot property wins over a wrong flag", "", "8", true},
      {"neither", std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IndigoDeviceTable table;
    // The device is announced in every case, so "neither" covers a known device without any sign
    // of a wheel. The device missing from the table is checked after the loop.
    table.announce("Device", "CONNECTION", {});
    // Only whether the optional is set matters here, so the empty string in the cases still
    // announces the property.
    if (c.slotProperty) table.announce("Device", "WHEEL_SLOT", {.items = {{"SLOT", "1"}}});
    if (c.interfaceFlags) table.announce("Device", "INFO", interfaceInfo(*c.interfaceFlags));
    EXPECT_EQ(isFilterWheelDevice(table, "Device"), c.wheel);
  }
  EXPECT_FALSE(isFilterWheelDevice(IndigoDeviceTable{}, "Device")) << "a device never announced";
}

TEST(FilterWheelDevice, TheTableKeepsTheFirstAnnouncementOrder) {
  IndigoDeviceTable table;
  table.announce("Wheel B", "INFO", interfaceInfo("8"));
  table.announce("Mount", "INFO", interfaceInfo("4"));
  // A repeated property replaces its old value, so the device turns from no wheel (8) into a wheel
  // (16) while keeping its place ahead of "Mount".
  table.announce("Wheel B", "INFO", interfaceInfo("16"));  // replaced in place
  EXPECT_EQ(table.deviceNames(), (std::vector<std::string>{"Wheel B", "Mount"}));
  EXPECT_TRUE(isFilterWheelDevice(table, "Wheel B"));
  table.remove("Wheel B");
  // Removing a name the table does not hold changes nothing.
  table.remove("Unknown");
  EXPECT_EQ(table.deviceNames(), (std::vector<std::string>{"Mount"}));
  // A removed device has no property list at all, so callers get a null pointer and must check for
  // it.
  EXPECT_EQ(table.properties("Wheel B"), nullptr);
}

TEST(FilterWheelServerTarget, TheTargetCopiesTheSavedWheel) {
  EXPECT_EQ(filterWheelTargetOf({.host = "192.168.1.20", .port = 7624, .deviceName = "EFW"}),
            (FilterWheelServerTarget{.host = "192.168.1.20", .port = 7624, .deviceName = "EFW"}));
  // A missing device name stays missing, which leaves the choice to pickFilterWheelDevice.
  EXPECT_EQ(filterWheelTargetOf({.host = "astro.local", .port = 8000, .deviceName = std::nullopt}),
            (FilterWheelServerTarget{.host = "astro.local", .port = 8000, .deviceName = std::nullopt}));
}

TEST(FilterWheelServerTarget, TheDeviceIsTheSavedWheelOrTheFirstAnnouncedOne) {
  IndigoDeviceTable table;
  // Announced first but with flag 2 only, so taking the first wheel has to pass over it.
  table.announce("CCD Simulator", "INFO", interfaceInfo("2"));
  // An empty property is enough: its presence marks the wheel, not its items.
  table.announce("Wheel One", "WHEEL_SLOT", {});
  table.announce("Wheel Two", "INFO", interfaceInfo("24"));
  // A saved name that is unknown or no wheel gives nothing, instead of falling back to "Wheel
  // One"; otherwise a connection could turn a different wheel from the one saved.
  const struct {
    const char* what;
    std::optional<std::string> preferred;
    std::optional<std::string> picked;
  } cases[] = {
      {"no saved name: the first announced wheel", std::nullopt, "Wheel One"},
      {"an empty saved name counts as none", "", "Wheel One"},
      {"the saved wheel when announced", "Wheel Two", "Wheel Two"},
      {"a saved name that is no wheel", "CCD Simulator", std::nullopt},
      {"a saved name not announced (yet)", "Wheel Three", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pickFilterWheelDevice(c.preferred, table), c.picked) << c.what;

  EXPECT_EQ(pickFilterWheelDevice(std::nullopt, IndigoDeviceTable{}), std::nullopt) << "no devices at all";
  // The connect step asks again while devices arrive: the saved wheel counts
  // once it is announced.
  table.announce("Wheel Three", "WHEEL_SLOT", {});
  // The same name gave nothing in the cases above, so a result depends on the table at the time
  // and must not be kept as final.
  EXPECT_EQ(pickFilterWheelDevice(std::string("Wheel Three"), table), "Wheel Three");
}

}  // namespace
}  // namespace orvane::equipment
