#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "aerospace/aircraft/core/aircraft_feed_screening.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// Reads a JSON address through a hidden embedded web view, for sources that
// answer plain requests with a browser check; shows the view to the user
// while a human-verification challenge waits. The feed poller holds one and
// uses it for endpoints marked as readable only through a web view.
class WebViewJsonFetcher {
 public:
  virtual ~WebViewJsonFetcher() = default;

  // The page text of `url` once it is JSON, after loading the origin of
  // `referer` once per origin. Throws std::runtime_error with the failure
  // text ("WebView unsupported on this platform", "fetcher busy", "no
  // response within timeout", "hard block: ...", "HTTP 429: ...").
  virtual QCoro::Task<std::string> fetchViaWebView(std::string label, std::string url,
                                                   std::optional<std::string> referer) = 0;

  // The text read from the last loaded page, and the HTTP status of the last
  // failed page load (none after a load without one).
  virtual const std::string& pageText() const = 0;
  virtual std::optional<int> httpStatus() const = 0;

  // The error history, newest line first; replaced whole.
  virtual const std::string& errorText() const = 0;
  virtual void setErrorText(std::string text) = 0;

  // True while the web view is shown to the user.
  virtual platform::ValueNotifier<bool>& visible() = 0;
};

// What the fetcher's last page is: a block, a challenge or unavailable.
inline CloudflarePageKind classifyWebViewPage(const WebViewJsonFetcher& fetcher) {
  return classifyWebViewPage(fetcher.pageText(), fetcher.httpStatus());
}

// Puts `value` in front of the fetcher's error history (see prependErrorLine).
inline void prependFetcherError(WebViewJsonFetcher& fetcher, std::string_view value) {
  std::string next = prependErrorLine(fetcher.errorText(), value);
  if (next != fetcher.errorText()) fetcher.setErrorText(std::move(next));
}

}  // namespace orvane::aerospace
