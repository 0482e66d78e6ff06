#include "root/startup/install_account_sheet.h"

#include <QString>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "root/locales/app_locales.h"
#include "user_data/account_sheet/ports.h"

namespace orvane::root {

void installAccountSheetPorts() {
  // The backend writes its emails in the application's languages, listed by
  // their own names in lower case.
  user_data::accountSheetProfilePort.fill({.emailLanguages = [] {
    std::vector<std::pair<std::string, std::string>> languages;
    for (const AppLocale& locale : appLocales()) languages.emplace_back(locale.localeName, locale.nativeName);
    std::stable_sort(languages.begin(), languages.end(), [](const auto& a, const auto& b) {
      return QString::fromStdString(a.second).toLower() < QString::fromStdString(b.second).toLower();
    });
    return languages;
  }});
}

}  // namespace orvane::root
