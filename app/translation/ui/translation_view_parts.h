#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;
class QWidget;

namespace orvane::translation {

// The cards messages above a view, kept alive with their accessors.
class CardsTexts {
 public:
  explicit CardsTexts(const QWidget* view);
  const l10n::cards::Messages& operator*() const { return texts_; }
  const l10n::cards::Messages* operator->() const { return &texts_; }
  const common::AppLocalizations& messages() const { return *messages_; }
  std::string localeName() const { return messages_->localeName(); }

 private:
  std::shared_ptr<const common::AppLocalizations> messages_;
  l10n::cards::Messages texts_;
};

QString qText(const std::string& text);

// Calls `act` after each change of the chosen interface language, once the
// root has provided that language's messages (a microtask later), while `view`
// lives.
platform::ListenerHandle afterInterfaceLocaleChange(QWidget* view, std::function<void()> act);

// A flat button with accent text.
QPushButton* translationTextButton(const QString& label, QWidget* parent);

// A filled button: `fill` with `ink` text; dimmed while disabled.
QPushButton* translationFilledButton(const QString& label, QColor fill, QColor ink, QWidget* parent);

}  // namespace orvane::translation
