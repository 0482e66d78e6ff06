// Fuzzes the reading of the host Help menu's call arguments. The host may send
// any JSON: the readers answer a request or throw HelpMenuRequestError, never
// anything else, and a search request always holds a normalised query and a
// limit within 0..100.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "home/catalogue/core/feature_match_score.h"
#include "base/json_parse.h"
#include "home/locator/core/help_menu_request.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::home;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json arguments = orvane::base::parseJsonOrDiscarded(text);
  if (arguments.is_discarded()) return 0;
  try {
    const HelpSearchRequest request = readHelpSearchRequest(arguments);
    if (request.limit < 0 || request.limit > kHelpSearchLimitMax) orvane::fuzz::finding("a limit out of range");
    if (normalizeFeatureQuery(request.query) != request.query) orvane::fuzz::finding("a query not normalised");
  } catch (const HelpMenuRequestError&) {
  }
  try {
    readHelpMenuText(arguments);
  } catch (const HelpMenuRequestError&) {
  }
  return 0;
}
