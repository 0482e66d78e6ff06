#include "aerospace/aircraft/core/web_view_page_verdict.h"

#include "aerospace/aircraft/core/aircraft_feed_screening.h"
#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::aerospace {

namespace {

// Characters, not bytes, as a person counting the page would.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool startsLikeJson(std::string_view trimmed) {
  return !trimmed.empty() && (trimmed.front() == '{' || trimmed.front() == '[');
}

}  // namespace

WebViewPageVerdict judgeWebViewPage(std::string_view pageText, std::optional<int> httpStatus, bool pageFinished,
                                    bool target) {
  const std::string_view trimmed = base::trimmedText(pageText);
  if (startsLikeJson(trimmed)) {
    if (!base::parseJsonOrDiscarded(trimmed).is_discarded()) {
      if (target && httpStatus && *httpStatus >= 400) {
        return {WebViewPageState::failed, "HTTP " + std::to_string(*httpStatus) + ": " + clipResponseText(pageText)};
      }
      return {WebViewPageState::json, std::string(trimmed)};
    }
    if (target && pageFinished) {
      return {WebViewPageState::failed,
              "Incomplete JSON response (" + std::to_string(characterCount(trimmed)) + " chars)"};
    }
    return {};
  }
  if (!pageFinished) return {};
  if (!trimmed.empty() && classifyWebViewPage(pageText, httpStatus) == CloudflarePageKind::challenge) {
    return {WebViewPageState::challenge, {}};
  }
  // A start page only has to load; an empty one has loaded too.
  if (!target) return {WebViewPageState::startPageLoaded, {}};
  if (trimmed.empty()) return {};
  if (looksLikeErrorPage(pageText)) return {WebViewPageState::failed, "hard block: " + shortErrorSnippet(pageText)};
  return {};
}

std::string webViewTimeoutText(std::string_view pageText) {
  const std::string_view trimmed = base::trimmedText(pageText);
  if (trimmed.empty()) return "no response within timeout";
  return "non-JSON within timeout (" + std::to_string(characterCount(trimmed)) + " chars)";
}

}  // namespace orvane::aerospace
