/*
 * Turns a caught failure into text for two readers: a translated line for the user and a
 * secret-stripped line for the log. Both functions rethrow the stored exception to sort it by
 * type, so the pointer they get must not be null.
 */
#include "user_data/account/account_error_text.h"

#include "platform/core/http_error.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {

AccountErrorTexts accountErrorTexts(const std::function<std::string(const char* key)>& message) {
  return {message("account_generic_error"), message("account_no_service"), message("account_no_connection")};
}

std::string describeAccountError(const std::exception_ptr& error, const AccountErrorTexts& texts) {
  try {
    std::rethrow_exception(error);
  } catch (const CloudRequestException& refusal) {
    // Tested before the message, because sendAccountRequest gives this refusal a text of its own,
    // which would otherwise be shown untranslated.
    if (refusal.hasCode(CloudErrorCode::serviceNotSetUp)) return texts.noService;
    if (*refusal.what() != '\0') return refusal.what();
  } catch (const platform::HttpError&) {
    return texts.noConnection;
  } catch (...) {
    // Anything else has no text meant for users.
  }
  return texts.generic;
}

std::string accountErrorLogText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return stripSecretsFromMessage(failure.what());
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace orvane::user_data
