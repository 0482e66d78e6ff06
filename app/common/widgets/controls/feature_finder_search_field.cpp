/*
 * Sets up a line edit with a search icon and a clear action, and passes each change of its text to
 * a query callback.
 */
#include "common/widgets/controls/feature_finder_search_field.h"

#include <QAction>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

FeatureFinderSearchField::FeatureFinderSearchField(const QString& hint, std::function<void(const QString&)> onQuery,
                                                   QWidget* parent)
    : QLineEdit(parent) {
  setObjectName(QStringLiteral("featureFinderSearchField"));
  setPlaceholderText(hint);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  addAction(platform::ui::materialQIcon("search", colors.dimText, 20), QLineEdit::LeadingPosition);
  clear_ = addAction(platform::ui::materialQIcon("close", colors.text, 18), QLineEdit::TrailingPosition);
  clear_->setToolTip(viewMessage(parent ? static_cast<const QObject*>(parent) : this, "action_clear"));
  // The field starts empty and textChanged has not fired yet, so the action must be hidden by
  // hand.
  clear_->setVisible(false);
  // textChanged also fires for changes made in code, so clear() below both hides the action and
  // sends the empty query.
  connect(this, &QLineEdit::textChanged, this, [this, onQuery](const QString& text) {
    clear_->setVisible(!text.isEmpty());
    if (onQuery) onQuery(text);
  });
  connect(clear_, &QAction::triggered, this, [this] { clear(); });
}

}  // namespace orvane::common::widgets
