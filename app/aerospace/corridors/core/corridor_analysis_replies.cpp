/*
 * Interprets the backend's replies about a region's stored analysis, turning them into a listing,
 * a plain return or an error whose kind tells the caller what happened. Fields are fetched through
 * a lookup that gives null when absent and are checked for their type before use, so a wrongly
 * shaped reply ends in a chosen result. The listing and readiness readers let a JSON parse error
 * out, while the search in error texts treats it as no match.
 */
#include "aerospace/corridors/core/corridor_analysis_replies.h"

#include <algorithm>
#include <cctype>

#include "aerospace/corridors/core/corridor_request_error.h"
#include "base/date_time.h"
#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;
using Kind = CorridorRequestErrorKind;

constexpr int kInvalidSessionCode = 209;

std::string lowered(std::string_view text) {
  std::string lower(text);
  // The character goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The "charset" parameter of a Content-Type value, lower case; empty when
// there is none.
std::string declaredCharset(std::string_view contentType) {
  const std::string lower = lowered(contentType);
  const auto at = lower.find("charset=");
  if (at == std::string::npos) return {};
  // The 8 skips "charset=" itself. A value such as charset="ISO-8859-1"; x=y ends as iso-8859-1;
  // without a semicolon, find gives npos and the whole rest is kept.
  std::string charset = lower.substr(at + 8);
  charset = charset.substr(0, charset.find(';'));
  std::erase_if(charset, [](char c) { return c == '"' || c == ' ' || c == '\t'; });
  return charset;
}

// ISO 8859-1 bytes as UTF-8: every byte is the code point of its value.
std::string latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // Values from 0x80 up need two bytes, the top two bits in the first and the low six in the
      // second: 0xE9 becomes 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

bool isLatin1(const std::string& charset) {
  return charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1" || charset == "latin-1";
}

// The pointer refers into `object`, so it must not outlive the parsed document. A member holding
// JSON null still gives a non-null pointer, which is why callers also test the type.
const json* member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<base::DateTime> nextRequestAtOf(const json& result) {
  const json* value = member(result, "nextRequestAt");
  if (!value || !value->is_string()) return std::nullopt;
  return base::DateTime::tryParse(value->get_ref<const std::string&>());
}

}  // namespace

CorridorAnalysisListing readCorridorAnalysisListing(std::string_view body) {
  const json reply = base::parseJson(body);
  const json* results = member(reply, "results");
  if (!results || !results->is_array()) throw CorridorRequestError(Kind::schema);
  CorridorAnalysisListing listing;
  // An empty list is a valid answer with both fields unset. It has to leave here, because front()
  // needs at least one element.
  if (results->empty()) return listing;
  const json& row = results->front();
  const json* objectId = member(row, "objectId");
  const json* updatedAt = member(row, "updatedAt");
  if (!objectId || !objectId->is_string() || !updatedAt || !updatedAt->is_string()) {
    throw CorridorRequestError(Kind::schema);
  }
  // The text differs when either part does, so the same id with another update time is another
  // revision.
  listing.revision = objectId->get<std::string>() + "_" + updatedAt->get<std::string>();
  if (const json* archive = member(row, "archive")) {
    if (const json* url = member(*archive, "url"); url && url->is_string()) listing.archiveUrl = url->get<std::string>();
  }
  return listing;
}

bool errorReplyMentions(std::string_view body, std::string_view contentType, std::string_view text) {
  // The JSON parser expects UTF-8, so Latin-1 bytes are recoded first. A discarded parse is not an
  // object, so the lookup below gives null and the answer is false.
  const json reply =
      isLatin1(declaredCharset(contentType)) ? base::parseJsonOrDiscarded(latin1ToUtf8(body)) : base::parseJsonOrDiscarded(body);
  const json* error = member(reply, "error");
  return error && error->is_string() && error->get_ref<const std::string&>().find(text) != std::string::npos;
}

void expectCorridorAnalysisReady(int status, std::string_view body, std::string_view contentType,
                                 const std::optional<std::string>& currentRevision) {
  const json reply = base::parseJson(body);
  if (status == 200) {
    const json* result = member(reply, "result");
    if (result && result->is_object()) {
      const json* state = member(*result, "state");
      const std::string word = state && state->is_string() ? state->get<std::string>() : std::string();
      if (word == "monthly_limit") throw CorridorRequestError(Kind::monthlyLimit, std::nullopt, nextRequestAtOf(*result));
      if (word == "ready") return;
      if (word == "pending" || word == "running") {
        throw CorridorRequestError(Kind::pending, currentRevision, nextRequestAtOf(*result));
      }
    }
  } else {
    // The code is tested before the error text, so a refusal that carries both is reported as
    // signIn.
    const json* code = member(reply, "code");
    if (code && code->is_number() && code->get<double>() == kInvalidSessionCode) throw CorridorRequestError(Kind::signIn);
    if (errorReplyMentions(body, contentType, "Invalid function")) throw CorridorRequestError(Kind::serverNotReady);
  }
  // A 200 reply also ends here when its result is not an object or its state is another word.
  throw CorridorRequestError(Kind::unavailable);
}

}  // namespace orvane::aerospace
