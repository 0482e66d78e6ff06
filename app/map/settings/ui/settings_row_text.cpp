/*
 * Builds the text part of a settings row from themed labels in zero-margin columns.
 * SettingsRowText places a SettingsRowTitle first and adds a second label only for a row that is
 * not enabled; that choice is made once, at construction.
 */
#include "map/settings/ui/settings_row_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

SettingsRowTitle::SettingsRowTitle(QString title, QWidget* parent) : QWidget(parent) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  label_ = common::themedLabel(title, this, 1.07, 600);
  label_->setObjectName(QStringLiteral("rowTitle"));
  box->addWidget(label_);
}

SettingsRowText::SettingsRowText(QString title, bool enabled, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  title_ = new SettingsRowTitle(std::move(title), this);
  column->addWidget(title_);
  // Leaves unavailable_ null and the title as the only item, so an enabled row keeps no empty
  // space below it.
  if (enabled) return;
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  unavailable_ = common::themedLabel(common::qStr(texts.mapsetUnavailable()), this, 0.85, 400, Theme::of(this).colors().dimText);
  unavailable_->setObjectName(QStringLiteral("rowUnavailable"));
  column->addWidget(unavailable_);
}

}  // namespace orvane::map
