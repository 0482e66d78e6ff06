#pragma once

#include <exception>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/message_lookup.h"

namespace orvane::common::inline net {

// Why a data fetch of a card gave no value; the cards turn it into a message.
enum class FetchOutcome {
  badData,      // the answer could not be read (bad JSON, rejected by the parser)
  notFound,     // HTTP 404
  offline,      // the device has no network connection
  server,       // any other status without a usable body
  timeout,      // the request's time limit ran out
  unknown,      // anything else
  unreachable,  // no connection to the server
};

// The outcome's name as written above ("badData"), for log lines and tests.
std::string_view fetchOutcomeName(FetchOutcome outcome);
std::ostream& operator<<(std::ostream& out, FetchOutcome outcome);

// The message key of the outcome's user text ("sun_err_timeout").
std::string_view fetchOutcomeMessageKey(FetchOutcome outcome);

using base::MessageLookup;

// The localised user text of the outcome.
std::string describeFetchOutcome(const MessageLookup& messages, FetchOutcome outcome);

// The outcome of a failed request: an HttpError keeps its kind except that
// "offline" counts as unreachable (a fetch never reports offline); a time-out
// gives timeout; a JSON decoding or type error gives badData; anything else
// unknown.
FetchOutcome fetchOutcomeOfError(const std::exception_ptr& error);

}  // namespace orvane::common::net
