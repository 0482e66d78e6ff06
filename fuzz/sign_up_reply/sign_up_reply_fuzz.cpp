// Fuzzes the reading of the account sheet's replies: the sign-up reply into
// the new user (buildSignedUpUser) and the reset function's "result" into the
// account the link went to (passwordResetTargetFrom). The input is the body
// of a 2xx reply. The only failures allowed are HttpError badData for a body
// that is no JSON object and CloudRequestException for a reply without a user
// id; a reset target, when there is one, names both its texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "support/finding.h"
#include "user_data/account/account_reply.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account_sheet/password_reset_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using orvane::platform::HttpError;
  using orvane::platform::HttpErrorKind;
  using orvane::user_data::CloudRequestException;

  orvane::platform::HttpResponse response;
  response.status = 200;
  response.body.assign(reinterpret_cast<const char*>(data), size);
  response.url = "https://backend.invalid/parse/users";
  try {
    const auto reply = orvane::user_data::decodeAccountReply(response);
    const auto result = reply.find("result");
    if (result != reply.end()) {
      const auto target = orvane::user_data::passwordResetTargetFrom(*result);
      if (target && (target->username.empty() || target->email.empty())) finding("a reset target with an empty text");
    }
    const orvane::user_data::SignUpDetails sent{.email = "a@b.c", .username = "sent"};
    const auto user = orvane::user_data::buildSignedUpUser(reply, sent);
    if (user.username.empty()) finding("a signed-up user without a username");
  } catch (const HttpError& error) {
    if (error.kind() != HttpErrorKind::badData) finding(std::string("unexpected HttpError: ") + error.what());
  } catch (const CloudRequestException& error) {
    if (std::string(error.what()) != "Parse did not return a valid user.") {
      finding(std::string("unexpected refusal: ") + error.what());
    }
  }
  return 0;
}
