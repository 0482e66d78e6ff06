/*
 * Edits a 3D model's raw text on a full page and tells the user, while they type, whether the text
 * builds a model. The constructor makes the text field; build() adds the other widgets once a
 * localization scope is found, and a null status_ marks the page as not yet built. From then on
 * each text change runs refreshStatus(), which asks modelSourceStatus() for a verdict and shows
 * it. Paste and clear work on the same field and leave the status to that signal. Apply and cancel
 * both end the page through the navigator.
 */
#include "user_data/model_builder/ui/marker_model_source_editor.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/models/core/model_script_port.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/core/builder_script.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/model_syntax_page.h"

namespace orvane::user_data {
namespace {

// The size is cut to whole pixels, so 13.9 would give 13. The colour reaches the style sheet as
// #rrggbb, so an alpha in it is lost.
QLabel* wrapped(QWidget* parent, const QString& text, double pixels, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(pixels));
  label->setFont(font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
  return label;
}

// A toolbar button: icon and label side by side on surfaceAlt; a disabled
// one dim at 40%.
QPushButton* toolbarButton(QWidget* parent, const char* name, const char* icon, const QString& label,
                           const platform::ui::ThemeColors& colors) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  QIcon icons;
  icons.addPixmap(platform::ui::materialQIcon(icon, colors.text, 18).pixmap(18), QIcon::Normal);
  // A separate pixmap for the disabled state keeps Qt from deriving its own greyed one, so icon
  // and label dim alike.
  icons.addPixmap(platform::ui::materialQIcon(icon, withAlpha(colors.dimText, 0.4), 18).pixmap(18),
                  QIcon::Disabled);
  button->setIcon(icons);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(38);
  // The disabled colour is written with its alpha because plain name() drops it and would show the
  // label at full strength.
  button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                       "font-weight:600;padding:6px 8px;}QPushButton:disabled{color:%4;}")
                            .arg(colors.surfaceAlt.name(), colors.text.name(), colors.border.name(),
                                 withAlpha(colors.dimText, 0.4).name(QColor::HexArgb)));
  return button;
}

// A bar with a 1 px border line on the given side.
QWidget* bar(QWidget* parent, const char* name, const char* side, const platform::ui::ThemeColors& colors) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(name);
  widget->setAttribute(Qt::WA_StyledBackground);
  // The side completes a property name: "bottom" gives border-bottom. Selecting by #name keeps
  // background and border off the widgets inside the bar.
  widget->setStyleSheet(QStringLiteral("#%1{background:%2;border-%3:1px solid %4;}")
                            .arg(QString::fromLatin1(name), colors.background.name(), QString::fromLatin1(side),
                                 colors.border.name()));
  return widget;
}

}  // namespace

ModelSourceStatus modelSourceStatus(const std::string& text) {
  // all_of is true for a text without characters, so that counts as empty as well. The cast is
  // needed because isspace is undefined for negative values, which the bytes of non-ASCII UTF-8
  // give where char is signed.
  if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
    return {true, 0, false};
  }
  // Must come before the interpreter: a text with such a line is accepted here and never parsed,
  // so its face count stays 0.
  if (hasMapGeometryLine(text)) return {false, 0, true};
  try {
    // The interpreter is reached through a port and may be unset; the text is then reported
    // invalid instead of an empty function being called.
    const auto& interpreter = common::modelScriptPort.get().parseObjExScript;
    if (!interpreter) return {false, 0, false};
    const common::MeshModel mesh = interpreter(text);
    // The verdict rests on isMeshEmpty and not on the count, so a mesh of line segments alone
    // gives {false, 0, true}.
    return {false, static_cast<int>(mesh.faces.size()), !common::isMeshEmpty(mesh)};
  } catch (const std::exception& error) {
    // This runs on half-typed text too, so an exception must not leave the function: the reason
    // goes to the log and the user sees the plain invalid line.
    platform::logLine(std::string("model source check failed: ") + error.what());
    return {false, 0, false};
  }
}

MarkerModelSourceEditor::MarkerModelSourceEditor(const std::string& initialText, QWidget* parent)
    : QWidget(parent), initialText_(initialText) {
  setObjectName("markerModelSourceEditor");
  // The text field exists from the start; the rest is built below the
  // localization scope.
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName("sourceEditorText");
  // Filled before build() connects textChanged, so this text gets its first status from the
  // refreshStatus() call at the end of build().
  editor_->setPlainText(qs(initialText_));
  // Key presses arrive at the editor itself and mouse presses at its viewport, so eventFilter()
  // has to watch both.
  editor_->installEventFilter(this);
  editor_->viewport()->installEventFilter(this);
}

