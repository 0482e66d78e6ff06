#pragma once

#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/settings/settings_page.h"

namespace orvane::root {

// The settings page of the interface language: "System default" and the 22
// application languages, each under its own name with its name in the
// current interface language below, the chosen one checked. A tap applies the
// choice at once (applyAppLocale). Rows are named by the locale's underscore
// text ("language/zh_Hant", "language/system").
class LanguageSettingsPage : public common::SettingsPage {
 public:
  explicit LanguageSettingsPage(QWidget* parent = nullptr);

  // The application locales in the page's order: by their own names in lower
  // case, compared by UTF-16 code units (Latin, then Greek, Cyrillic, Hebrew,
  // Arabic, Thai and the CJK scripts).
  static std::vector<common::LocaleParts> sortedLocales();

 protected:
  QString pageTitle() const override;
  void buildSections(QWidget* column) override;
};

}  // namespace orvane::root
