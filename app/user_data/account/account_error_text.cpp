#include "user_data/account/account_error_text.h"

#include "platform/core/http_error.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {

std::string describeAccountError(const std::exception_ptr& error, const std::string& genericText) {
  try {
    std::rethrow_exception(error);
  } catch (const CloudRequestException& refusal) {
    if (*refusal.what() != '\0') return refusal.what();
  } catch (const platform::HttpError&) {
    return describeNetworkError(error);
  } catch (...) {
    // Anything else has no text meant for users.
  }
  return genericText;
}

}  // namespace orvane::user_data
