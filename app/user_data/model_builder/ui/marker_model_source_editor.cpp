#include "user_data/model_builder/ui/marker_model_source_editor.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "common/models/core/model_script_port.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/objex_reference.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"

namespace orvane::user_data {
namespace {

bool hasMapGeometryLine(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (line.starts_with("kml_")) return true;
    start = end + 1;
  }
  return false;
}

QLabel* wrapped(QWidget* parent, const QString& text, double pixels, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(pixels));
  label->setFont(font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
  return label;
}

}  // namespace

ModelSourceStatus validateModelSource(const std::string& text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
    return {true, 0, false};
  }
  if (hasMapGeometryLine(text)) return {false, 0, true};
  try {
    const auto& interpreter = common::modelScriptPort.get().parseObjExScript;
    if (!interpreter) return {false, 0, false};
    const common::MeshModel mesh = interpreter(text);
    return {false, static_cast<int>(mesh.faces.size()), !common::isMeshEmpty(mesh)};
  } catch (const std::exception& error) {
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
  editor_->setPlainText(qs(initialText_));
}

void MarkerModelSourceEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ParentChange && status_ == nullptr) build();
  QWidget::changeEvent(event);
}

void MarkerModelSourceEditor::showEvent(QShowEvent* event) {
  if (status_ == nullptr) build();
  QWidget::showEvent(event);
}

void MarkerModelSourceEditor::build() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#markerModelSourceEditor{background:%1;}").arg(colors.background.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(4, 4, 8, 4);
  auto* close = iconButton(this, "sourceEditorClose", "close", {}, colors.text);
  connect(close, &QPushButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  header->addWidget(close);
  auto* title = wrapped(this, qs(texts.mbEditSource()), 17, colors.text);
  header->addWidget(title, 1);
  auto* apply = iconButton(this, "sourceEditorApply", "check", qs(texts.actionApply()), colors.accent);
  connect(apply, &QPushButton::clicked, this, [this] { applyEditedSource(); });
  header->addWidget(apply);
  column->addLayout(header);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 10, 16, 8);
  body->addWidget(wrapped(this, qs(texts.mbSourceHint()), 12, colors.dimText));
  body->addSpacing(10);
  body->addWidget(wrapped(this, qs(texts.mbCopyAiInstruction()), 12, colors.dimText));
  auto* grammar = new QHBoxLayout;
  auto* view = iconButton(this, "grammarView", "menu_book", qs(texts.mbViewGrammar()), colors.text);
  connect(view, &QPushButton::clicked, this, [this] { platform::runDetached(openObjExReference(this)); });
  auto* copyForAi = iconButton(this, "grammarCopy", "content_copy", qs(texts.mbCopyGrammarForAi()), colors.text);
  connect(copyForAi, &QPushButton::clicked, this, [this] { copyObjExReference(this, alive_); });
  grammar->addWidget(view);
  grammar->addWidget(copyForAi);
  grammar->addStretch();
  body->addLayout(grammar);
  body->addSpacing(10);
  editor_->setFont(modelTextFont(13.5));
  editor_->setPlaceholderText(QStringLiteral("cu 20 20 40\nm 0 0 40\npy 20 20 12"));
  editor_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:none;border-radius:14px;"
                                        "padding:14px;}")
                             .arg(colors.surface.name(), colors.text.name()));
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { refreshStatus(); });
  body->addWidget(editor_, 1);
  body->addSpacing(10);
  status_ = new QLabel(this);
  status_->setObjectName("sourceValidationLine");
  QFont statusFont = status_->font();
  statusFont.setPixelSize(12);
  statusFont.setWeight(QFont::DemiBold);
  status_->setFont(statusFont);
  body->addWidget(status_);
  column->addLayout(body, 1);

  auto* toolbar = new QHBoxLayout;
  toolbar->setContentsMargins(16, 0, 16, 8);
  auto* paste = iconButton(this, "sourceEditorPaste", "content_paste", qs(cards.actionPaste()), colors.text);
  connect(paste, &QPushButton::clicked, this, [this] { platform::runDetached(pasteIntoSource()); });
  auto* copy = iconButton(this, "sourceEditorCopy", "content_copy", qs(cards.actionCopy()), colors.text);
  connect(copy, &QPushButton::clicked, this, [this] { copySource(); });
  clear_ = iconButton(this, "sourceEditorClear", "delete_sweep", qs(cards.actionClear()), colors.text);
  connect(clear_, &QPushButton::clicked, this, [this] { clearSource(); });
  toolbar->addWidget(paste);
  toolbar->addWidget(copy);
  toolbar->addWidget(clear_);
  column->addLayout(toolbar);
  refreshStatus();
}

