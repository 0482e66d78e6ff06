/*
 * Decides by fixed rules whether a camera can be controlled remotely. The model is upper-cased
 * once, then the maker's branch compares it by whole name, prefix or regular expression. Names in
 * the branches must therefore be in upper case, while the maker is compared as written, so "sony"
 * ends in false.
 */
#include "planning/photo_calculators/camera/core/remote_supported_bodies.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <regex>

namespace orvane::planning {
namespace {

std::string upperCase(std::string_view text) {
  std::string upper(text);
  // Taking unsigned char keeps bytes above 127 from reaching std::toupper as negative values,
  // which would be undefined.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

bool isOneOf(const std::string& model, std::initializer_list<std::string_view> models) {
  return std::find(models.begin(), models.end(), model) != models.end();
}

bool startsWithAny(const std::string& model, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view prefix) { return model.starts_with(prefix); });
}

}  // namespace

const std::vector<std::string>& remoteSupportedMakers() {
  static const std::vector<std::string> makers{"Sony", "Nikon", "Canon", "Fujifilm", "Panasonic", "OM System", "Olympus"};
  return makers;
}

bool isRemoteSupportedBody(std::string_view maker, std::string_view model) {
  const std::string upper = upperCase(model);
  if (maker == "Sony") {
    // A1, A9 or A7 at the start and no digit after them; the first A7 generations lack remote control.
    static const std::regex sonyFamilies("^(A1|A9|A7)(?!\\d)");
    // The exclusions are whole names, so "A7 III" passes and "A7 II" does not; "A77" already fails
    // on the digit.
    return std::regex_search(upper, sonyFamilies) && !isOneOf(upper, {"A7", "A7 II", "A7R", "A7R II", "A7S", "A7S II"});
  }
  // A prefix takes in later versions too: "Z6 II" matches "Z6".
  if (maker == "Nikon") return upper == "D850" || startsWithAny(upper, {"Z9", "Z8", "Z7", "Z6"});
  if (maker == "Canon") {
    // After "EOS R" the name must end or go on with a digit, P or A: "EOS R5" and "EOS RP" match,
    // "EOS REBEL" does not.
    static const std::regex canonMirrorless("^EOS R($|[0-9PA])");
    return std::regex_search(upper, canonMirrorless);
  }
  if (maker == "Fujifilm") {
    return isOneOf(upper, {"GFX100 II", "GFX100", "GFX100S II", "GFX100S", "GFX50S II", "GFX 50S", "GFX 50R",
                           "GFX100RF", "X-H2S", "X-H2", "X-H1", "X-PRO3", "X-PRO2", "X-T5", "X-T4", "X-T3", "X-T2",
                           "X-S20", "X-S10", "X-M5"});
  }
  if (maker == "Panasonic") {
    return isOneOf(upper, {"LUMIX S1R II", "LUMIX S1R", "LUMIX S1 II", "LUMIX S1", "LUMIX S5 II", "LUMIX S5 IIX",
                           "LUMIX S5", "LUMIX S1H", "LUMIX GH7", "LUMIX GH6", "LUMIX GH5 II", "LUMIX GH5",
                           "LUMIX G9 II", "LUMIX G9"});
  }
  if (maker == "OM System") return isOneOf(upper, {"OM-1", "OM-1 MARK II", "OM-3", "OM-5"});
  if (maker == "Olympus") {
    return isOneOf(upper, {"OM-D E-M1X", "OM-D E-M1 MARK III", "OM-D E-M1 MARK II", "OM-D E-M1", "OM-D E-M5 MARK III",
                           "OM-D E-M5 MARK II", "OM-D E-M5"});
  }
  return false;
}

}  // namespace orvane::planning
