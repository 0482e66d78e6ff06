/*
 * Checks which addresses openExternalUrl hands on, what it returns and what it logs. Each table
 * row goes through the call, and then the result, the recording launcher's list and the captured
 * log are compared. Refusals are logged with the scheme at most, so that paths and queries, which
 * may hold private data, stay out of the log.
 */
#include "platform/services/url_launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/recording_url_launcher.h"

namespace orvane::platform::services {
namespace {

using testing::RecordingUrlLauncher;

TEST(UrlLauncherTest, OnlyWebAndOutlookLinksReachTheLauncherAndRefusalsLogTheSchemeOnly) {
  // Schemes match in any letter case and are logged in lower case. "https:secret" has a permitted
  // scheme but no host, and a space in the host leaves no valid address at all.
  const struct {
    const char* url;
    UrlOpening opening;
    const char* logged;  // the refusal's whole log line
  } cases[] = {
      {"http://example.org/a", UrlOpening::opened, nullptr},
      {"https://example.org/a?code=secret", UrlOpening::opened, nullptr},
      {"HTTPS://EXAMPLE.ORG/", UrlOpening::opened, nullptr},
      {"ms-outlook://events/new?title=Dawn", UrlOpening::opened, nullptr},
      {"javascript:alert(document.cookie)", UrlOpening::refused, R"(Refused to open a link of the scheme "javascript")"},
      {"JavaScript:alert(1)", UrlOpening::refused, R"(Refused to open a link of the scheme "javascript")"},
      {"file:///home/user/.ssh/id_ed25519", UrlOpening::refused, R"(Refused to open a link of the scheme "file")"},
      {"data:text/html,secret", UrlOpening::refused, R"(Refused to open a link of the scheme "data")"},
      {"mailto:someone@example.org", UrlOpening::refused, R"(Refused to open a link of the scheme "mailto")"},
      {"custom-app://run?payload=secret", UrlOpening::refused,
       R"(Refused to open a link of the scheme "custom-app")"},
      {"orvane://open?ca=46.5,7.9", UrlOpening::refused, R"(Refused to open a link of the scheme "orvane")"},
      {"https:secret", UrlOpening::refused, R"(Refused to open a "https" link without a host)"},
      {"https://exa mple.org/", UrlOpening::refused, "Refused to open a text that is no absolute address"},
      {"example.org/secret", UrlOpening::refused, "Refused to open a text that is no absolute address"},
      {"", UrlOpening::refused, "Refused to open a text that is no absolute address"},
  };
  // Creating it is enough to put it in place, as openExternalUrl is given no launcher.
  RecordingUrlLauncher launcher;
  for (const auto& c : cases) {
    // A new capture for each row, so its lines belong to this address alone.
    orvane::testing::LogCapture log;
    EXPECT_EQ(openExternalUrl(c.url, "_blank"), c.opening) << c.url;
    // The list grows over all rows, so only its last entry can be this row's.
    const bool opened = !launcher.opened().empty() && launcher.opened().back().url == c.url;
    EXPECT_EQ(opened, c.opening == UrlOpening::opened) << c.url;
    EXPECT_EQ(log.lines(), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{}) << c.url;
  }
  EXPECT_EQ(launcher.opened().size(), 4u);
}

TEST(UrlLauncherTest, ALinkNoApplicationOpensFailsRatherThanBeingRefused) {
  RecordingUrlLauncher launcher;
  launcher.setSucceeds(false);
  EXPECT_EQ(openExternalUrl("https://example.org/", ""), UrlOpening::failed);
  // The attempt is recorded although it failed; a refused link would have left the list empty.
  EXPECT_EQ(launcher.opened(), (std::vector<RecordingUrlLauncher::Opened>{{"https://example.org/", ""}}));
}

}  // namespace
}  // namespace orvane::platform::services
