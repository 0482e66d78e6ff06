/*
 * Checks how linkifyMessageText cuts a message into plain spans and links. A link span keeps the
 * text as written and carries the address to open separately. The table compares whole span lists,
 * so a character lost or put on the wrong side of a cut fails a case. The second test looks only
 * at the addresses and requires a web scheme for each.
 */
#include <gtest/gtest.h>

#include "community/feedback/core/message_links.h"

namespace orvane::community {
namespace {

using Spans = std::vector<MessageTextSpan>;

MessageTextSpan plain(std::string text) { return {std::move(text), std::nullopt}; }
MessageTextSpan link(std::string text, std::string url) { return {std::move(text), std::move(url)}; }

TEST(MessageLinksTest, CutsTheTextIntoPlainPiecesAndLinks) {
  struct Case {
    const char* name;
    std::string text;
    Spans spans;
  };
  const std::vector<Case> cases = {
      {"no link", "Nothing to see here.", {plain("Nothing to see here.")}},
      {"empty", "", {plain("")}},
      {"www and a full stop", "See www.orvane.app.",
       {plain("See "), link("www.orvane.app", "https://www.orvane.app"), plain(".")}},
      {"balanced pair kept", "(see https://en.wikipedia.org/wiki/Moon_(disambiguation))",
       {plain("(see "),
        link("https://en.wikipedia.org/wiki/Moon_(disambiguation)", "https://en.wikipedia.org/wiki/Moon_(disambiguation)"),
        plain(")")}},
      {"unbalanced bracket", "[https://a.example/x]", {plain("["), link("https://a.example/x", "https://a.example/x"), plain("]")}},
      {"upper-case scheme", "HTTPS://ORVANE.APP/X", {link("HTTPS://ORVANE.APP/X", "HTTPS://ORVANE.APP/X")}},
      {"upper-case www", "WWW.ORVANE.APP", {link("WWW.ORVANE.APP", "https://WWW.ORVANE.APP")}},
      {"http", "go http://x.example/a?b=1#c!", {plain("go "), link("http://x.example/a?b=1#c", "http://x.example/a?b=1#c"), plain("!")}},
      {"e-mail address", "mail info.www.orvane.app@x.example", {plain("mail info.www.orvane.app@x.example")}},
      {"www after an at sign", "a@www.example.com", {plain("a@"), link("www.example.com", "https://www.example.com")}},
      {"www after a digit", "1www.example.com", {plain("1www.example.com")}},
      {"www after an underscore", "a_www.example.com", {plain("a_www.example.com")}},
      {"www after a colon", "site:www.example.com", {plain("site:"), link("www.example.com", "https://www.example.com")}},
      {"scheme without anything after it", "https:// is a scheme", {plain("https:// is a scheme")}},
      {"no host", "https:///path only", {plain("https:///path only")}},
      {"port without host", "http://:80/x", {plain("http://:80/x")}},
      {"ideographic full stop", "看这里https://a.example/x。", {plain("看这里"), link("https://a.example/x", "https://a.example/x"), plain("。")}},
      {"several trailing marks", "Really? https://a.example/?!.", {plain("Really? "), link("https://a.example/", "https://a.example/"), plain("?!.")}},
      {"quote", "\"https://a.example/q\"", {plain("\""), link("https://a.example/q", "https://a.example/q"), plain("\"")}},
      {"two links", "a https://one.example b www.two.example",
       {plain("a "), link("https://one.example", "https://one.example"), plain(" b "),
        link("www.two.example", "https://www.two.example")}},
      {"unsafe scheme", "javascript:alert(1) file:///etc/passwd data:text/html,x",
       {plain("javascript:alert(1) file:///etc/passwd data:text/html,x")}},
      {"link inside an unsafe scheme", "javascript://www.x.example", {plain("javascript://"), link("www.x.example", "https://www.x.example")}},
  };
  // An empty text still gives one empty plain span, so the expected list there has one entry.
  for (const Case& c : cases) EXPECT_EQ(linkifyMessageText(c.text), c.spans) << c.name;
}

TEST(MessageLinksTest, EveryLinkOpensAWebAddress) {
  // In the last text only the www part becomes a link, and it opens through https, so the
  // javascript scheme does not reach the address.
  for (const std::string text : {"x https://a.b y", "www.q.example.", "(http://h.example/p)", "javascript://www.x.example"}) {
    for (const MessageTextSpan& span : linkifyMessageText(text)) {
      if (!span.url) continue;
      // A scheme typed in capitals is kept as typed, and starts_with compares by case, so capitals
      // need a prefix of their own.
      EXPECT_TRUE(span.url->starts_with("http://") || span.url->starts_with("https://") ||
                  span.url->starts_with("HTTP"))
          << text;
    }
  }
}

}  // namespace
}  // namespace orvane::community
