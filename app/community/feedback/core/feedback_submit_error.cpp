/*
 * Gives failed feedback requests one exception shape and interprets the answers of successful
 * ones. The what() text is built once, in the constructor, and the upload exception joins those
 * finished texts into its own message. Both answer readers go through readObject, so unparsable
 * text and JSON that is not an object end in the same exception, prefixed with the request
 * concerned. The other functions prepare an upload, giving it a name of plain characters and a
 * time limit that grows with its size.
 */
#include "community/feedback/core/feedback_submit_error.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "base/json_parse.h"

namespace orvane::community {
namespace {

// Absent parts are left out together with their separators: a timeout with nothing else reads
// "FeedbackSubmitException(timeout)", and a rejection with status 413, file "a.png" and message
// "too big" reads "FeedbackSubmitException(rejected, HTTP 413, attachment "a.png": too big)".
std::string textForm(FeedbackFailureKind kind, std::optional<int> status, const std::optional<std::string>& name,
                     const std::string& message) {
  std::string text = "FeedbackSubmitException(" + std::string(feedbackFailureKindName(kind));
  if (status) text += ", HTTP " + std::to_string(*status);
  if (name) text += ", attachment \"" + *name + "\"";
  if (!message.empty()) text += ": " + message;
  return text + ")";
}

std::string joinedTextForms(const std::vector<FeedbackAttachmentFailure>& failures) {
  std::string text;
  for (const auto& failure : failures) {
    if (!text.empty()) text += "; ";
    text += failure.error.what();
  }
  return text;
}

const FeedbackSubmitException& firstError(const std::vector<FeedbackAttachmentFailure>& failures) {
  if (failures.empty()) throw std::invalid_argument("an attachment upload failure needs a failed file");
  return failures.front().error;
}

std::string urlSafeBase64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char matter where char is signed: a byte of 0x80 or more would
    // otherwise be negative and its sign bits would overwrite the neighbouring bytes in v.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) text += kAlphabet[(v >> shift) & 63];
  }
  // One byte left over gives two characters and two give three, the missing low bits being zero:
  // "M" becomes "TQ" and "Ma" becomes "TWE".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    if (rest == 2) text += kAlphabet[(v >> 6) & 63];
  }
  return text;  // without "=" padding
}

// Catching std::exception, not just the parse error, gives callers a FeedbackSubmitException for
// other standard exceptions of the parser too. Status and attachment name stay empty.
nlohmann::json readObject(std::string_view body, const char* source) {
  nlohmann::json reply;
  try {
    reply = base::parseJson(body);
  } catch (const std::exception& error) {
    throw FeedbackSubmitException(FeedbackFailureKind::unknown, std::nullopt, std::nullopt,
                                  std::string(source) + ": the answer is not JSON: " + error.what());
  }
  if (!reply.is_object())
    throw FeedbackSubmitException(FeedbackFailureKind::unknown, std::nullopt, std::nullopt,
                                  std::string(source) + ": the answer is not a JSON object");
  return reply;
}

// A null value counts as absent, and a value that is not a string is kept as its JSON text, so an
// id sent as the number 42 is read as "42".
std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::string_view feedbackFailureKindName(FeedbackFailureKind kind) {
  switch (kind) {
    case FeedbackFailureKind::noConnection: return "noConnection";
    case FeedbackFailureKind::timeout: return "timeout";
    case FeedbackFailureKind::rejected: return "rejected";
    case FeedbackFailureKind::unknown: return "unknown";
  }
  // Reached only for a value outside the enumerators; the switch has no default case.
  return "unknown";
}

FeedbackSubmitException::FeedbackSubmitException(FeedbackFailureKind kind, std::optional<int> statusCode,
                                                 std::optional<std::string> attachmentName, std::string message)
    : std::runtime_error(textForm(kind, statusCode, attachmentName, message)),
      kind_(kind),
      statusCode_(statusCode),
      attachmentName_(std::move(attachmentName)),
      message_(std::move(message)) {}

// The base class is initialised before failures_, so the list is still intact while kind, status,
// name and message are taken from it, and it is moved only afterwards. A first failure whose
// attachment handle is null gives no attachment name.
FeedbackAttachmentUploadException::FeedbackAttachmentUploadException(std::vector<FeedbackAttachmentFailure> failures)
    : FeedbackSubmitException(firstError(failures).kind(), firstError(failures).statusCode(),
                              failures.front().attachment ? std::optional(failures.front().attachment->name)
                                                          : std::nullopt,
                              joinedTextForms(failures)),
      failures_(std::move(failures)) {}

// Backslashes count as separators, so "C:\pics\A.PNG" is uploaded as "A.PNG". A name that already
// begins with "orvane-u-" is encoded again, which keeps that prefix for encoded names alone. "a
// b.PNG" becomes "orvane-u-YSBiLlBORw.png": the encoded part covers the whole name in its original
// case, and the lower-case extension is added after it.
std::string feedbackUploadFileName(std::string_view fileName) {
  std::string name(fileName);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  static const std::regex kPlain("^[A-Za-z0-9._-]+$");
  if (!name.empty() && !name.starts_with("orvane-u-") && std::regex_match(name, kPlain)) return name;
  if (name.empty()) name = "attachment";
  // An extension that is longer than 12 characters or holds other characters adds no suffix; it
  // survives only inside the encoded part.
  static const std::regex kExtension("\\.[A-Za-z0-9]{1,12}$");
  std::smatch extension;
  std::string suffix;
  if (std::regex_search(name, extension, kExtension)) {
    suffix = extension.str();
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "orvane-u-" + urlSafeBase64(name) + suffix;
}

std::chrono::seconds fileUploadTimeout(std::size_t byteCount) {
  constexpr std::size_t kMiB = 1048576;
  const std::size_t perMiB = (30 * byteCount + kMiB - 1) / kMiB;  // 30 s per MiB, rounded up
  // One byte gets 41 s, 1 MiB gets 70 s, and 5 MiB would get 190 s but is held to 180 s.
  return std::chrono::seconds(std::min<std::size_t>(40 + perMiB, 180));
}

nlohmann::json readUploadedFileReference(std::string_view body) {
  const nlohmann::json reply = readObject(body, "file upload");
  // A braced pair that starts with a string makes the library build an object here, not an array.
  nlohmann::json reference{{"__type", "File"}};
  const auto name = text(reply, "name");
  reference["name"] = name ? nlohmann::json(*name) : nlohmann::json(nullptr);
  if (const auto url = text(reply, "url")) reference["url"] = *url;
  return reference;
}

std::string readSubmittedEntryId(std::string_view body) {
  const nlohmann::json reply = readObject(body, "submitFeedbackEntry");
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) return "";
  return text(*result, "objectId").value_or("");
}

}  // namespace orvane::community
