/*
 * Reads error codes out of backend replies and sorts account failures by them. The code can sit in
 * two places: in the exception itself, or inside its message when that holds the whole reply body
 * as JSON. Functions built on backendReplyInMessage look in the message, the others ask the
 * exception. lenientJsonInt is the common reader for codes and yields none rather than a wrapped
 * or clamped number.
 */
#include "user_data/account/account_request_errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

std::optional<int> fromDouble(double value) {
  // NaN would pass the range test below, since both comparisons are false for it.
  if (!std::isfinite(value)) return std::nullopt;
  const double truncated = std::trunc(value);
  // Tested after truncation, so 2147483647.9 still fits as 2147483647, and before the cast, which
  // is undefined for a value beyond int.
  if (truncated < INT_MIN || truncated > INT_MAX) return std::nullopt;
  return static_cast<int>(truncated);
}

// The text is trimmed first because from_chars does not skip blanks, and it must be used up to its
// end: " 101 " gives 101 and "4.9" gives 4, but "101x" gives none.
std::optional<int> fromText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  const std::string trimmed = text.substr(first, last - first + 1);
  double value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return fromDouble(value);
}

std::string lowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of UTF-8 text can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<int> lenientJsonInt(const nlohmann::json& value) {
  // Unsigned comes first because is_number_integer() is true for it as well; 18446744073709551615
  // read as int64 would turn into -1 and pass the range test.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    return number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
  }
  if (value.is_number_float()) return fromDouble(value.get<double>());
  if (value.is_string()) return fromText(value.get<std::string>());
  return std::nullopt;
}

std::optional<nlohmann::json> backendReplyInMessage(const CloudRequestException& error) {
  const std::string_view message = error.what();
  nlohmann::json body = base::parseJsonOrDiscarded(message);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

std::optional<std::string> backendErrorSummary(const CloudRequestException& error) {
  const auto body = backendReplyInMessage(error);
  if (!body || !body->contains("code")) return std::nullopt;
  const nlohmann::json& code = body->at("code");
  // The code is shown as the backend wrote it, not through lenientJsonInt:
  // {"code":101,"error":"gone"} gives "Parse 101: gone".
  std::string text = "Parse " + (code.is_string() ? code.get<std::string>() : code.dump());
  if (const auto found = body->find("error"); found != body->end() && !found->is_null()) {
    const std::string detail = found->is_string() ? found->get<std::string>() : found->dump();
    if (!detail.empty()) text += ": " + detail;
  }
  return text;
}

bool isObjectNotFound(const CloudRequestException& error) {
  const auto body = backendReplyInMessage(error);
  if (!body) return false;
  const auto code = body->find("code");
  // A code that cannot be read is an empty optional, which never equals the number, so it counts
  // as not found here.
  return code != body->end() && lenientJsonInt(*code) == codeValue(CloudErrorCode::objectNotFound);
}

bool isPasswordResetFunctionMissing(const CloudRequestException& error) {
  if (!error.hasCode(CloudErrorCode::cloudFunctionFailed)) return false;
  const std::string message = lowerCase(error.what());
  // One match is enough; the words must stay in lower case, as the message has been lowered.
  for (const char* word : {"function", "orvanerequestpasswordreset", "not found"}) {
    if (message.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string_view identityErrorMessage(const std::exception_ptr& error) {
  std::optional<int> code;
  try {
    // A null pointer is skipped, as rethrowing it is undefined; it ends as "identity_unavailable",
    // like a refusal without a code.
    if (error) std::rethrow_exception(error);
  } catch (const CloudRequestException& e) {
    code = e.code();
  } catch (...) {
    // Any other failure (network, format) reads as an unavailable service.
  }
  if (!code) return "identity_unavailable";
  switch (static_cast<CloudErrorCode>(*code)) {
    case CloudErrorCode::objectNotFound: return "account_invalid_login";
    case CloudErrorCode::invalidSession:
    case CloudErrorCode::accountChanged: return "identity_expired";
    case CloudErrorCode::identityLinkedElsewhere: return "identity_conflict";
    case CloudErrorCode::emailNotVerified: return "huawei_verify_email";
    default: return "identity_unavailable";
  }
}

}  // namespace orvane::user_data
