/*
 * Parses the head of an HTTP/1.x request and throws HttpRequestHeadError at the first thing it
 * does not accept, so a caller gets a complete HttpRequestHead or none. The head is cut into lines
 * that are views into the caller's buffer; the request line is split and checked first, then the
 * header lines in order, and the body length and keep-alive choice are settled last. The result
 * holds copies, so it may outlive the buffer.
 */
#include "platform/core/http_request_head.h"

#include <charconv>
#include <limits>

namespace orvane::platform {
namespace {

// RFC 9110's token characters.
bool isTokenChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  for (const char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
    if (c == allowed) return true;
  }
  return false;
}

bool isToken(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isTokenChar(c)) return false;
  }
  return true;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Folds ASCII letters only, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> lines(std::string_view head) {
  std::vector<std::string_view> out;
  // The `<=` makes even an empty head yield one empty line, which all.front() in
  // parseHttpRequestHead relies on. Text that ends in a line feed yields an empty last line.
  for (std::size_t start = 0; start <= head.size();) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

[[noreturn]] void refuse(const std::string& what) { throw HttpRequestHeadError("HTTP request: " + what); }

}  // namespace

std::optional<std::string> HttpRequestHead::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

HttpRequestHead parseHttpRequestHead(std::string_view head) {
  if (head.size() > kMaxHttpRequestHead) refuse("head longer than " + std::to_string(kMaxHttpRequestHead) + " bytes");
  const std::vector<std::string_view> all = lines(head);
  const std::string_view requestLine = all.front();
  const std::size_t firstSpace = requestLine.find(' ');
  const std::size_t lastSpace = requestLine.rfind(' ');
  // Two different spaces are needed to delimit a target: in "GET /a" both searches find the same
  // one. "GET /a b HTTP/1.1" passes here with the target "/a b", which the loop over the target's
  // characters then refuses.
  if (firstSpace == std::string_view::npos || firstSpace == lastSpace) refuse("malformed request line");
  HttpRequestHead request;
  request.method = std::string(requestLine.substr(0, firstSpace));
  request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
  const std::string_view version = requestLine.substr(lastSpace + 1);
  if (!isToken(request.method)) refuse("malformed method");
  if (request.target.empty() || request.target.front() != '/') refuse("the target is not an absolute path");
  for (const char c : request.target) {
    // Compared as unsigned: where char is signed, a byte such as 0xC3 would be negative and pass
    // for a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte == 127) refuse("control character or space in the target");
  }
  if (version == "HTTP/1.1") {
    request.minorVersion = 1;
  } else if (version == "HTTP/1.0") {
    request.minorVersion = 0;
  } else {
    refuse("unsupported version");
  }
  const std::size_t question = request.target.find('?');
  // Without a "?" the position is npos, and substr then takes the whole target.
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) request.query = request.target.substr(question + 1);

  std::optional<std::size_t> contentLength;
  std::optional<std::string> connection;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const std::string_view line = all[i];
    if (line.empty()) refuse("empty line inside the head");
    if (line.front() == ' ' || line.front() == '\t') refuse("folded header line");
    const std::size_t colon = line.find(':');
    // isToken also refuses an empty name and a space before the colon, as in "Host : a".
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) refuse("malformed header line");
    const std::string_view value = trimmed(line.substr(colon + 1));
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 32 && c != '\t') || byte == 127) refuse("control character in a header value");
    }
    std::string name = lowered(line.substr(0, colon));
    if (name == "transfer-encoding") refuse("transfer codings are not accepted");
    if (name == "content-length") {
      std::size_t length = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
      // from_chars stops at the first non-digit, so the end test is what refuses "12, 12", where
      // it stops after two characters. A number too large for size_t sets error.
      if (value.empty() || error != std::errc() || end != value.data() + value.size()) refuse("malformed Content-Length");
      if (contentLength && *contentLength != length) refuse("differing Content-Length values");
      contentLength = length;
    }
    if (name == "connection" && !connection) connection = lowered(value);
    // The name is moved from here, so comparisons with it must stay above this line.
    request.headers.emplace_back(std::move(name), std::string(value));
  }
  // A missing Content-Length and an explicit 0 both give 0; only the headers tell them apart.
  request.contentLength = contentLength.value_or(0);
  const auto hasOption = [&](std::string_view option) {
    return connection && connection->find(option) != std::string::npos;
  };
  request.keepAlive = request.minorVersion == 1 ? !hasOption("close") : hasOption("keep-alive");
  return request;
}

}  // namespace orvane::platform
