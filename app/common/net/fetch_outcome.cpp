/*
 * Translates a failed request into a FetchOutcome, and an outcome into its log name, message key
 * and localised text. Exceptions enter through fetchOutcomeOfError; the card's text comes out of
 * describeFetchOutcome, which looks up the key from fetchOutcomeMessageKey.
 */
#include "common/net/fetch_outcome.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/async.h"
#include "platform/core/http_error.h"

namespace orvane::common::inline net {

// The switch has no default, so a compiler can warn when an enumerator is added without a name.
// The return after it serves a value outside the enumerators.
std::string_view fetchOutcomeName(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::badData: return "badData";
    case FetchOutcome::notFound: return "notFound";
    case FetchOutcome::offline: return "offline";
    case FetchOutcome::server: return "server";
    case FetchOutcome::timeout: return "timeout";
    case FetchOutcome::unknown: return "unknown";
    case FetchOutcome::unreachable: return "unreachable";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, FetchOutcome outcome) { return out << fetchOutcomeName(outcome); }

std::string_view fetchOutcomeMessageKey(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::offline: return "sun_err_offline";
    case FetchOutcome::unreachable: return "sun_err_unreachable";
    case FetchOutcome::notFound: return "sun_err_not_found";
    case FetchOutcome::server: return "sun_err_server";
    case FetchOutcome::badData: return "sun_err_bad_data";
    case FetchOutcome::timeout: return "sun_err_timeout";
    case FetchOutcome::unknown: return "sun_err_unknown";
  }
  return "sun_err_unknown";
}

std::string describeFetchOutcome(const MessageLookup& messages, FetchOutcome outcome) {
  return messages(fetchOutcomeMessageKey(outcome));
}

// Rethrows the stored exception so that the catch clauses can sort it by type; the first matching
// clause wins. The pointer must hold an exception, since rethrowing a null one is undefined.
FetchOutcome fetchOutcomeOfError(const std::exception_ptr& error) {
  using platform::HttpErrorKind;
  try {
    std::rethrow_exception(error);
  } catch (const platform::HttpError& httpError) {
    switch (httpError.kind()) {
      case HttpErrorKind::badData: return FetchOutcome::badData;
      case HttpErrorKind::notFound: return FetchOutcome::notFound;
      case HttpErrorKind::server: return FetchOutcome::server;
      case HttpErrorKind::timeout: return FetchOutcome::timeout;
      case HttpErrorKind::unknown: return FetchOutcome::unknown;
      // The client's "no network" is a connection failure like any other
      // here: the cards tell offline apart from their own connectivity test.
      case HttpErrorKind::offline:
      case HttpErrorKind::unreachable: return FetchOutcome::unreachable;
    }
    // Reached only when the kind matches none of the cases above.
    return FetchOutcome::unknown;
  } catch (const platform::TimeoutError&) {
    // A time-out can arrive as this type or as an HttpError of kind timeout; both give the same
    // outcome.
    return FetchOutcome::timeout;
  } catch (const nlohmann::json::exception&) {
    // This is the library's base exception, so a syntax error, a wrong type and a missing key read
    // with at() all end here.
    return FetchOutcome::badData;
  } catch (...) {
    return FetchOutcome::unknown;
  }
}

}  // namespace orvane::common::net
