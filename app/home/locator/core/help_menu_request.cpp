/*
 * Turns the JSON arguments of help-menu calls into checked values, or throws an error that carries
 * a kind and a readable text. Checks run before any value is read, so the JSON library's own type
 * errors do not arise here.
 */
#include "home/locator/core/help_menu_request.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "home/catalogue/core/feature_match_score.h"

namespace orvane::home {

namespace {

// The JSON type of a value, for the error texts.
std::string typeOf(const nlohmann::json& value) { return value.is_null() ? "nothing" : value.type_name(); }

}  // namespace

// Problems are reported one at a time, in the order map, query, limit: if both entries are wrong,
// only the query is named.
HelpSearchRequest readHelpSearchRequest(const nlohmann::json& arguments) {
  if (!arguments.is_object()) {
    throw HelpMenuRequestError(HelpMenuRequestErrorKind::notAMap,
                               "help search arguments: a map was expected, got " + typeOf(arguments));
  }
  const auto query = arguments.find("query");
  // The test for a missing key must come first, since the end iterator may not be dereferenced.
  if (query == arguments.end() || !query->is_string()) {
    throw HelpMenuRequestError(HelpMenuRequestErrorKind::queryNotText,
                               "help search \"query\": a text was expected, got " +
                                   (query == arguments.end() ? std::string("nothing") : typeOf(*query)));
  }
  const auto limit = arguments.find("limit");
  // A floating-point number such as 5.0 is refused, even though its value is whole.
  if (limit == arguments.end() || !limit->is_number_integer()) {
    throw HelpMenuRequestError(HelpMenuRequestErrorKind::limitNotInteger,
                               "help search \"limit\": an integer was expected, got " +
                                   (limit == arguments.end() ? std::string("nothing") : typeOf(*limit)));
  }
  // An unsigned beyond int64 reads as the largest limit.
  constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
  // Read directly as a signed number, 9223372036854775808 would turn negative and be clamped to 0
  // instead of 100.
  const std::int64_t wanted =
      limit->is_number_unsigned() && limit->get<std::uint64_t>() > static_cast<std::uint64_t>(kLargest)
          ? kLargest
          : limit->get<std::int64_t>();
  // Clamping happens in 64 bits, before the narrowing to int: 5000000000 gives 100 and -3 gives 0.
  return {normalizeFeatureQuery(query->get<std::string>()),
          static_cast<int>(std::clamp<std::int64_t>(wanted, 0, kHelpSearchLimitMax))};
}

// An empty text is accepted.
std::string readHelpMenuText(const nlohmann::json& arguments) {
  if (!arguments.is_string()) {
    throw HelpMenuRequestError(HelpMenuRequestErrorKind::notText,
                               "help menu argument: a text was expected, got " + typeOf(arguments));
  }
  return arguments.get<std::string>();
}

}  // namespace orvane::home
