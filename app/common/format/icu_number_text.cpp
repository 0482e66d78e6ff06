#include "common/format/icu_number_text.h"

#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>

#include <cstdio>
#include <memory>

#include "common/format/icu_date_text.h"
#include "platform/core/log.h"

namespace orvane::common::inline format {

std::string formatNumberPattern(std::string_view localeName, std::u16string_view pattern, double value) {
  UErrorCode status = U_ZERO_ERROR;
  auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icuLocale(localeName), status);
  if (U_SUCCESS(status)) {
    const icu::UnicodeString text(pattern.data(), static_cast<int32_t>(pattern.size()));
    icu::DecimalFormat decimal(text, symbols.release(), status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString written;
      decimal.format(value, written);
      return toUtf8(written);
    }
  }
  platform::logLine(std::string("[format] no number format for locale \"") + std::string(localeName) +
                    "\": " + u_errorName(status));
  const auto point = pattern.find(u'.');
  const int decimals = point == std::u16string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  char fallback[64];
  std::snprintf(fallback, sizeof fallback, "%.*f", decimals, value);
  return fallback;
}

}  // namespace orvane::common::format
