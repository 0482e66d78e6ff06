#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// What a page loaded in the web-view fetcher is when it is not the data.
enum class CloudflarePageKind { blocked, challenge, unavailable };

// Whether a failure text says the source refused us (a block, a rate limit, a
// rejected request, an HTML answer), by substring without regard to case.
bool isBlockedFailureText(std::string_view text);

// The kind of a loaded page from its text and the HTTP status of its load:
// block marks, then challenge marks, then 403 or 429 as blocked.
CloudflarePageKind classifyWebViewPage(std::string_view pageText, std::optional<int> httpStatus);

// Whether a page's text is a browser's or a provider's error page.
bool looksLikeErrorPage(std::string_view text);

// The error history after adding `value` (trimmed) in front of `current`,
// newest first; unchanged for an empty value or one equal to the history.
std::string prependErrorLine(std::string_view current, std::string_view value);

// White space runs made single blanks, trimmed, cut after 120 characters
// with "…".
std::string shortErrorSnippet(std::string_view text);
// Trimmed, cut after 2000 characters with "…".
std::string clipResponseText(std::string_view text);

// A text that is not a URL with a scheme and a host.
class UrlOriginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Scheme "://" host of a URL (no port, no path); throws UrlOriginError.
std::string urlOrigin(std::string_view url);

}  // namespace orvane::aerospace
