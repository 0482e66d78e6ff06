#pragma once

#include <string>
#include <string_view>

namespace orvane::aerospace {

// Chinese names of launch vehicles and stock mission words, for Chinese
// launches shown in a Chinese interface. A locale is a BCP 47 or POSIX tag
// ("zh-Hant-TW", "zh_HK", "en-US"); every other language keeps the English.

// Whether the tag's language is Chinese ("zh").
bool isChineseLocale(std::string_view localeTag);
// Traditional characters: script "Hant", or the country (after mapping the
// withdrawn codes BU, DD, FX, TP, YD and ZR) TW, HK or MO.
bool usesTraditionalChinese(std::string_view localeTag);

// "Long March 2C" as 长征二号丙 (numbers 1..11, letters A..H), else the first
// known vehicle name the text equals or begins with before a space or a
// hyphen ("Kuaizhou-1A" as 快舟-1A); else the text unchanged.
std::string localizeVehicleName(std::string_view localeTag, std::string_view vehicle);
// "Unknown Payload", "Unknown Mission", "Test Flight" and "Maiden Flight" as
// whole texts; anything else unchanged.
std::string localizeMissionWord(std::string_view localeTag, std::string_view mission);

// The pad location is the site or begins with the site followed by ",".
bool launchSiteMatches(std::string_view padLocation, std::string_view siteName);
// A known Chinese launch centre, or a location ending in ", People's Republic
// of China" or ", China". An empty text stands for no location: false.
bool isChineseLaunchSite(std::string_view padLocation);

// The title "vehicle | mission..." with its vehicle and mission words
// localised, for a Chinese launch; else the title unchanged.
std::string localizeLaunchTitle(std::string_view localeTag, std::string_view title, std::string_view padLocation);

// The pad location with its launch centre in Chinese ("酒泉卫星发射中心，中国"),
// for a Chinese locale; a location naming no known centre, or another locale,
// keeps the text. No site test: any location of a known centre is translated.
std::string localizeLaunchCentre(std::string_view localeTag, std::string_view padLocation);
// "Launch Complex 9A" as 9A号发射区, "Launch Area 94" as 发射区94, for a
// Chinese locale; any other pad name unchanged.
std::string localizePadName(std::string_view localeTag, std::string_view pad);
// The orbit, launch provider and launch status names of the launch list in
// Chinese for a Chinese locale (whole texts); anything else unchanged.
std::string localizeOrbitName(std::string_view localeTag, std::string_view orbit);
std::string localizeProviderName(std::string_view localeTag, std::string_view provider);
std::string localizeLaunchStatus(std::string_view localeTag, std::string_view status);

}  // namespace orvane::aerospace
