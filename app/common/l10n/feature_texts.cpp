#include "common/l10n/feature_texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "common/format/body_names.h"
#include "common/format/format_context.h"
#include "common/format/short_seconds.h"
#include "common/l10n/locale_helpers.h"
#include "common/net/network_time.h"

namespace orvane::common::inline l10n {

namespace {

constexpr std::array<std::string_view, 8> kCompassEnglish{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
constexpr std::array<std::string_view, 8> kCompassChinese{"北", "东北", "东", "东南", "南", "西南", "西", "西北"};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool isChineseMessages(const AppLocalizations& messages) { return messages.localeName().starts_with("zh"); }

std::string pickByMessageLocale(const AppLocalizations& messages, std::string_view english,
                                std::string_view chinese) {
  return std::string(isChineseMessages(messages) ? chinese : english);
}

std::string weatherHistoryLoadingText(const AppLocalizations& messages) {
  return pickByMessageLocale(messages, "Loading historical weather data…", "正在加载历史天气数据…");
}

std::string compassPointShort(const AppLocalizations& messages, double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  // The index is masked to eight points, so 337.5° and beyond wrap to north.
  const auto index = static_cast<std::size_t>(static_cast<long long>((reduced + 22.5) / 45.0) & 7);
  return std::string(isChineseMessages(messages) ? kCompassChinese[index] : kCompassEnglish[index]);
}

std::string minMaxPercentSuffix(const AppLocalizations& messages, long long minimum, long long maximum) {
  const std::string low = std::to_string(minimum);
  const std::string high = std::to_string(maximum);
  if (isChineseMessages(messages)) return " · 最低 " + low + "% · 最高 " + high + "%";
  return " · min " + low + "% · max " + high + "%";
}

std::string alertRangeLabel(const AppLocalizations& messages, base::Duration range) {
  if (range == base::Duration()) return messages.message("swpc_alert_range_all");
  return formatCompactDuration(range, messages.localeName());
}

std::string preferredCountryName(const AppLocalizations& messages) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kByLanguage{{
      {"zh", "China"},
      {"ja", "Japan"},
      {"de", "Germany"},
      {"fr", "France"},
      {"es", "Spain"},
      {"vi", "Vietnam"},
      {"th", "Thailand"},
  }};
  const std::string locale = lowerCase(messages.localeName());
  for (const auto& [prefix, country] : kByLanguage) {
    if (locale.starts_with(prefix)) return std::string(country);
  }
  return "United States";
}

std::string intervalLabel(const AppLocalizations& messages, double seconds) {
  if (seconds > 0 || std::isnan(seconds)) return formatShortSeconds(messages.localeName(), seconds);
  return messages.message("ridizu_interval_fastest");
}

std::string planetNameInMessageLocale(const AppLocalizations& messages, std::string_view englishName) {
  const std::string name = messages.localeName();
  std::string locale = name.substr(0, name.find('_'));
  if (name.find("Hant") != std::string::npos) locale += "_Hant";
  return localizedBodyName(FormatContext{.localeName = locale}, englishName);
}

std::string countdownLabel(const AppLocalizations& messages, const base::DateTime& instant) {
  return countdownLabel(messages, instant, syncedNowUtc());
}

std::string countdownLabel(const AppLocalizations& messages, const base::DateTime& instant,
                           const base::DateTime& now) {
  const base::Duration remaining = instant.difference(now);
  if (remaining > base::Duration()) return formatCompactDuration(remaining, messages.localeName());
  return messages.message("station_transits_countdown_passed");
}

}  // namespace orvane::common::l10n
