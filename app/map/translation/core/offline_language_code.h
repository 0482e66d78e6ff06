#pragma once

#include <string>
#include <string_view>

namespace orvane::map {

// The language of a locale tag ("pt-BR", "zh_Hant"): its first part lower-
// cased, with "nb"/"nn" → "no", "iw" → "he", "in" → "id", "fil" → "tl".
std::string baseLanguageCode(std::string_view tag);

// The offline engine's code of a locale tag: "nb" for every Norwegian,
// "zh-Hant" for traditional script or a Taiwan or Hong Kong region, else
// "zh-Hans" for Chinese, else the base language.
std::string offlineLanguageCode(std::string_view tag);

}  // namespace orvane::map
