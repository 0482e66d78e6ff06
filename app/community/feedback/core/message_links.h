#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::community {

// One piece of a message text: plain, or a web link with the address it
// opens (a "www." link opens with "https://" in front).
struct MessageTextSpan {
  std::string text;
  std::optional<std::string> url;
  friend bool operator==(const MessageTextSpan&, const MessageTextSpan&) = default;
};

// The message text (UTF-8) cut into plain pieces and links, in order; a text
// without links is one plain piece. A link starts at "http://", "https://" or
// "www." (any case) that does not follow a letter, digit or one of "._%+-"
// (so the "www." of an e-mail address starts none), runs over the characters
// allowed in a URL, and loses trailing punctuation and unbalanced closing
// brackets. A match whose address has no host stays plain text.
std::vector<MessageTextSpan> linkifyMessageText(std::string_view text);

}  // namespace orvane::community
