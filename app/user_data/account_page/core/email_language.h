#pragma once

#include <optional>
#include <span>
#include <string>

namespace orvane::user_data {

// A language the backend writes its emails in: the locale's text form
// ("de", "zh_Hant"), which the backend stores as the user's
// preferredLanguage, its language code in canonical form ("zh") and the
// language's own name ("繁體中文").
struct EmailLanguage {
  std::string tag;
  std::string language;
  std::string nativeName;

  bool operator==(const EmailLanguage&) const = default;
};

// The device's locale: its full text form (language, script and country
// joined by "_", "pt_BR") and its language code in canonical form ("pt").
struct DeviceLocale {
  std::string tag;
  std::string language;

  bool operator==(const DeviceLocale&) const = default;
};

// The email language a user gets when none is stored: the supported locale
// whose text form is the device's, else the first of the same language (so
// every Chinese device locale but exactly "zh_Hant" gives "zh"), else the
// first supported locale; empty when `supported` is. `supported` in its
// list order.
std::string defaultEmailLanguage(const DeviceLocale& device, std::span<const EmailLanguage> supported);

// The stored language when it is one of the supported text forms, else
// defaultEmailLanguage.
std::string resolveEmailLanguage(const std::optional<std::string>& stored, const DeviceLocale& device,
                                 std::span<const EmailLanguage> supported);

}  // namespace orvane::user_data