void MarkerModelSourceEditor::refreshStatus() {
  if (status_ == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const std::string text = editor_->toPlainText().toStdString();
  const ModelSourceStatus status = validateModelSource(text);
  if (status.empty) {
    status_->setText(QStringLiteral("ⓘ ") + qs(texts.mbSourceEmpty()));
    status_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  } else if (status.buildable) {
    status_->setText(QStringLiteral("✓ ") + qs(texts.textReady()) + QStringLiteral(" · ") +
                     QString::number(status.faces) + QStringLiteral(" △"));
    status_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.statusGood.name()));
  } else {
    status_->setText(QStringLiteral("⚠ ") + qs(texts.mbSourceInvalid()));
    status_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.statusBad.name()));
  }
  clear_->setEnabled(!text.empty());
}

void MarkerModelSourceEditor::applyEditedSource() {
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(editor_->toPlainText().toStdString());
}

QCoro::Task<> MarkerModelSourceEditor::pasteIntoSource() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) co_return;
  QTextCursor cursor = editor_->textCursor();
  // Without a valid selection the text goes to the end.
  if (!cursor.hasSelection() && !editor_->hasFocus()) cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  editor_->setTextCursor(cursor);
}

void MarkerModelSourceEditor::copySource() { QGuiApplication::clipboard()->setText(editor_->toPlainText()); }

void MarkerModelSourceEditor::clearSource() { editor_->clear(); }

void copyObjExReference(QWidget* context, std::weak_ptr<int> shown) {
  const auto messages = common::appMessagesOf(context);
  QGuiApplication::clipboard()->setText(qs(buildObjExReference(*messages)));
  if (!shown.expired()) {
    common::showSnackMessage(context, qs(l10n::viviz::Messages(*messages).mbAiGrammarCopied()));
  }
}

QCoro::Task<> openObjExReference(QWidget* context) {
  if (auto* navigator = platform::ui::Navigator::of(context)) co_await navigator->pushNamed(kObjExReferenceRoute);
}

ObjExGrammarReferencePage::ObjExGrammarReferencePage(QWidget* parent) : QWidget(parent) {
  setObjectName("objExGrammarReferencePage");
}

void ObjExGrammarReferencePage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ParentChange && !built_) build();
  QWidget::changeEvent(event);
}

void ObjExGrammarReferencePage::showEvent(QShowEvent* event) {
  if (!built_) build();
  QWidget::showEvent(event);
}

void ObjExGrammarReferencePage::build() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  built_ = true;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto messages = common::appMessagesOf(this);
  const l10n::viviz::Messages texts(*messages);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#objExGrammarReferencePage{background:%1;}").arg(colors.background.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(4, 4, 8, 4);
  auto* close = iconButton(this, "grammarReferenceClose", "close", {}, colors.text);
  connect(close, &QPushButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  header->addWidget(close);
  header->addWidget(wrapped(this, qs(texts.mbGrammarTitle()), 17, colors.text), 1);
  auto alive = std::make_shared<int>(0);
  auto* copy = iconButton(this, "grammarReferenceCopy", "content_copy", qs(texts.mbCopyGrammarForAi()), colors.accent);
  connect(copy, &QPushButton::clicked, this, [this, alive] { copyObjExReference(this, alive); });
  header->addWidget(copy);
  column->addLayout(header);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  body->setObjectName("grammarReferenceBody");
  auto* lines = new QVBoxLayout(body);
  lines->setContentsMargins(16, 8, 16, 16);
  lines->setSpacing(2);
  const std::string reference = buildObjExReference(*messages);
  std::size_t start = 0;
  bool first = true;
  while (start <= reference.size()) {
    const std::size_t end = std::min(reference.find('\n', start), reference.size());
    const std::string line = reference.substr(start, end - start);
    start = end + 1;
    QLabel* label = nullptr;
    if (first || line.starts_with("## ")) {
      label = wrapped(body, qs(first ? line : line.substr(3)), first ? 18 : 16, colors.text);
      QFont font = label->font();
      font.setWeight(QFont::Bold);
      label->setFont(font);
    } else if (line.starts_with("### ")) {
      label = wrapped(body, qs(line.substr(4)), 14, colors.accent);
    } else if (line.starts_with("• ") || line.empty()) {
      label = wrapped(body, qs(line), 13, colors.text);
    } else {
      label = wrapped(body, qs(line), 13, colors.text);
      label->setFont(modelTextFont(13));
    }
    first = false;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->addWidget(label);
  }
  lines->addStretch();
  scroll->setWidget(body);
  scroll->setStyleSheet(QStringLiteral("#grammarReferenceBody{background:%1;}").arg(colors.background.name()));
  column->addWidget(scroll, 1);
}

}  // namespace orvane::user_data
