#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::platform {

// The request line and header fields of one HTTP/1.x request, as a server
// received them.
struct HttpRequestHead {
  std::string method{};  // as sent, case kept ("GET")
  std::string target{};  // the request URI, "/path?query"
  std::string path{};    // the target up to its "?", not decoded
  std::string query{};   // the text after the "?", empty when none
  int minorVersion = 1;  // HTTP/1.<minorVersion>
  // Names lower-cased, values trimmed, in the order received.
  std::vector<std::pair<std::string, std::string>> headers{};
  std::size_t contentLength = 0;
  // Whether the connection stays open after the answer: HTTP/1.1 unless
  // "connection: close", HTTP/1.0 only with "connection: keep-alive".
  bool keepAlive = true;

  // The first value of a header (name in lower case), or none.
  std::optional<std::string> header(std::string_view name) const;
};

// A request head that cannot be read; what() says what was wrong.
class HttpRequestHeadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest request head a server reads, in bytes.
inline constexpr std::size_t kMaxHttpRequestHead = 16 * 1024;

// Reads a request head: the bytes before the blank line that ends it (the
// final CRLF CRLF not included). Lines end in CRLF or LF. Accepts an
// origin-form target only; refuses control characters, folded header lines,
// a transfer coding (request bodies must carry a Content-Length) and
// differing Content-Length values.
HttpRequestHead parseHttpRequestHead(std::string_view head);

}  // namespace orvane::platform
