#include "user_data/account_page/core/email_language.h"

#include <algorithm>

namespace orvane::user_data {

std::string defaultEmailLanguage(const DeviceLocale& device, std::span<const EmailLanguage> supported) {
  const auto exact =
      std::find_if(supported.begin(), supported.end(), [&](const EmailLanguage& l) { return l.tag == device.tag; });
  if (exact != supported.end()) return exact->tag;
  const auto sameLanguage = std::find_if(supported.begin(), supported.end(),
                                         [&](const EmailLanguage& l) { return l.language == device.language; });
  if (sameLanguage != supported.end()) return sameLanguage->tag;
  // Deliberately the head of the list rather than English: the backend then
  // writes in the same language as before this choice existed.
  return supported.empty() ? std::string() : supported.front().tag;
}

std::string resolveEmailLanguage(const std::optional<std::string>& stored, const DeviceLocale& device,
                                 std::span<const EmailLanguage> supported) {
  if (stored && std::any_of(supported.begin(), supported.end(),
                            [&](const EmailLanguage& l) { return l.tag == *stored; })) {
    return *stored;
  }
  return defaultEmailLanguage(device, supported);
}

}  // namespace orvane::user_data
