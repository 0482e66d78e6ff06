// Reading the request heads the loopback server receives.
#include <gtest/gtest.h>

#include "platform/core/http_request_head.h"

namespace orvane::platform {
namespace {

// The head is passed without the blank line that ends it. target keeps the whole text, which is
// split at the ? into path and query. Spaces around a value are dropped, names match in any case,
// and an empty field gives "" where an absent one gives nullopt.
TEST(HttpRequestHead, ReadsTheRequestLineAndFields) {
  const HttpRequestHead head = parseHttpRequestHead(
      "GET /g3dtiles/v1/a.glb?key=K&session=S HTTP/1.1\r\nHost: 127.0.0.1:8752\r\nUser-Agent:  Page 1.0 \r\n"
      "Content-Length: 0\r\nX-Empty:");
  EXPECT_EQ(head.method, "GET");
  EXPECT_EQ(head.target, "/g3dtiles/v1/a.glb?key=K&session=S");
  EXPECT_EQ(head.path, "/g3dtiles/v1/a.glb");
  EXPECT_EQ(head.query, "key=K&session=S");
  EXPECT_EQ(head.header("user-agent"), "Page 1.0");
  EXPECT_EQ(head.header("x-empty"), "");
  EXPECT_EQ(head.header("referer"), std::nullopt);
  EXPECT_TRUE(head.keepAlive);
  EXPECT_EQ(head.contentLength, 0u);
  // Line feeds alone end lines too.
  EXPECT_EQ(parseHttpRequestHead("POST /x HTTP/1.1\nContent-Length: 12").contentLength, 12u);
}

// HTTP/1.1 keeps the connection unless told to close, HTTP/1.0 closes it unless told to keep it.
// The value matches in any case, so Close works as close.
TEST(HttpRequestHead, KeepAliveByVersionAndConnection) {
  EXPECT_TRUE(parseHttpRequestHead("GET / HTTP/1.1").keepAlive);
  EXPECT_FALSE(parseHttpRequestHead("GET / HTTP/1.1\r\nConnection: Close").keepAlive);
  EXPECT_FALSE(parseHttpRequestHead("GET / HTTP/1.0").keepAlive);
  EXPECT_TRUE(parseHttpRequestHead("GET / HTTP/1.0\r\nConnection: keep-alive").keepAlive);
}

TEST(HttpRequestHead, RefusesWhatItCannotRead) {
  // A length must be read whole or refused: 1x is not 1, twenty nines do not fit in 64 bits, and
  // two different lengths leave the end of the body undecided.
  for (const char* head : {"", "GET", "GET /", "GET / HTTP/2", "GET / HTTP/1.1 extra", "G(T / HTTP/1.1",
                           "GET http://host/ HTTP/1.1", "GET * HTTP/1.1", "GET /a\x01 HTTP/1.1",
                           "GET / HTTP/1.1\r\nNoColon", "GET / HTTP/1.1\r\n: empty name", "GET / HTTP/1.1\r\n folded",
                           "GET / HTTP/1.1\r\nBad Name: x", "GET / HTTP/1.1\r\nX: a\x01", "GET / HTTP/1.1\r\n\r\nX: y",
                           "POST / HTTP/1.1\r\nTransfer-Encoding: chunked", "POST / HTTP/1.1\r\nContent-Length: -1",
                           "POST / HTTP/1.1\r\nContent-Length: 1x", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999",
                           "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2"}) {
    EXPECT_THROW(parseHttpRequestHead(head), HttpRequestHeadError) << head;
  }
  // The same length twice is one length.
  EXPECT_EQ(parseHttpRequestHead("POST / HTTP/1.1\r\nContent-Length: 3\r\ncontent-length: 3").contentLength, 3u);
  // The repeated letters alone fill the limit, so the rest of the request line takes the head over
  // it.
  EXPECT_THROW(parseHttpRequestHead("GET /" + std::string(kMaxHttpRequestHead, 'a') + " HTTP/1.1"), HttpRequestHeadError);
}

}  // namespace
}  // namespace orvane::platform
