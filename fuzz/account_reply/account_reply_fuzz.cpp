// Fuzzes the reading of the backend's replies to account requests
// (decodeAccountReply), of the user in a 2xx reply (readCloudUser) and of the
// reply a refusal's message holds (backendErrorSummary and the classifiers).
// The first byte picks the HTTP status (100 + 2 x byte, so both 2xx and error
// statuses come up), the rest is the body. The only failures allowed are
// HttpError badData for a 2xx body that is no JSON object, CloudRequestException
// for an error status, whose message is never empty, and "Parse did not return
// a valid user." for a reply without a user.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "support/finding.h"
#include "user_data/account/account_reply.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/cloud_user.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using orvane::platform::HttpError;
  using orvane::platform::HttpErrorKind;
  using orvane::user_data::CloudRequestException;

  if (size == 0) return 0;
  orvane::platform::HttpResponse response;
  response.status = 100 + 2 * data[0];
  response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  response.url = "https://backend.invalid/parse/users/me";

  try {
    const auto reply = orvane::user_data::decodeAccountReply(response);
    if (!response.ok()) finding("an error status decoded as a reply");
    if (!reply.is_object()) finding("a reply that is no object");
    try {
      (void)orvane::user_data::readCloudUser(reply, std::nullopt, std::nullopt);
    } catch (const CloudRequestException& error) {
      if (std::string(error.what()) != "Parse did not return a valid user.") finding("an unexpected user failure");
    }
  } catch (const HttpError& error) {
    if (error.kind() != HttpErrorKind::badData || !response.ok()) {
      finding(std::string("unexpected HttpError: ") + error.what());
    }
  } catch (const CloudRequestException& error) {
    if (response.ok()) finding("a 2xx reply refused");
    if (std::string(error.what()).empty()) finding("a refusal without a message");
    // The classifiers read any message without failing.
    (void)orvane::user_data::backendErrorSummary(error);
    (void)orvane::user_data::isObjectNotFound(error);
    (void)orvane::user_data::isPasswordResetFunctionMissing(error);
  }
  return 0;
}
