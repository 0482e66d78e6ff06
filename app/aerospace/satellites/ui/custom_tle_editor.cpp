/*
 * Shows a text field for element sets and hands back what was read from it as JSON. The widgets
 * are made at the first show, so confirming and pasting need that to have happened. Confirming
 * sends the text through the validator: a fault goes to the error label and the page stays, while
 * accepted sets pop the page as a JSON list. The reader at the end turns such a list back into
 * sets by parsing each one again.
 */
#include "aerospace/satellites/ui/custom_tle_editor.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "aerospace/satellites/core/tle_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;

// Element sets are a fixed-column format, so equal character widths keep the two lines aligned
// under each other. The pixel size is cut to a whole number: 15.2 becomes 15.
QFont monospace(const QWidget* view) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(static_cast<int>(Theme::of(view).textSize(0.95)));
  return font;
}

}  // namespace

CustomTleEditor::CustomTleEditor(std::optional<CustomTle> edited, QWidget* parent)
    : QWidget(parent), edited_(std::move(edited)) {
  setObjectName(QStringLiteral("customTleEditor"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

// scaffold_ doubles as the mark that the page is built, so showing the page again keeps the typed
// text.
void CustomTleEditor::showEvent(QShowEvent* event) {
  // The texts come from the localisation above the page, there once it is placed.
  if (scaffold_ == nullptr) build();
  QWidget::showEvent(event);
}

// Sets field_, errorLabel_ and scaffold_, and connects the signals last, when everything their
// handlers touch exists.
void CustomTleEditor::build() {
  auto* outer = layout();
  const auto& colors = Theme::of(this).colors();

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(10);
  column->addWidget(new common::ThemedText(
      common::viewMessage(this, editing() ? "satellite_custom_tle_edit_help" : "satellite_custom_tle_help"),
      {.color = [](const platform::ui::ThemeColors& c) { return c.dimText; }}, body));

  auto* label = new QLabel(common::viewMessage(this, "satellite_custom_tle_label"), body);
  label->setFont(Theme::of(this).font(0.85, 600));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  auto* labelRow = new QHBoxLayout;
  labelRow->addWidget(label, 1);
  column->addLayout(labelRow);

  field_ = new QPlainTextEdit(body);
  field_->setObjectName(QStringLiteral("customTleField"));
  field_->setFont(monospace(this));
  // Wrapping would break a 69-character element line over two rows, which would look like an extra
  // line.
  field_->setLineWrapMode(QPlainTextEdit::NoWrap);
  field_->setPlaceholderText(common::viewMessage(this, "satellite_custom_tle_hint"));
  QPalette fieldPalette = field_->palette();
  fieldPalette.setColor(QPalette::PlaceholderText, platform::ui::withAlpha(colors.text, 0.7));
  field_->setPalette(fieldPalette);
  field_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                                       " border-radius: 10px; padding: 8px; }")
                            .arg(colors.surface.name(), colors.text.name(), colors.border.name()));
  // Filled before textChanged is connected, so loading the stored set does not count as an edit.
  if (edited_) field_->setPlainText(QString::fromStdString(threeLineText(edited_->tle)));
  auto* clear = new QPushButton(body);
  clear->setObjectName(QStringLiteral("customTleClear"));
  clear->setIcon(platform::ui::materialQIcon("clear", colors.dimText, 20));
  clear->setFlat(true);
  clear->setCursor(Qt::PointingHandCursor);
  labelRow->addWidget(clear);
  column->addWidget(field_, 1);

  errorLabel_ = new QLabel(body);
  errorLabel_->setObjectName(QStringLiteral("customTleError"));
  errorLabel_->setWordWrap(true);
  errorLabel_->setFont(Theme::of(this).font(0.85));
  errorLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.statusBad.name()));
  // A hidden label takes no room in the column, so the field has that height until showError()
  // brings the label up.
  errorLabel_->hide();
  column->addWidget(errorLabel_);

  auto* pasteRow = new QHBoxLayout;
  auto* paste = new QPushButton(common::viewMessage(this, "action_paste"), body);
  paste->setObjectName(QStringLiteral("customTlePaste"));
  paste->setIcon(platform::ui::materialQIcon("content_paste", colors.accent, 20));
  paste->setFlat(true);
  paste->setCursor(Qt::PointingHandCursor);
  paste->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; }").arg(colors.accent.name()));
  pasteRow->addWidget(paste);
  pasteRow->addStretch(1);
  column->addLayout(pasteRow);

  auto* confirm = new common::RoundIconButton("check", [this] { confirmTleEditor(); },
                                              {.tooltip = common::viewMessage(this, "text_confirm")});
  confirm->setObjectName(QStringLiteral("customTleConfirm"));
  scaffold_ = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, editing() ? "satellite_custom_edit_title" : "satellite_custom_add_title"),
       .body = body,
       .actions = {confirm}},
      this);
  outer->addWidget(scaffold_);
  // A child added to a parent that is already visible stays hidden until it is shown, and this
  // runs inside the page's show event.
  scaffold_->show();

  // Any edit takes the shown fault away at once.
  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    // With no fault on display, typing leaves the label untouched.
    if (error_) showError(std::nullopt);
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    field_->clear();
    // Does not rely on textChanged, so the fault also goes when the field was empty already.
    showError(std::nullopt);
  });
  connect(paste, &QPushButton::clicked, this, [this] { pasteIntoTleEditor(); });
}

