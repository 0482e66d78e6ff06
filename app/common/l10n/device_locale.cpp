#include "common/l10n/device_locale.h"

#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace orvane::common::inline l10n {
namespace {

bool isPosix(const icu::Locale& locale) { return std::string_view(locale.getVariant()) == "POSIX"; }

}  // namespace

std::string platformLocaleName() {
  const icu::Locale& locale = icu::Locale::getDefault();
  if (isPosix(locale)) return "en";
  return locale.getBaseName();
}

std::optional<std::string> deviceRegionCode() {
  const icu::Locale& locale = icu::Locale::getDefault();
  if (isPosix(locale)) return std::nullopt;
  std::string code = locale.getCountry();
  if (code.size() != 2) return std::nullopt;
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRetired{{
      {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};
  for (const auto& [retired, current] : kRetired) {
    if (code == retired) return std::string(current);
  }
  return code;
}

}  // namespace orvane::common::l10n
