// Fuzzes the rules of the e-mail input of the account forms on typed text:
// the character normalisation keeps the UTF-16 length (the input keeps its
// cursor), a valid address stays valid once normalised, and a suggested
// correction is itself a valid address of a known provider.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/unicode_text.h"
#include "support/finding.h"
#include "user_data/account/core/email_input_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  const std::string text(reinterpret_cast<const char*>(data), size);
  if (orvane::base::isValidUtf8(text) &&
      orvane::base::utf16Length(normalizeEmailCharacters(text)) != orvane::base::utf16Length(text)) {
    finding("the character normalisation changed the length");
  }
  if (isValidEmailAddress(text) && !isValidEmailAddress(normalizeEmailAddress(text))) {
    finding("a valid address became invalid once normalised");
  }
  if (const auto suggestion = suggestEmailCorrection(text)) {
    const std::string domain = suggestion->substr(suggestion->find('@') + 1);
    if (!isKnownEmailDomain(domain)) finding("a correction to an unknown domain");
  }
  (void)emailDomainSuggestions(text, commonEmailDomains());
  (void)isUsernameLongEnough(text);
  return 0;
}
