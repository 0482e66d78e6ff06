#include <gtest/gtest.h>

#include <exception>
#include <ios>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/backend/ports.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {
namespace {

using platform::HttpError;
using platform::HttpErrorKind;

std::exception_ptr backend(const std::string& message, std::optional<int> code) {
  return std::make_exception_ptr(CloudRequestException(message, code));
}
std::exception_ptr http(HttpErrorKind kind) {
  return std::make_exception_ptr(HttpError(kind, "https://backend.test/parse/batch", std::nullopt, "failed"));
}
std::exception_ptr jsonError() {
  try {
    const nlohmann::json parsed = nlohmann::json::parse("{not json");
    ADD_FAILURE() << "parsed " << parsed.dump();
  } catch (...) {
    return std::current_exception();
  }
  return {};
}

struct Failure {
  const char* name;
  std::exception_ptr error;
  const char* text;
  bool transient;
  bool expected;
};

TEST(SyncFailureTextTest, EachFailureHasItsTextAndClassification) {
  const Failure failures[] = {
      {"backend code and error", backend(R"({"code":141,"error":"abc"})", 141), "Parse 141: abc", false, false},
      {"backend code alone", backend(R"({"code":141})", 141), "Parse 141", false, false},
      {"backend empty error", backend(R"({"code":141,"error":""})", 141), "Parse 141", false, false},
      {"error page", backend("<html>Bad gateway</html>", 502), "Server error (HTTP 502)", true, true},
      {"unavailable", backend(R"({"code":503,"error":"busy"})", 503), "Parse 503: busy", true, true},
      {"beyond 599", backend("", 600), "Server error (HTTP 600)", true, false},
      {"no code", backend("refused", std::nullopt), "Server error (HTTP ?)", false, false},
      {"invalid session", backend(R"({"code":209,"error":"Invalid session token"})", 400),
       "Parse 209: Invalid session token", false, true},
      {"209 only as the code", backend("Invalid session token", 209), "Server error (HTTP 209)", false, false},
      {"too many requests", backend(R"({"code":429})", 429), "Parse 429", true, false},
      {"code 100", backend(R"({"code":100})", 100), "Parse 100", true, false},
      {"code 124", backend(R"({"code":124})", 124), "Parse 124", true, false},
      {"code 408", backend(R"({"code":408})", 408), "Parse 408", true, false},
      {"time-out", http(HttpErrorKind::timeout), "Request timed out", true, true},
      {"unreachable", http(HttpErrorKind::unreachable), "Network unreachable", true, true},
      {"offline", http(HttpErrorKind::offline), "Network unreachable", true, true},
      {"TLS or other client failure", http(HttpErrorKind::unknown), "Network error", true, true},
      {"unreadable answer", http(HttpErrorKind::badData), "Network error", true, true},
      {"input/output", std::make_exception_ptr(std::ios_base::failure("disk")), "failure", false, true},
      {"format", jsonError(), "Unexpected server response", false, false},
      {"anything else", std::make_exception_ptr(std::logic_error("bug")), "logic_error", false, false},
      {"key store", std::make_exception_ptr(platform::SecureKeyStoreError(
                        platform::SecureKeyStoreError::Kind::unavailable, "no keyring")),
       "SecureKeyStoreError", false, false},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(describeNetworkError(f.error), f.text);
    EXPECT_EQ(isTransientSyncFailure(f.error), f.transient);
    EXPECT_EQ(isExpectedSyncFailure(f.error), f.expected);
  }
}

TEST(SyncFailureTextTest, TypeNamesLeaveOutTheNamespaces) {
  EXPECT_EQ(failureTypeName(backend("x", 1)), "CloudRequestException");
  EXPECT_EQ(failureTypeName(http(HttpErrorKind::timeout)), "HttpError");
  EXPECT_EQ(failureTypeName(std::make_exception_ptr(42)), "int");
  EXPECT_EQ(failureTypeName(nullptr), "unknown");
}

TEST(SyncFailureTextTest, SecretsBecomeStars) {
  auto& prefs = platform::Preferences::instance();
  prefs.setString(common::kBackendEndpointKey, "https://api.example.test/parse/");
  prefs.setString(common::kBackendApplicationIdKey, "appid-777");
  prefs.setString(common::kBackendRestKeyKey, "restkey-888");
  testing::ScopedPortFill<common::BackendUserDataPort> account(common::backendUserDataPort, [](auto& port) {
    port.signedInUser = [] { return common::SignedInUser{.objectId = "u1", .sessionToken = "r:secret99"}; };
  });

  EXPECT_EQ(stripSecretsFromMessage("POST https://api.example.test/parse/batch with appid-777/restkey-888 "
                                    "and r:secret99, r:secret99 again"),
            "POST ***/batch with ***/*** and ***, *** again");
  EXPECT_EQ(describeNetworkError(backend(R"({"code":141,"error":"token r:secret99 refused"})", 141)),
            "Parse 141: token *** refused");
}

TEST(SyncFailureTextTest, EmptySettingsAndNoUserLeaveTheTextAlone) {
  EXPECT_EQ(stripSecretsFromMessage("nothing to hide"), "nothing to hide");
}

}  // namespace
}  // namespace orvane::user_data
