#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::home {

// What was wrong with the arguments of a help-menu call from the host.
enum class HelpMenuRequestErrorKind {
  notAMap,          // "search" wants a map of "query" and "limit"
  queryNotText,     // "query" is missing or not a text
  limitNotInteger,  // "limit" is missing or not an integer
  notText,          // "openFeature" and "showAllHelp" want a text
};

// A help-menu call whose arguments cannot be read; the text names the
// argument and what it held.
class HelpMenuRequestError : public std::runtime_error {
 public:
  HelpMenuRequestError(HelpMenuRequestErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  HelpMenuRequestErrorKind kind() const noexcept { return kind_; }

 private:
  HelpMenuRequestErrorKind kind_;
};

// The largest number of matches the help menu's search answers.
inline constexpr int kHelpSearchLimitMax = 100;

// A help search from the host's menu: the query trimmed and lower-cased, the
// limit clamped to 0..100.
struct HelpSearchRequest {
  std::string query;
  int limit = 0;
  friend bool operator==(const HelpSearchRequest&, const HelpSearchRequest&) = default;
};

// Reads the arguments of "search": {"query": text, "limit": integer}.
// Throws HelpMenuRequestError.
HelpSearchRequest readHelpSearchRequest(const nlohmann::json& arguments);

// Reads the text argument of "openFeature" (a feature id) and "showAllHelp"
// (a search text). Throws HelpMenuRequestError.
std::string readHelpMenuText(const nlohmann::json& arguments);

}  // namespace orvane::home