// Sets the stored fault and the label together so that error() and the screen agree; std::nullopt
// empties and hides the label. The label reads error_, because the argument has been moved from by
// then.
void CustomTleEditor::showError(std::optional<QString> error) {
  error_ = std::move(error);
  errorLabel_->setText(error_.value_or(QString()));
  errorLabel_->setVisible(error_.has_value());
}

void CustomTleEditor::confirmTleEditor() {
  // The mode goes along with the text, as adding and editing accept different numbers of sets.
  const TleEditorVerdict verdict = validateTleEditorText(field_->toPlainText().toStdString(), editing());
  if (!verdict.accepted()) {
    // The verdict carries a message key, which is translated here where the view's messages are at
    // hand.
    showError(common::viewMessage(this, verdict.errorKey));
    return;
  }
  // Without a navigator nothing happens and the text stays. The pop comes last, so no member is
  // used after the page has been told to go.
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(customTleListToJson(verdict.sets));
}

void CustomTleEditor::pasteIntoTleEditor() {
  // An empty text is a text and empties the field; a clipboard without text
  // leaves it as it is.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return;
  field_->setPlainText(data->text());
  // setPlainText() leaves the cursor at the start. textCursor() returns a copy, so the moved
  // cursor has to be set back on the field.
  QTextCursor cursor = field_->textCursor();
  cursor.movePosition(QTextCursor::End);
  field_->setTextCursor(cursor);
  showError(std::nullopt);
}

// Starts from an explicit array, so that no sets give [] and not null, which the reader would
// refuse.
nlohmann::json customTleListToJson(const std::vector<CustomTle>& sets) {
  nlohmann::json list = nlohmann::json::array();
  for (const CustomTle& set : sets) list.push_back(nlohmann::json(customTleToJson(set)));
  return list;
}

// All or nothing: one unreadable item discards the sets read before it. An empty array gives an
// empty vector, which differs from no result.
std::optional<std::vector<CustomTle>> customTleListFromJson(const nlohmann::json& result) {
  // A page popped without a result ends here, with no line in the log.
  if (!result.is_array()) return std::nullopt;
  std::vector<CustomTle> sets;
  try {
    for (const nlohmann::json& item : result) {
      // at() throws for a missing key and get() for a value that is not a string; both errors end
      // in the catch below. The three parts are joined with line breaks into the text form the
      // parser takes.
      const std::string text = item.at("name").get<std::string>() + "\n" + item.at("line1").get<std::string>() +
                               "\n" + item.at("line2").get<std::string>();
      sets.push_back(parseSingleThreeLineTle(text));
    }
  } catch (const std::exception& error) {
    // The editor itself wrote this list; a list it cannot read back is a fault worth a line.
    platform::logLine(std::string("custom element-set editor: result not read: ") + error.what());
    return std::nullopt;
  }
  return sets;
}

}  // namespace orvane::aerospace
