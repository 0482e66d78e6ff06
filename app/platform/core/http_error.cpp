/*
 * Turns a failed HTTP request into two texts: the what() line, which names the address and the
 * cause, and a short sentence for the user that leaves both out. The HttpError constructor passes
 * the URL through redactedUrl both for the message and for the stored copy, so its query reaches
 * neither. The detail is appended as given, so a caller must keep secrets out of it.
 */
#include "platform/core/http_error.h"

#include <QUrl>
#include <ostream>

namespace orvane::platform {
namespace {

std::string describe(std::string_view url, std::string_view detail) {
  std::string text(url);
  text += ": ";
  text += detail;
  return text;
}

}  // namespace

std::string_view httpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::badData: return "badData";
    case HttpErrorKind::notFound: return "notFound";
    case HttpErrorKind::offline: return "offline";
    case HttpErrorKind::server: return "server";
    case HttpErrorKind::timeout: return "timeout";
    case HttpErrorKind::unknown: return "unknown";
    case HttpErrorKind::unreachable: return "unreachable";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, HttpErrorKind kind) { return out << httpErrorKindName(kind); }

HttpError::HttpError(HttpErrorKind kind, std::string_view url, std::optional<int> status,
                     std::string_view detail)
    : std::runtime_error(describe(redactedUrl(url), detail)),
      kind_(kind),
      status_(status),
      url_(redactedUrl(url)) {}

std::string userMessage(const HttpError& error) {
  switch (error.kind()) {
    case HttpErrorKind::server:
      return error.status() ? "Server error (HTTP " + std::to_string(*error.status()) + ")" : "Server error";
    case HttpErrorKind::timeout: return "Request timed out";
    case HttpErrorKind::unreachable:
    case HttpErrorKind::offline: return "Network unreachable";
    case HttpErrorKind::badData: return "Unexpected server response";
    case HttpErrorKind::notFound: return "Not found";
    case HttpErrorKind::unknown: return "Request failed";
  }
  return "Request failed";
}

std::string redactedUrl(std::string_view url) {
  const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())));
  // QUrl accepts relative text such as "a/b" as valid, so the scheme test is what turns it away.
  // The rejected text is not echoed, since it may hold a key.
  if (!parsed.isValid() || parsed.scheme().isEmpty()) return "(invalid URL)";
  return parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

}  // namespace orvane::platform
