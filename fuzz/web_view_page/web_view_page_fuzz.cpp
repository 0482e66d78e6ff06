// Fuzzes the judgement of a page read by the web-view fetcher on any text,
// status and load state: it never throws, data is JSON text, and every
// failure has its message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "aerospace/aircraft/core/web_view_page_verdict.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  if (size < 3) return 0;
  // The first bytes choose the status and the load state; the rest is the page.
  const std::optional<int> status = data[0] == 0 ? std::nullopt : std::optional<int>(data[0] * 4 + data[1] % 4);
  const bool finished = (data[2] & 1) != 0;
  const bool target = (data[2] & 2) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  try {
    const WebViewPageVerdict verdict = judgeWebViewPage(text, status, finished, target);
    if (verdict.state == WebViewPageState::json &&
        (verdict.text.empty() || (verdict.text.front() != '{' && verdict.text.front() != '['))) {
      orvane::fuzz::finding("data that does not start like JSON");
    }
    if (verdict.state == WebViewPageState::failed && verdict.text.empty()) {
      orvane::fuzz::finding("a failure without its message");
    }
    if (webViewTimeoutText(text).empty()) orvane::fuzz::finding("an empty time-out message");
  } catch (...) {
    orvane::fuzz::finding("the page judgement threw");
  }
  return 0;
}
