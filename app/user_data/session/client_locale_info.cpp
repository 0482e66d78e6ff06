/*
 * Builds the language part of the client description sent with usage reports, from the device's
 * locale tags and the user's choice. Separators are turned both ways: to "_" for the locale parser
 * and to "-" for the tags in the result.
 */
#include "user_data/session/client_locale_info.h"

#include <algorithm>

#include "common/l10n/app_locales.h"

namespace orvane::user_data {
namespace {

constexpr std::size_t kMostDeviceLocales = 5;

std::string withDashes(std::string text) {
  std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

common::LocaleParts localeOfTag(std::string tag) {
  std::replace(tag.begin(), tag.end(), '-', '_');
  return common::parseLocaleName(tag);
}

}  // namespace

nlohmann::ordered_json clientLocaleInfo(const std::optional<common::LocaleParts>& chosen,
                                        const std::vector<std::string>& deviceLocaleTags) {
  std::vector<std::string> tags;
  for (const std::string& tag : deviceLocaleTags) {
    if (tags.size() == kMostDeviceLocales) break;
    tags.push_back(withDashes(tag));
  }
  std::vector<common::LocaleParts> preferred;
  if (chosen) {
    preferred.push_back(*chosen);
  } else {
    // Every device tag goes into the resolution, also those past the 5 that are reported, so a
    // sixth tag is still offered to it.
    for (const std::string& tag : deviceLocaleTags) preferred.push_back(localeOfTag(tag));
  }
  nlohmann::ordered_json info;
  info["locale"] = tags.empty() ? std::string() : tags.front();
  info["deviceLocales"] = tags;
  info["appLocale"] = withDashes(common::underscoreText(common::resolveSupportedLocale(preferred)));
  info["appLocaleChoice"] = chosen ? "chosen" : "system";
  return info;
}

}  // namespace orvane::user_data
