/*
 * Checks how the text of a loaded page, its HTTP status and its loading stage become a verdict
 * with a state and a message. One table runs through judgeWebViewPage, with clipping of long error
 * bodies checked after it, and a second test covers the message for a page that never gave JSON in
 * time.
 */
#include "aerospace/aircraft/core/web_view_page_verdict.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

// Rows fill these fields by position, and the two flags sit side by side, so a swapped pair would
// still compile.
struct Case {
  const char* name;
  std::string text;
  std::optional<int> status;
  bool finished;
  bool target;
  WebViewPageState state;
  std::string verdictText;
};

TEST(WebViewPageVerdict, JudgesEachKindOfPage) {
  const std::string longJson = R"({"error":")" + std::string(2100, 'x') + R"("})";
  // Complete JSON is accepted even while loading, and a status of 400 or more fails it only on the
  // target page. Cut JSON fails only once the target page has finished; before that, more text may
  // come. A challenge is recognised despite its 403, and an empty page with 429 keeps waiting, so
  // a bad status alone is no failure.
  const Case cases[] = {
      {"json", "  {\"ac\":[]}\n", std::nullopt, true, true, WebViewPageState::json, "{\"ac\":[]}"},
      {"json list while loading", "[1,2]", std::nullopt, false, true, WebViewPageState::json, "[1,2]"},
      {"json with 399", "{}", 399, true, true, WebViewPageState::json, "{}"},
      {"json with 400", "{\"e\":1}", 400, true, true, WebViewPageState::failed, "HTTP 400: {\"e\":1}"},
      {"start page json with 500", "{}", 500, true, false, WebViewPageState::json, "{}"},
      {"cut json loading", "{\"ac\":[", std::nullopt, false, true, WebViewPageState::waiting, ""},
      {"cut json finished", "{\"ac\":[", std::nullopt, true, true, WebViewPageState::failed,
       "Incomplete JSON response (7 chars)"},
      {"cut json of a start page", "{\"ac\":[", std::nullopt, true, false, WebViewPageState::waiting, ""},
      {"challenge", "Just a moment...", 403, true, true, WebViewPageState::challenge, ""},
      {"challenge of a start page", "Checking your browser", std::nullopt, true, false, WebViewPageState::challenge,
       ""},
      {"start page", "Welcome", std::nullopt, true, false, WebViewPageState::startPageLoaded, ""},
      {"empty start page", "", std::nullopt, true, false, WebViewPageState::startPageLoaded, ""},
      {"start page loading", "Welcome", std::nullopt, false, false, WebViewPageState::waiting, ""},
      {"block", "Sorry, you have been\n\n blocked?  No: you have been blocked", 403, true, true,
       WebViewPageState::failed, "hard block: Sorry, you have been blocked? No: you have been blocked"},
      {"plain text", "hello", std::nullopt, true, true, WebViewPageState::waiting, ""},
      {"not finished", "you have been blocked", std::nullopt, false, true, WebViewPageState::waiting, ""},
      {"empty finished", "  ", 429, true, true, WebViewPageState::waiting, ""},
  };
  for (const Case& c : cases) {
    const WebViewPageVerdict verdict = judgeWebViewPage(c.text, c.status, c.finished, c.target);
    EXPECT_EQ(verdict.state, c.state) << c.name;
    EXPECT_EQ(verdict.text, c.verdictText) << c.name;
  }
  const WebViewPageVerdict clipped = judgeWebViewPage(longJson, 429, true, true);
  EXPECT_EQ(clipped.state, WebViewPageState::failed);
  // The body is 2112 characters long, so it is cut to 2000 and an ellipsis marks the cut.
  EXPECT_EQ(clipped.text, "HTTP 429: " + longJson.substr(0, 2000) + "…");
}

TEST(WebViewPageVerdict, TimeoutTextCountsCharacters) {
  EXPECT_EQ(webViewTimeoutText(""), "no response within timeout");
  EXPECT_EQ(webViewTimeoutText(" \n "), "no response within timeout");
  EXPECT_EQ(webViewTimeoutText(" hello "), "non-JSON within timeout (5 chars)");
  // In UTF-8 this word takes 7 bytes, because two of its letters need two each, so a byte count
  // would give the wrong number.
  EXPECT_EQ(webViewTimeoutText("größe"), "non-JSON within timeout (5 chars)");
}

}  // namespace
}  // namespace orvane::aerospace
