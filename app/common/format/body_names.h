#pragma once

#include <string>
#include <string_view>

#include "common/format/format_context.h"

namespace orvane::common::inline format {

// The key of the sky-name tables for the context's locale ("de", "zh_Hant",
// "he"; skyNamesLocale); "en" when the context has no locale.
std::string currentLanguageCode(const FormatContext& context);

// The display name of the Sun, Moon or a planet (given by its English name) in
// the context's language; the English name when the language has no row; the
// given name unchanged for any other body ("Ceres").
std::string localizedBodyName(const FormatContext& context, std::string_view englishName);

// The short name of the Milky-Way core in the context's language ("MWC",
// "MZ", "銀心"); "MWC" when the language has none.
std::string milkyWayCoreLabel(const FormatContext& context);

}  // namespace orvane::common::format
