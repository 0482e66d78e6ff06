#include "common/backend/backend_request_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::common {
namespace {

TEST(BackendErrorText, ErrorThenMessageThenNone) {
  struct Case {
    const char* answer;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {R"({"code":101,"error":"Invalid username/password."})", "Invalid username/password."},
      {R"({"error":"","message":"Function not found"})", "Function not found"},
      {R"({"error":null,"message":"gone"})", "gone"},
      {R"({"error":"first","message":"second"})", "first"},
      {R"({"error":141})", "141"},
      {R"({"error":{"a":1}})", R"({"a":1})"},
      {R"({"error":"","message":""})", std::nullopt},
      {R"({"code":1})", std::nullopt},
      {R"(["error"])", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(backendErrorText(nlohmann::json::parse(c.answer)), c.text) << c.answer;
  }
}

TEST(DeviceNameHeaderValue, PrintableAsciiPassesOtherNamesAreEncoded) {
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"Studio Mac mini", "Studio Mac mini"},
      {"a~b!c*(d)'", "a~b!c*(d)'"},
      {"", ""},
      {"Zoë's Mac", "u8:Zo%C3%AB's%20Mac"},
      {"tab\there", "u8:tab%09here"},
      {"a/b?c", "a/b?c"},  // printable: sent as it is
      {"日本/x", "u8:%E6%97%A5%E6%9C%AC%2Fx"},
  };
  for (const auto& c : cases) EXPECT_EQ(deviceNameHeaderValue(c.name), c.value) << c.name;
}

}  // namespace
}  // namespace orvane::common
