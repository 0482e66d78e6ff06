#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// What one read of a page in the web-view fetcher says about the request.
enum class WebViewPageState {
  waiting,          // nothing to decide yet: read again
  json,             // the data: `text` holds it, trimmed
  failed,           // the request fails with `text`
  challenge,        // a human-verification page: show it to the user and wait
  startPageLoaded,  // a referer's start page has loaded (not the address itself)
};

struct WebViewPageVerdict {
  WebViewPageState state = WebViewPageState::waiting;
  std::string text{};
};

// Judges the page text read from the address (`target`) or from a referer's
// start page, with the HTTP status of its failed load and whether the load
// has finished. JSON that parses is the data, unless the address answered
// an HTTP status of 400 or more ("HTTP 429: " and the clipped text); JSON cut
// short in a finished page is "Incomplete JSON response (N chars)"; a
// finished page that is not JSON is a challenge, a loaded start page (also
// when empty), a hard block ("hard block: " and a short snippet) for an error
// page of the address, or else something to wait on.
WebViewPageVerdict judgeWebViewPage(std::string_view pageText, std::optional<int> httpStatus, bool pageFinished,
                                    bool target);

// The failure at a request's time limit: "no response within timeout" for an
// empty page, else "non-JSON within timeout (N chars)".
std::string webViewTimeoutText(std::string_view pageText);

}  // namespace orvane::aerospace
