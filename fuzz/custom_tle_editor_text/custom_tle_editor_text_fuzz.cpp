// Fuzzes the custom element-set editor's verdict on the user's text
// (validateTleEditorText): any text gives either sets or one of the two
// message keys, never an escaping exception; accepted sets read back from
// their own three lines, and editing never accepts more than one set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "aerospace/satellites/core/tle_text.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;
namespace aerospace = orvane::aerospace;

void check(std::string_view text, bool editing) {
  const aerospace::TleEditorVerdict verdict = aerospace::validateTleEditorText(text, editing);
  if (!verdict.accepted()) {
    if (verdict.errorKey != "satellite_custom_tle_invalid" && verdict.errorKey != "satellite_custom_tle_edit_one") {
      finding("unknown message key " + verdict.errorKey);
    }
    if (!verdict.sets.empty()) finding("a refused text kept sets");
    return;
  }
  if (verdict.sets.empty()) finding("an accepted text without sets");
  if (editing && verdict.sets.size() != 1) finding("editing accepted more than one set");
  for (const aerospace::CustomTle& set : verdict.sets) {
    const auto again = aerospace::validateTleEditorText(aerospace::threeLineText(set.tle), true);
    if (!again.accepted()) finding("an accepted set does not read back: " + again.errorKey);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, false);
  check(text, true);
  return 0;
}