// Builds as soon as the page is put under a parent within a localization scope. If none is found,
// status_ stays null and the next ParentChange or show tries again.
void MarkerModelSourceEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ParentChange && status_ == nullptr) build();
  QWidget::changeEvent(event);
}

// Also covers a page that got its parent in the constructor: a ParentChange sent while the base
// class is being constructed can't reach the override above.
void MarkerModelSourceEditor::showEvent(QShowEvent* event) {
  if (status_ == nullptr) build();
  QWidget::showEvent(event);
}

bool MarkerModelSourceEditor::eventFilter(QObject* watched, QEvent* event) {
  // The user places the caret by clicking into the text or typing.
  const bool placing = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
  // One press is enough, and nothing sets the flag back. Any key counts, even one that inserts
  // nothing.
  if ((watched == editor_ || watched == editor_->viewport()) && placing) caretPlaced_ = true;
  return QWidget::eventFilter(watched, event);
}

// Must run to its end just once, which the callers ensure by checking status_: a second run would
// try to put another layout on a page that has one.
void MarkerModelSourceEditor::build() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#markerModelSourceEditor{background:%1;}").arg(colors.background.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The top bar: cancel, title, Apply.
  auto* top = bar(this, "sourceEditorTopBar", "bottom", colors);
  auto* header = new QHBoxLayout(top);
  header->setContentsMargins(4, 4, 10, 4);
  auto* close = iconButton(top, "sourceEditorClose", "close", {}, colors.dimText);
  close->setToolTip(qs(cards.actionCancel()));
  connect(close, &QPushButton::clicked, this, [this] {
    // pop() without an argument closes the route without a result, so the edits are dropped.
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  header->addWidget(close);
  auto* title = wrapped(top, qs(texts.mbEditSource()), 17, colors.text);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  header->addWidget(title, 1);
  auto* apply = new QPushButton(qs(texts.actionApply()), top);
  apply->setObjectName("sourceEditorApply");
  apply->setCursor(Qt::PointingHandCursor);
  apply->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                      "font-weight:600;padding:6px 16px;}")
                           .arg(colors.accent.name(), colors.accentInk.name()));
  connect(apply, &QPushButton::clicked, this, [this] { applyEditedSource(); });
  header->addWidget(apply);
  column->addWidget(top);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 12, 16, 8);
  body->setSpacing(0);
  body->addWidget(wrapped(this, qs(texts.mbSourceHint()), 12, colors.dimText));
  body->addSpacing(10);

  // The AI card: the instruction over "View syntax" and "Copy for AI".
  auto* card = new QWidget(this);
  card->setObjectName("modelAiCard");
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet(QStringLiteral("#modelAiCard{background:%1;border:1px solid %2;border-radius:12px;}")
                          .arg(colors.surfaceAlt.name(), colors.border.name()));
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(12, 12, 12, 12);
  cardColumn->setSpacing(0);
  cardColumn->addWidget(wrapped(card, qs(texts.mbCopyAiInstruction()), 12, colors.dimText));
  cardColumn->addSpacing(10);
  auto* grammar = new QHBoxLayout;
  grammar->setSpacing(8);
  auto* view = outlinedButton(card, "view-objex-grammar", "menu_book", qs(texts.mbViewGrammar()), colors);
  connect(view, &QPushButton::clicked, this, [this] { platform::runDetached(openObjExReference(this)); });
  auto* copyForAi =
      filledButton(card, "copy-objex-grammar-for-ai", "auto_awesome", qs(texts.mbCopyGrammarForAi()), colors);
  connect(copyForAi, &QPushButton::clicked, this, [this] { copyObjExReference(this, alive_); });
  grammar->addWidget(view, 1);
  grammar->addWidget(copyForAi, 1);
  cardColumn->addLayout(grammar);
  body->addWidget(card);
  body->addSpacing(10);

  // The field made in the constructor is styled and placed only here; as the one stretched item of
  // the body it takes the height the others leave.
  editor_->setFont(modelTextFont(13.5));
  editor_->setPlaceholderText(QStringLiteral("cu 20 20 40\nm 0 0 40\npy 20 20 12"));
  editor_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:1px solid %3;"
                                        "border-radius:12px;padding:10px;}")
                             .arg(colors.surface.name(), colors.text.name(), colors.border.name()));
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { refreshStatus(); });
  body->addWidget(editor_, 1);
  body->addSpacing(10);

  // The status line: a 16 px icon, 6 px, the text, in one colour.
  statusLine_ = new QWidget(this);
  statusLine_->setObjectName("sourceStatusLine");
  auto* statusRow = new QHBoxLayout(statusLine_);
  statusRow->setContentsMargins(0, 0, 0, 0);
  statusRow->setSpacing(6);
  statusIcon_ = new QLabel(statusLine_);
  // Fixed, so that the text beside it keeps its place when the icon changes.
  statusIcon_->setFixedSize(16, 16);
  status_ = new QLabel(statusLine_);
  status_->setObjectName("sourceValidationLine");
  QFont statusFont = status_->font();
  statusFont.setPixelSize(12);
  statusFont.setWeight(QFont::DemiBold);
  status_->setFont(statusFont);
  statusRow->addWidget(statusIcon_);
  statusRow->addWidget(status_, 1);
  body->addWidget(statusLine_);
  column->addLayout(body, 1);

  // The toolbar: paste, copy, clear of equal width.
  auto* bottom = bar(this, "sourceEditorToolbar", "top", colors);
  auto* toolbar = new QHBoxLayout(bottom);
  toolbar->setContentsMargins(16, 10, 16, 12);
  toolbar->setSpacing(8);
  auto* paste = toolbarButton(bottom, "sourceEditorPaste", "content_paste", qs(cards.actionPaste()), colors);
  connect(paste, &QPushButton::clicked, this, [this] { platform::runDetached(pasteIntoSource()); });
  auto* copy = toolbarButton(bottom, "sourceEditorCopy", "content_copy", qs(cards.actionCopy()), colors);
  connect(copy, &QPushButton::clicked, this, [this] { copySource(); });
  clear_ = toolbarButton(bottom, "sourceEditorClear", "cleaning_services", qs(cards.actionClear()), colors);
  connect(clear_, &QPushButton::clicked, this, [this] { clearSource(); });
  toolbar->addWidget(paste, 1);
  toolbar->addWidget(copy, 1);
  toolbar->addWidget(clear_, 1);
  column->addWidget(bottom);
  // Comes last because it writes to clear_ as well as to the status labels, and clear_ is made
  // just above.
  refreshStatus();
}

