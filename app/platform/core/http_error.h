#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::platform {

// Why an HTTP request failed. The application's fetch errors use the same
// kinds, so the names are part of its vocabulary.
enum class HttpErrorKind {
  badData,      // the answer could not be read as HTTP (bad framing, bad encoding)
  notFound,     // HTTP 404
  offline,      // the machine reports no network at all
  server,       // any other non-2xx status
  timeout,      // the request's own time limit ran out
  unknown,      // anything else, including an invalid URL
  unreachable,  // no connection: refused, host not found, closed, proxy failure
};

// The kind's name as written above ("badData"), for log lines and test output.
std::string_view httpErrorKindName(HttpErrorKind kind);
std::ostream& operator<<(std::ostream& out, HttpErrorKind kind);

// A failed HTTP request. what() names the URL (without its query) and the
// cause; it never contains header values or bodies.
class HttpError : public std::runtime_error {
 public:
  // url is reduced with redactedUrl before it is kept; status is the HTTP
  // status when the server answered one.
  HttpError(HttpErrorKind kind, std::string_view url, std::optional<int> status, std::string_view detail);

  HttpErrorKind kind() const noexcept { return kind_; }
  std::optional<int> status() const noexcept { return status_; }
  // The request URL without query, fragment or user info.
  const std::string& url() const noexcept { return url_; }

 private:
  HttpErrorKind kind_;
  std::optional<int> status_;
  std::string url_;
};

// A request that cancelHttpRequests (http_client.h) ended before its answer.
// Its kind is unknown, so that every caller that handles a failed request
// handles this one too; a caller that must tell it apart catches it first.
class HttpCancelledError : public HttpError {
 public:
  explicit HttpCancelledError(std::string_view url)
      : HttpError(HttpErrorKind::unknown, url, std::nullopt, "cancelled before its answer") {}
};

// A request whose answer body was longer than the request's maxResponseBytes
// (http_client.h). Its kind is badData; a caller that names its own failure
// for an oversized answer catches it first.
class HttpResponseTooLargeError : public HttpError {
 public:
  HttpResponseTooLargeError(std::string_view url, std::optional<int> status, std::string_view detail)
      : HttpError(HttpErrorKind::badData, url, status, detail) {}
};

// The text shown to the user for a failed request, e.g. "Server error (HTTP 503)".
std::string userMessage(const HttpError& error);

// The URL with its query, fragment and user info removed: the only form of a
// URL that goes into log lines and error texts, since the removed parts can
// carry keys and tokens. "(invalid URL)" when the text is not a URL.
std::string redactedUrl(std::string_view url);

}  // namespace orvane::platform
