#include "common/state/core/port_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace orvane::common {
namespace {

using testing::Contains;
using testing::Not;

struct GreetingServices {
  std::function<std::string(const std::string& name)> greet{};
};

std::function<std::string(const std::string&)> greeter(std::string prefix) {
  return [prefix](const std::string& name) { return prefix + name; };
}

std::optional<PortRegistry::Entry> entryNamed(const std::string& name) {
  const auto ports = PortRegistry::instance().ports();
  const auto it = std::find_if(ports.begin(), ports.end(), [&](const auto& entry) { return entry.name == name; });
  if (it == ports.end()) return std::nullopt;
  return *it;
}

TEST(PortRegistryTest, RequiredPortUsedWhileEmptyThrowsNamingIt) {
  Port<GreetingServices> port("test/greeting/Required", PortNeed::required);
  try {
    (void)port.get();
    FAIL() << "an empty required port answered";
  } catch (const PortError& error) {
    EXPECT_EQ(error.kind(), PortErrorKind::unfilled);
    EXPECT_EQ(error.portName(), "test/greeting/Required");
    EXPECT_THAT(error.what(), testing::HasSubstr("test/greeting/Required"));
  }
  EXPECT_THAT(PortRegistry::instance().emptyRequiredPorts(), Contains("test/greeting/Required"));

  port.fill({greeter("hello ")});
  EXPECT_EQ(port.get().greet("sky"), "hello sky");
  EXPECT_THAT(PortRegistry::instance().emptyRequiredPorts(), Not(Contains("test/greeting/Required")));

  port.clear();
  EXPECT_THROW((void)port.get(), PortError) << "a cleared port is empty again";
}

TEST(PortRegistryTest, OptionalEmptyPortAnswersEmptyMembersAndIsReportedEmpty) {
  Port<GreetingServices> port("test/greeting/Optional", PortNeed::optional);
  EXPECT_FALSE(port.get().greet) << "the caller decides what to answer without it";
  EXPECT_EQ(entryNamed("test/greeting/Optional"),
            (PortRegistry::Entry{"test/greeting/Optional", PortNeed::optional, false}));
  EXPECT_THAT(PortRegistry::instance().emptyRequiredPorts(), Not(Contains("test/greeting/Optional")));

  port.fill({greeter("hi ")});
  EXPECT_EQ(entryNamed("test/greeting/Optional"),
            (PortRegistry::Entry{"test/greeting/Optional", PortNeed::optional, true}));
}

TEST(PortRegistryTest, FillReplacesAndExchangePutsBackWhatWasThere) {
  Port<GreetingServices> port("test/greeting/Swapped", PortNeed::required);
  port.fill({greeter("first ")});
  port.fill({greeter("second ")});
  EXPECT_EQ(port.get().greet("fill"), "second fill");

  std::optional<GreetingServices> startup = port.exchange(GreetingServices{greeter("fake ")});
  ASSERT_TRUE(startup);
  EXPECT_EQ(port.get().greet("swap"), "fake swap");
  port.exchange(std::move(startup));
  EXPECT_EQ(port.get().greet("back"), "second back");

  const std::uint64_t revision = port.revision();
  EXPECT_TRUE(port.exchange(std::nullopt));
  EXPECT_FALSE(port.filled());
  EXPECT_GT(port.revision(), revision) << "a consumer can tell that the services changed";
  EXPECT_FALSE(port.exchange(std::nullopt)) << "an empty port gives nothing back";
  EXPECT_FALSE(port.filled()) << "putting back nothing leaves it empty";
}

TEST(PortRegistryTest, PortsAreListedWhileTheyExistAndNamesAreUnique) {
  {
    Port<GreetingServices> port("test/greeting/Scoped", PortNeed::required);
    EXPECT_TRUE(entryNamed("test/greeting/Scoped"));
    try {
      Port<GreetingServices> twin("test/greeting/Scoped", PortNeed::optional);
      FAIL() << "a second port took the name";
    } catch (const PortError& error) {
      EXPECT_EQ(error.kind(), PortErrorKind::duplicateName);
    }
    EXPECT_EQ(entryNamed("test/greeting/Scoped")->need, PortNeed::required) << "the first port stays";
  }
  EXPECT_FALSE(entryNamed("test/greeting/Scoped"));

  Port<GreetingServices> b("test/greeting/B", PortNeed::required);
  Port<GreetingServices> a("test/greeting/A", PortNeed::required);
  const auto empty = PortRegistry::instance().emptyRequiredPorts();
  EXPECT_TRUE(std::is_sorted(empty.begin(), empty.end()));
  EXPECT_THAT(empty, Contains("test/greeting/A"));
}

}  // namespace
}  // namespace orvane::common
