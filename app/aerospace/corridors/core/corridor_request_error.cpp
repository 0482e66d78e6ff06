/*
 * Turns a failure kind into its word and carries it, with the details that came along, as an
 * exception. what() and kindText() both take their text from textOf, so they agree. The public
 * constructor passes no status on to the private one; httpStatus is the route that sets a status.
 */
#include "aerospace/corridors/core/corridor_request_error.h"

#include <ostream>
#include <utility>

namespace orvane::aerospace {
namespace {

// The word for http is only a prefix: status 503 gives "http_503", and without a status it stays
// "http_". A status given with another kind is left out.
std::string textOf(CorridorRequestErrorKind kind, std::optional<int> status) {
  std::string text(corridorRequestErrorKindName(kind));
  if (kind == CorridorRequestErrorKind::http && status) text += std::to_string(*status);
  return text;
}

}  // namespace

std::string_view corridorRequestErrorKindName(CorridorRequestErrorKind kind) {
  switch (kind) {
    case CorridorRequestErrorKind::pending: return "pending";
    case CorridorRequestErrorKind::monthlyLimit: return "monthly_limit";
    case CorridorRequestErrorKind::signIn: return "sign_in";
    case CorridorRequestErrorKind::serverNotReady: return "server_not_ready";
    case CorridorRequestErrorKind::unavailable: return "unavailable";
    case CorridorRequestErrorKind::schema: return "schema";
    case CorridorRequestErrorKind::large: return "large";
    case CorridorRequestErrorKind::http: return "http_";
  }
  // Reached only for a value outside the enumerators. With no default label, compilers that check
  // enum switches can report a new kind that has no word.
  return "unavailable";
}

// Prints the bare word, so http appears as "http_" without its status; kindText() has the full
// form.
std::ostream& operator<<(std::ostream& out, CorridorRequestErrorKind kind) {
  return out << corridorRequestErrorKindName(kind);
}

CorridorRequestError::CorridorRequestError(CorridorRequestErrorKind kind, std::optional<std::string> revision,
                                           std::optional<base::DateTime> nextRequestAt)
    : CorridorRequestError(kind, std::nullopt, std::move(revision), std::move(nextRequestAt)) {}

// The message is built in the base class, before the members are set, and stays fixed from then
// on.
CorridorRequestError::CorridorRequestError(CorridorRequestErrorKind kind, std::optional<int> status,
                                           std::optional<std::string> revision,
                                           std::optional<base::DateTime> nextRequestAt)
    : std::runtime_error("Corridor analysis request failed: " + textOf(kind, status)),
      kind_(kind),
      status_(status),
      revision_(std::move(revision)),
      nextRequestAt_(std::move(nextRequestAt)) {}

CorridorRequestError CorridorRequestError::httpStatus(int status) {
  return CorridorRequestError(CorridorRequestErrorKind::http, status, std::nullopt, std::nullopt);
}

std::string CorridorRequestError::kindText() const { return textOf(kind_, status_); }

}  // namespace orvane::aerospace
