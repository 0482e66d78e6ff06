/*
 * Asks for one line of text on a route and hands it back to a waiting coroutine. promptForText
 * wraps the dialog in a builder, gives it to the presenter or the adaptive sheet and suspends; the
 * dialog's buttons and the Enter key go through finish, which removes the route with a JSON value.
 * That value then resumes the coroutine, which tells a string from null and trims it.
 */
#include "user_data/lists/ui/text_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/text_trim.h"
#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

TextEntryDialog::TextEntryDialog(const QWidget* context, QString title, QString hint, QString initialText) {
  setObjectName("textEntryDialog");
  setMinimumWidth(340);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(14);
  auto* heading = new QLabel(title, this);
  heading->setObjectName("textEntryTitle");
  heading->setWordWrap(true);
  heading->setFont(theme.font(1.2, 700));
  column->addWidget(heading);

  field_ = new QLineEdit(initialText, this);
  field_->setObjectName("textEntryField");
  field_->setPlaceholderText(hint);
  field_->selectAll();
  connect(field_, &QLineEdit::returnPressed, this, [this] { finish(field_->text().toStdString()); });
  column->addWidget(field_);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), this);
  cancel->setObjectName("cancel");
  // Without auto-default neither button takes Enter in a dialog window, so the key is left to the
  // field's returnPressed.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { finish(nullptr); });
  auto* save = new QPushButton(common::viewMessage(context, "action_save"), this);
  save->setObjectName("save");
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, [this] { finish(field_->text().toStdString()); });
  actions->addWidget(cancel);
  actions->addWidget(save);
  column->addLayout(actions);
}

void TextEntryDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus once the route has placed the dialog, keeping the whole text selected.
  QTimer::singleShot(0, field_, [field = field_] {
    // The field is the timer's context object, so this does not run if the field is gone by then.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
  });
}

void TextEntryDialog::finish(nlohmann::json result) {
  // A dialog outside a route, or one whose route is no longer active, does nothing here, so a
  // second press cannot remove the route twice.
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QCoro::Task<std::optional<std::string>> promptForText(const QWidget* context, QString title, QString hint,
                                                      QString initialText, TextEntryPresenter presenter) {
  // The builder holds the asking view weakly, so it gets null rather than a dangling pointer if
  // the view goes first.
  QPointer<const QWidget> asking(context);
  common::SheetBuilder builder = [asking, title, hint, initialText] {
    return new TextEntryDialog(asking, title, hint, initialText);
  };
  QCoro::Task<nlohmann::json> shown = presenter ? presenter(context, std::move(builder))
                                                : common::showAdaptiveSheet(context, std::move(builder), false);
  const nlohmann::json answer = co_await std::move(shown);
  // Cancel gives null, which is not a string and so counts as no answer.
  if (!answer.is_string()) co_return std::nullopt;
  std::string text(base::trimmedText(answer.get_ref<const std::string&>()));
  if (text.empty()) co_return std::nullopt;
  co_return text;
}

}  // namespace orvane::user_data
