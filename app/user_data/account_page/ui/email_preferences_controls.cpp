#include "user_data/account_page/ui/email_preferences_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "user_data/account_page/ui/account_controls.h"

namespace orvane::user_data {

EmailPreferencesControls::EmailPreferencesControls(const AccountPageConfig& config,
                                                   std::function<void(bool)> onNewsChanged,
                                                   std::function<void(std::string)> onLanguageChanged,
                                                   QWidget* parent)
    : QWidget(parent),
      config_(config),
      onNewsChanged_(std::move(onNewsChanged)),
      onLanguageChanged_(std::move(onLanguageChanged)) {
  setObjectName(QStringLiteral("emailPreferences"));
  const AccountPalette& palette = config_.palette;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  newsRow_ = new QWidget;
  newsRow_->setObjectName(QStringLiteral("newsRow"));
  newsRow_->setCursor(Qt::PointingHandCursor);
  newsRow_->installEventFilter(this);
  auto* row = new QHBoxLayout(newsRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  news_ = new QCheckBox;
  news_->setObjectName(QStringLiteral("newsBox"));
  // A ticked box in the accent colour, an empty one bordered in the
  // secondary text colour.
  QPalette boxColors = news_->palette();
  boxColors.setColor(QPalette::Base, palette.cardFill);
  boxColors.setColor(QPalette::Text, palette.accent);
  boxColors.setColor(QPalette::Window, palette.secondaryText);
  news_->setPalette(boxColors);
  connect(news_, &QCheckBox::clicked, this, [this](bool ticked) {
    // The box shows the saved value, not the click.
    news_->setChecked(receiveAppNews_);
    if (enabled_ && onNewsChanged_) onNewsChanged_(ticked);
  });
  QLabel* newsLabel = accountLabel(config_.strings.receiveAppNews, this, 14, palette.primaryText);
  newsLabel->installEventFilter(this);
  row->addWidget(news_);
  row->addWidget(newsLabel, 1);
  column->addWidget(newsRow_);
  column->addSpacing(10);

  QLabel* languageLabel = accountLabel(config_.strings.emailLanguageLabel, this, 12, palette.secondaryText);
  column->addWidget(languageLabel);
  column->addSpacing(4);
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("emailLanguagePicker"));
  language_->setFont(accountFont(this, 14));
  std::vector<EmailLanguage> sorted = config_.emailLanguages;
  std::stable_sort(sorted.begin(), sorted.end(), [](const EmailLanguage& a, const EmailLanguage& b) {
    return QString::fromStdString(a.nativeName).toLower() < QString::fromStdString(b.nativeName).toLower();
  });
  for (const EmailLanguage& language : sorted) {
    language_->addItem(QString::fromStdString(language.nativeName), QString::fromStdString(language.tag));
  }
  connect(language_, &QComboBox::activated, this, [this](int index) {
    const std::string chosen = language_->itemData(index).toString().toStdString();
    showValues();
    if (enabled_ && onLanguageChanged_) onLanguageChanged_(chosen);
  });
  column->addWidget(language_);
  column->addSpacing(4);
  QLabel* hint = accountLabel(config_.strings.emailLanguageHint, this, 12, palette.secondaryText);
  hint->setObjectName(QStringLiteral("emailLanguageHint"));
  column->addWidget(hint);
}

void EmailPreferencesControls::setValues(bool receiveAppNews, const std::optional<std::string>& storedLanguage,
                                         bool enabled) {
  receiveAppNews_ = receiveAppNews;
  languageTag_ = config_.resolveEmailLanguage(storedLanguage);
  enabled_ = enabled;
  showValues();
}

void EmailPreferencesControls::showValues() {
  news_->setChecked(receiveAppNews_);
  news_->setEnabled(enabled_);
  language_->setEnabled(enabled_);
  int index = language_->findData(QString::fromStdString(languageTag_));
  if (index < 0 && !languageTag_.empty()) {
    // Without the application's locales the stored language is offered as it is.
    language_->addItem(config_.languageName(languageTag_), QString::fromStdString(languageTag_));
    index = language_->count() - 1;
  }
  language_->setCurrentIndex(index);
}

bool EmailPreferencesControls::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the row beside the box (its label or the space around it).
  if (watched != news_ && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      if (enabled_ && onNewsChanged_) onNewsChanged_(!receiveAppNews_);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::user_data
