#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "user_data/account_page/account_page_config.h"

class QCheckBox;
class QComboBox;

namespace orvane::user_data {

// The two email preferences: "Receive app news" and the language of the
// emails the backend sends. The controls only show what they are given: a
// change calls back with the new value and shows it once it is given back.
// While not enabled, neither reacts.
class EmailPreferencesControls : public QWidget {
 public:
  EmailPreferencesControls(const AccountPageConfig& config, std::function<void(bool)> onNewsChanged,
                           std::function<void(std::string)> onLanguageChanged, QWidget* parent = nullptr);

  // The stored language is shown resolved (resolveEmailLanguage).
  void setValues(bool receiveAppNews, const std::optional<std::string>& storedLanguage, bool enabled);
  QCheckBox* newsBox() const { return news_; }
  QWidget* newsRow() const { return newsRow_; }
  QComboBox* languagePicker() const { return language_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValues();

  AccountPageConfig config_;
  std::function<void(bool)> onNewsChanged_;
  std::function<void(std::string)> onLanguageChanged_;
  bool receiveAppNews_ = false;
  std::string languageTag_;
  bool enabled_ = true;
  QWidget* newsRow_ = nullptr;
  QCheckBox* news_ = nullptr;
  QComboBox* language_ = nullptr;
};

}  // namespace orvane::user_data
