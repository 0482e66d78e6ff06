/*
 * Asks the user for the key of one catalogue source and returns the text to a waiting coroutine.
 * The prompt creates the text controller, shows a sheet whose builder wraps a dialog around that
 * controller, and then waits for the route's result. Save goes through the confirm step and closes
 * with a JSON string, while Cancel closes with null. The JSON type of the result is therefore what
 * tells an answer from a dismissal, even when the answer is an empty key.
 */
#include "aerospace/aircraft/ui/catalogue_key_dialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/aircraft/core/catalogue_entry_description.h"
#include "aerospace/aircraft/core/user_source_editor_rules.h"
#include "aerospace/aircraft/ui/aircraft_user_source_editor.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "aerospace/aircraft/ui/aircraft_source_texts.h"
#include "aerospace/aircraft/ui/source_dialog_actions.h"

namespace orvane::aerospace {

CatalogueKeyDialog::CatalogueKeyDialog(const QWidget* context, user_data::AircraftSourceCatalogEntry entry,
                                       std::shared_ptr<platform::ui::TextController> key, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), key_(std::move(key)) {
  setObjectName(QStringLiteral("catalogueKeyDialog"));
  setMinimumWidth(380);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(QString::fromStdString(entry_.name), this);
  title->setObjectName(QStringLiteral("catalogueKeyTitle"));
  title->setWordWrap(true);
  title->setFont(theme.font(1.2, 700));
  column->addWidget(title);
  // An entry without a description gets no label, because an empty one would still take a row and
  // its 12 pixels of spacing.
  const std::string description = catalogueEntryDescriptionInAppLanguage(context, entry_);
  if (!description.empty()) {
    auto* body = new QLabel(QString::fromStdString(description), this);
    body->setObjectName(QStringLiteral("catalogueKeyDescription"));
    body->setWordWrap(true);
    column->addWidget(body);
  }
  auto* label = new QLabel(common::viewMessage(context, "cred_hint_api_key"), this);
  label->setFont(theme.font(0.85, 600));
  column->addWidget(label);
  common::InputDecoration decoration =
      userSourceFieldDecoration(QString::fromStdString(entry_.keyHint.value_or("")));
  // The field edits the same controller that confirmCatalogueKey reads, so the typed text needs no
  // copying from the widget before saving.
  auto* field = new common::DecoratedInput(key_, std::make_shared<platform::ui::FocusNode>(), decoration, this);
  field->setObjectName(QStringLiteral("catalogueKeyField"));
  field->setContentsMargins(12, 0, 12, 0);
  field->lineEdit()->setEchoMode(QLineEdit::Password);
  field->lineEdit()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  column->addWidget(field);
  if (entry_.keyUrl) {
    auto* where = new QLabel(common::viewMessage(context, "airplane_catalog_get_key"), this);
    where->setFont(theme.font(0.85));
    column->addWidget(where);
    auto* url = new QLabel(QString::fromStdString(*entry_.keyUrl), this);
    url->setObjectName(QStringLiteral("catalogueKeyUrl"));
    // The address is plain text and not a link, so mouse selection is what lets the user copy it.
    url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    url->setWordWrap(true);
    column->addWidget(url);
  }
  column->addLayout(sourceDialogActions(context, this, [this] { confirmCatalogueKey(); }));
}

void CatalogueKeyDialog::confirmCatalogueKey() {
  // No value means that the key was refused, and the dialog stays open with the typed text. An
  // accepted empty key still has a value and closes the dialog.
  if (const std::optional<std::string> key = confirmedCatalogueKey(key_->text().toStdString(), entry_.requiresKey)) {
    closeSourceDialog(this, *key);
  }
}

QCoro::Task<std::optional<std::string>> promptCatalogSourceKey(QWidget* context,
                                                               user_data::AircraftSourceCatalogEntry entry,
                                                               QString initialText) {
  auto key = std::make_shared<platform::ui::TextController>(std::move(initialText));
  // The builder holds the asking widget through a QPointer, which turns null instead of dangling
  // if the widget is destroyed before the builder runs.
  const QPointer<QWidget> asking(context);
  const nlohmann::json answer = co_await common::showAdaptiveSheet(
      context, [asking, entry, key]() -> QWidget* { return new CatalogueKeyDialog(asking, entry, key); }, false);
  // Null, as Cancel sends it, gives none. An empty string passes this test and is returned as an
  // empty key.
  if (!answer.is_string()) co_return std::nullopt;
  co_return answer.get<std::string>();
}

}  // namespace orvane::aerospace
