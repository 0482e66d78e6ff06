#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/archive/core/xml_text_run_breaker.h"

namespace orvane::common {
namespace {

constexpr std::size_t kRun = XmlTextRunBreaker::kRunBytes;
constexpr std::string_view kBreak = "<!---->";

std::string passed(const std::string& document, std::size_t chunk) {
  XmlTextRunBreaker breaker(std::make_unique<TextDocumentReader>(document));
  std::string out;
  std::vector<char> buffer(chunk);
  while (const std::size_t read = breaker.read(buffer.data(), buffer.size())) {
    EXPECT_LE(read, chunk);
    out.append(buffer.data(), read);
  }
  return out;
}

std::string withoutBreaks(std::string text) {
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at)) {
    text.erase(at, kBreak.size());
  }
  return text;
}

std::size_t breaksIn(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at + 1)) ++count;
  return count;
}

// Lines of `width` bytes ("ab…" then a line break) making about `bytes`.
std::string lines(std::size_t bytes, std::size_t width, char fill = 'x') {
  std::string text;
  while (text.size() < bytes) text += std::string(width - 1, fill) + "\n";
  return text;
}

// Long character data (blanks before the first tag too) is broken before a
// line break, or on a line longer than a run before a blank, and only
// there: markup of any length passes as it is; the bytes are the document's
// own once the breaks are taken out, however they are read.
TEST(XmlTextRunBreaker, BreaksLongTextsOnlyAndKeepsTheBytes) {
  const std::string longLines = lines(3 * kRun, 100);
  const std::string longLine = std::string(kRun, 'x') + " " + std::string(kRun, 'y') + " z";
  struct Case {
    const char* what;
    std::string document;
    std::size_t breaks;
  };
  const Case cases[] = {
      {"a short document", "<?xml version=\"1.0\"?>\n<kml><name>A &amp; B</name></kml>", 0},
      {"long text in lines", "<kml><coordinates>" + longLines + "</coordinates></kml>", 2},
      {"one long line, broken at its blanks", "<a>" + longLine + "</a>", 2},
      {"one long line without blanks", "<a>" + std::string(3 * kRun, 'x') + "</a>", 0},
      {"blanks before the first tag", lines(3 * kRun, 50, ' ') + "<a/>", 3},
      {"a long attribute", "<a v=\"" + longLines + "\" w='" + longLines + "'/>", 0},
      {"a long comment", "<a><!-- " + longLines + " - -- --></a>", 0},
      {"a long CDATA section", "<a><![CDATA[" + longLines + "]] ] ]]]></a>", 0},
      {"a long instruction", "<a><?pi " + longLines + " ? ?" "?></a>", 0},
      {"a long declaration", "<!DOCTYPE a [<!ENTITY e \"" + longLines + "\"> <!-- ] > -->]><a>&e;</a>", 0},
      {"text after each markup starts its run anew",
       "<a>" + lines(kRun - 200, 100) + "<b/>" + lines(kRun - 200, 100) + "</a>", 0},
      {"after markup of every kind, text is broken again",
       "<a><!-- c --><![CDATA[d]]><?p q?>" + longLines + "</a>", 2},
  };
  for (const Case& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 16}) {
      const std::string out = passed(c.document, chunk);
      EXPECT_EQ(withoutBreaks(out), c.document) << c.what << " / " << chunk;
      EXPECT_EQ(breaksIn(out), c.breaks) << c.what << " / " << chunk;
      // A break stands before a line break or a blank.
      for (std::size_t at = out.find(kBreak); at != std::string::npos; at = out.find(kBreak, at + 1)) {
        const char next = out[at + kBreak.size()];
        EXPECT_TRUE(next == '\n' || next == ' ') << c.what << " / " << chunk;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::common
