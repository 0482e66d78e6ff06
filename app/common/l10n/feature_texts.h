#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/duration.h"
#include "common/l10n/app_localizations.h"

namespace orvane::common::inline l10n {

// Small texts that features pick or build by the locale of a message object.
// A message object is Chinese when its locale name starts with "zh" (either
// script); every other locale gets the English text. Texts that a feature's
// data carries in English and Chinese only are picked the same way.

// Whether the messages are Chinese ("zh", "zh_Hant", ...).
bool isChineseMessages(const AppLocalizations& messages);

// `chinese` for Chinese messages, else `english`.
std::string pickByMessageLocale(const AppLocalizations& messages, std::string_view english,
                                std::string_view chinese);

// "Loading historical weather data…", in Chinese "正在加载历史天气数据…".
std::string weatherHistoryLoadingText(const AppLocalizations& messages);

// The eight-point compass name of a direction in degrees (any value, negative
// ones counted from north the other way): "N", "NE", ... "NW"; "北", "东北", ...
// in Chinese.
std::string compassPointShort(const AppLocalizations& messages, double degrees);

// " · min 12% · max 80%", in Chinese " · 最低 12% · 最高 80%".
std::string minMaxPercentSuffix(const AppLocalizations& messages, long long minimum, long long maximum);

// The label of an alert time range: the compact duration in the message
// locale ("1h 30m"), or the message swpc_alert_range_all for a zero range.
std::string alertRangeLabel(const AppLocalizations& messages, base::Duration range);

// The English name of the country whose places lists show first for the
// message locale: China, Japan, Germany, France, Spain, Vietnam, Thailand, else
// the United States.
std::string preferredCountryName(const AppLocalizations& messages);

// A shot interval in seconds (formatShortSeconds in the message locale),
// or the message ridizu_interval_fastest for 0 and below. Not a number gives
// "—".
std::string intervalLabel(const AppLocalizations& messages, double seconds);

// The name of the Sun, the Moon or a planet (given by its English name) in
// the message locale's language (traditional Chinese for a "Hant" locale);
// other names unchanged.
std::string planetNameInMessageLocale(const AppLocalizations& messages, std::string_view englishName);

// The time from now (the network-corrected clock) until `instant` as a
// compact duration in the message locale, or the message
// station_transits_countdown_passed when it is not in the future.
std::string countdownLabel(const AppLocalizations& messages, const base::DateTime& instant);
// The same against a given now, for callers that hold one.
std::string countdownLabel(const AppLocalizations& messages, const base::DateTime& instant,
                           const base::DateTime& now);

}  // namespace orvane::common::l10n