// Parses the whole text again at each change, so its cost grows with the model.
void MarkerModelSourceEditor::refreshStatus() {
  if (status_ == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  // Taken untrimmed: a text of spaces alone gets the empty status, yet leaves the clear button
  // enabled.
  const std::string text = editor_->toPlainText().toStdString();
  const ModelSourceStatus status = modelSourceStatus(text);
  // Invalid is the starting value, which an empty or a valid text replaces. Empty is tested first
  // because it comes with valid = false and would otherwise show as an error.
  const char* icon = "error";
  QColor colour = colors.statusBad;
  QString line = qs(texts.mbSourceInvalid());
  if (status.empty) {
    icon = "info";
    colour = colors.dimText;
    line = qs(texts.mbSourceEmpty());
  } else if (status.valid) {
    icon = "check_circle";
    colour = colors.statusGood;
    // With 12 faces the line ends in "· 12 △"; a map-geometry text shows 0 △ and is still ready.
    line = qs(texts.textReady()) + QStringLiteral(" · ") + QString::number(status.faceCount) + QStringLiteral(" △");
  }
  statusIcon_->setPixmap(platform::ui::materialQIcon(icon, colour, 16).pixmap(16));
  status_->setText(line);
  status_->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
  // Enabled while the untrimmed text is not empty.
  clear_->setEnabled(!text.empty());
}

// The text goes back as it stands, neither trimmed nor held back by an invalid status. Without a
// navigator nothing happens.
void MarkerModelSourceEditor::applyEditedSource() {
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(editor_->toPlainText().toStdString());
}

// Has no co_await, so the clipboard is read and the text inserted in one go, with no suspension in
// which the page could be deleted.
QCoro::Task<> MarkerModelSourceEditor::pasteIntoSource() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) co_return;
  // A freshly filled editor has its caret at the start, where a paste would land in front of the
  // model; hence the move to the end below.
  QTextCursor cursor = editor_->textCursor();
  // Without a selection or a caret the user placed, the text goes to the end.
  if (!cursor.hasSelection() && !caretPlaced_) cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  // textCursor() gave a copy, so the visible caret moves only when the cursor is set back.
  editor_->setTextCursor(cursor);
}

// Copies the whole text, whatever part of it is selected.
void MarkerModelSourceEditor::copySource() { QGuiApplication::clipboard()->setText(editor_->toPlainText()); }

// clear() also empties the undo history, so undo can't bring the text back.
void MarkerModelSourceEditor::clearSource() { editor_->clear(); }

}  // namespace orvane::user_data
