#pragma once

#include <exception>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "common/net/fetch_outcome.h"

namespace orvane::common::inline net {

// Why a web-service source gave no value.
enum class SourceErrorKind {
  offline,        // the machine reports no network at all
  unreachable,    // no connection to the service
  timeout,        // the request's time limit ran out
  httpStatus,     // the service answered with a status that carries no value
  badReply,       // the answer did not read: empty, not the expected form, rejected by the parser
  notConfigured,  // the source is switched off or lacks its address or key, so nothing was asked
  unknown,        // anything else
};

// The kind's name as written above ("badReply"), for log lines and test output.
std::string_view sourceErrorKindName(SourceErrorKind kind);
std::ostream& operator<<(std::ostream& out, SourceErrorKind kind);

// Why one source gave no value: the kind, the source as logs name it
// ("SWPC 3-day forecast"), what went wrong in words without keys, queries or
// bodies ("answered 503", "the answer is no JSON map"), and the HTTP status when
// the service answered one.
struct SourceError {
  SourceErrorKind kind = SourceErrorKind::unknown;
  std::string source{};
  std::string detail{};
  std::optional<int> status{};

  // "<source>: <detail>", for log lines.
  std::string text() const;
  // The card outcome whose message tells the user why: a status gives
  // notFound (404) or server; a source that is not configured gives unknown,
  // since there is no value to wait for.
  FetchOutcome outcome() const;
  // The message key of the user text (fetchOutcomeMessageKey of outcome()).
  std::string_view messageKey() const { return fetchOutcomeMessageKey(outcome()); }

  bool operator==(const SourceError&) const = default;
};

// The error of a failed request or of a JSON text that did not read: an
// HttpError keeps its kind (badData as badReply, notFound and server as
// httpStatus with the status), a time-out gives timeout, a JSON error
// badReply, anything else unknown. The detail is the exception's text. A
// source whose own parser throws its own error type turns that into a
// badReply itself.
SourceError sourceErrorOf(std::string source, const std::exception_ptr& error);
// The error of an answer whose status gives no value.
SourceError sourceErrorOfStatus(std::string source, int status);
// The error whose outcome() is `outcome`: notFound is status 404, server
// status 500, badData a bad reply; `detail` says what went wrong.
SourceError sourceErrorOfOutcome(std::string source, FetchOutcome outcome, std::string detail = {});

// A source's answer: its value, or the error saying why there is none.
template <typename T>
class SourceResult {
 public:
  SourceResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  SourceResult(SourceError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; throws std::logic_error on an error, which is a fault of the caller.
  const T& value() const& { return std::get<0>(checked()); }
  T& value() & { return std::get<0>(checked()); }
  T&& value() && { return std::get<0>(std::move(checked())); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // The error; throws std::logic_error on a value.
  const SourceError& error() const {
    if (ok()) throw std::logic_error("SourceResult holds a value, not an error");
    return std::get<1>(state_);
  }
  // The value, or none where there is an error.
  std::optional<T> valueOrNone() const& { return ok() ? std::optional<T>(std::get<0>(state_)) : std::nullopt; }
  std::optional<T> valueOrNone() && {
    return ok() ? std::optional<T>(std::get<0>(std::move(state_))) : std::nullopt;
  }

 private:
  const std::variant<T, SourceError>& checked() const {
    if (!ok()) throw std::logic_error("SourceResult holds an error: " + std::get<1>(state_).text());
    return state_;
  }
  std::variant<T, SourceError>& checked() {
    if (!ok()) throw std::logic_error("SourceResult holds an error: " + std::get<1>(state_).text());
    return state_;
  }

  std::variant<T, SourceError> state_;
};

}  // namespace orvane::common::net
