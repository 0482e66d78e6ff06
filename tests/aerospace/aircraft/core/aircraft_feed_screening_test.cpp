// Telling block, challenge and error pages and blocked failures apart, and
// the short forms of error texts.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_feed_screening.h"

namespace orvane::aerospace {
namespace {

// The marks are found anywhere in the text, and the upper-case BLOCKED row matches too. A timeout,
// a plain server error and an empty text must stay false, since they say nothing about being
// refused.
TEST(AircraftFeedScreening, BlockedFailureTexts) {
  const std::vector<std::pair<std::string, bool>> table{
      {"HTTP 429", true},
      {"provider rejected request: quota", true},
      {"HTTP 403", true},
      {"Cloudflare says no", true},
      {"You have been BLOCKED", true},
      {"generated an error", true},  // "rate" by substring
      {"Non-JSON body", true},
      {"Timed out after 10000 ms", false},
      {"HTTP 500", false},
      {"", false},
  };
  for (const auto& [text, blocked] : table) EXPECT_EQ(isBlockedFailureText(text), blocked) << text;
}

// Marks in the text outrank the status: a Turnstile page sent with 403 is a challenge, although
// 403 with an empty text means blocked, and "Error 1015" is a block even with status 200. With no
// text the status decides, and anything but 403 or 429 in these rows, including no status, is
// unavailable.
TEST(AircraftFeedScreening, PageKinds) {
  using Kind = CloudflarePageKind;
  struct Case {
    std::string text;
    std::optional<int> status;
    Kind kind;
  };
  const std::vector<Case> table{
      {"JUST A MOMENT...", std::nullopt, Kind::challenge},
      {"<div class=\"cf-turnstile\"></div>", 403, Kind::challenge},
      {"Please Enable JavaScript and Cookies to continue", std::nullopt, Kind::challenge},
      {"Sorry, you have been blocked", std::nullopt, Kind::blocked},
      {"Error 1015: rate limited", 200, Kind::blocked},
      {"verify you are human; unable to access", std::nullopt, Kind::blocked},  // block marks win
      {"", 429, Kind::blocked},
      {"", 403, Kind::blocked},
      {"", 500, Kind::unavailable},
      {"", std::nullopt, Kind::unavailable},
  };
  for (const Case& c : table) EXPECT_EQ(classifyWebViewPage(c.text, c.status), c.kind) << c.text;
}

// Both browser error texts and server outage pages count. The counterexample is an aircraft answer
// with an empty list, which must not be taken for an error just because it holds no aircraft.
TEST(AircraftFeedScreening, ErrorPages) {
  for (const char* page : {"This site can't be reached", "net::ERR_NAME_NOT_RESOLVED", "Webpage not available",
                           "Web server is down", "Service temporarily unavailable"}) {
    EXPECT_TRUE(looksLikeErrorPage(page)) << page;
  }
  EXPECT_FALSE(looksLikeErrorPage("{\"ac\":[]}"));
}

// The function returns the new history and the test assigns it only where the history should grow.
// A line is trimmed before it is compared, a blank one adds nothing, and a repeat leaves the text
// as it was.
TEST(AircraftFeedScreening, ErrorHistoryKeepsNewestFirstWithoutRepeats) {
  std::string history;
  history = prependErrorLine(history, "  first  ");
  EXPECT_EQ(history, "first");
  EXPECT_EQ(prependErrorLine(history, "first"), "first");
  EXPECT_EQ(prependErrorLine(history, "   "), "first");
  history = prependErrorLine(history, "second");
  EXPECT_EQ(history, "second\nfirst");
}

// A text exactly at its limit stays whole; one character more cuts it back to the limit and adds
// the ellipsis. The limits are 120 characters for a snippet and 2000 for a response. A snippet
// also has each run of white space folded into one space.
TEST(AircraftFeedScreening, SnippetsAreCutAtTheirLimits) {
  EXPECT_EQ(shortErrorSnippet("  a \n\t b   c "), "a b c");
  const std::string exactly120(120, 'x');
  EXPECT_EQ(shortErrorSnippet(exactly120), exactly120);
  EXPECT_EQ(shortErrorSnippet(exactly120 + "y"), exactly120 + "…");
  // Characters, not bytes: a cut never splits one.
  std::string accents;
  // Each é takes two bytes in UTF-8, so 121 of them are 242 bytes. Keeping 120 characters keeps
  // 240 bytes, and the ellipsis must begin at byte 240.
  for (int i = 0; i < 121; ++i) accents += "é";
  const std::string cut = shortErrorSnippet(accents);
  EXPECT_EQ(cut.substr(0, 240), accents.substr(0, 240));
  EXPECT_EQ(cut.substr(240), "…");

  const std::string exactly2000(2000, 'z');
  // The outer spaces are removed before the length is measured: this text has 2002 characters with
  // them and 2000 without, so it gets no ellipsis.
  EXPECT_EQ(clipResponseText(" " + exactly2000 + " "), exactly2000);
  EXPECT_EQ(clipResponseText(exactly2000 + "zz"), exactly2000 + "…");
  EXPECT_EQ(clipResponseText("a  b"), "a  b") << "inner white space stays";
}

// The port, user name, password, path and query are dropped and the host is put in lower case. An
// IPv6 host keeps its brackets, which separate its own colons from the one before the port.
TEST(AircraftFeedScreening, OriginIsSchemeAndHost) {
  EXPECT_EQ(urlOrigin("https://globe.example.org:8443/data/aircraft.json?x=1"), "https://globe.example.org");
  EXPECT_EQ(urlOrigin("http://user:pw@Example.COM/x"), "http://example.com");
  EXPECT_EQ(urlOrigin("http://[::1]:8080/"), "http://[::1]");
  // These lack a scheme or a host, or have a scheme that starts with a digit; each must throw
  // rather than give a partial origin.
  for (const char* bad : {"", "example.org/path", "://host", "http://", "1http://host"}) {
    EXPECT_THROW(urlOrigin(bad), UrlOriginError) << bad;
  }
}

}  // namespace
}  // namespace orvane::aerospace
