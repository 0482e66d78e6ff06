#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"

namespace orvane::user_data {

// The locale part of the usage statistics' client description, members in
// this order: "locale" (the first device locale's tag, "" without one),
// "deviceLocales" (the first 5 device tags, in the device's order),
// "appLocale" (the tag of the supported locale that resolves from the chosen
// locale alone when there is one, else from the device locales) and
// "appLocaleChoice" ("chosen" or "system"). Tags join their subtags with "-"
// ("zh-Hant", "en-US"); device tags written with "_" are read the same.
nlohmann::ordered_json clientLocaleInfo(const std::optional<common::LocaleParts>& chosen,
                                        const std::vector<std::string>& deviceLocaleTags);

}  // namespace orvane::user_data
