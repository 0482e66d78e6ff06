/*
 * Tells image thumbnails from file chips by the ending of a path or name alone, without looking at
 * the attachment's bytes or MIME type.
 */
#include "community/feedback/core/chat_attachments.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace orvane::community {
namespace {

// The path of an absolute address ("scheme://authority/path?query#fragment"),
// none when it does not read as one.
std::optional<std::string> addressPath(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return std::nullopt;
  std::string_view rest = url.substr(scheme + 3);
  // Cutting here first keeps a slash inside a query from being taken for the start of the path.
  // With neither mark present, npos leaves the text whole.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const auto slash = rest.find('/');
  // An address without a path gives an empty text, not none, so the caller does not turn to the
  // attachment's name.
  return slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
}

}  // namespace

bool isImageAttachment(const FeedbackAttachment& attachment) {
  if (attachment.url.empty() && !attachment.bytes) return false;
  std::string tested;
  if (const auto path = attachment.url.empty() ? std::nullopt : addressPath(attachment.url)) {
    tested = *path;
  } else {
    tested = attachment.name;
  }
  // The unsigned char parameter keeps bytes above 127 within the range std::tolower accepts.
  std::transform(tested.begin(), tested.end(), tested.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string_view ending : {".jpg", ".jpeg", ".png", ".gif", ".webp", ".heic"}) {
    if (tested.ends_with(ending)) return true;
  }
  return false;
}

}  // namespace orvane::community
