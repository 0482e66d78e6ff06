// Fuzzes the readers of typed camera addresses: the manual address field's
// formatter, the decimal field's formatter and the candidate list of an own
// address. The address field keeps only digits and dots in at most four
// groups, with the cursor at the end; the decimal
// field never grows the text and leaves no comma; the candidate list holds
// each address once and never the own address.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "camera/search/core/camera_candidate_addresses.h"
#include "camera/search/core/decimal_entry_formatter.h"
#include "camera/search/core/ipv4_address_formatter.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::camera;

  const TextEntryEdit shaped = Ipv4AddressFormatter().format({text, 0});
  if (shaped.text.find_first_not_of("0123456789.") != std::string::npos) {
    orvane::fuzz::finding("an address with more than digits and dots");
  }
  if (shaped.cursor != shaped.text.size()) orvane::fuzz::finding("an address cursor not at the end");
  if (std::count(shaped.text.begin(), shaped.text.end(), '.') > 3) orvane::fuzz::finding("an address of five groups");

  const TextEntryEdit decimal = DecimalEntryFormatter().format({text, 0});
  if (decimal.text.size() > text.size()) orvane::fuzz::finding("a decimal text that grew");
  if (decimal.text.find(',') != std::string::npos) orvane::fuzz::finding("a decimal text with a comma");

  std::unordered_set<std::string> seen;
  for (const std::string& candidate : cameraCandidateAddresses(text)) {
    if (candidate == text) orvane::fuzz::finding("the own address among the candidates");
    if (!seen.insert(candidate).second) orvane::fuzz::finding("a candidate address listed twice");
  }
  return 0;
}
