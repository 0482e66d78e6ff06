#include "platform/services/operating_system_version.h"

#include <gtest/gtest.h>

#include <cctype>

namespace orvane::platform::services {
namespace {

TEST(OperatingSystemVersion, NamesTheSystemWithoutSurroundingSpace) {
  const std::string text = operatingSystemVersionText();
  ASSERT_FALSE(text.empty()) << "this machine tells its system";
  EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.front())));
  EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.back())));
  EXPECT_EQ(text, operatingSystemVersionText());
}

}  // namespace
}  // namespace orvane::platform::services
