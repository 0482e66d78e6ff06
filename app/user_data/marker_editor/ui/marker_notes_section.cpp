/*
 * Keeps a marker's notes in step between a small field on the card, a shared text controller and a
 * full-screen editor. Typing in the card's field goes to the controller, and a change of the
 * controller goes back to the field, with the writing_ flag stopping the echo. The full-screen
 * editor works on its own copy of the text: it hands the text to its route when it closes, and the
 * waiting openNotesEditor() puts it into the controller.
 */
#include "user_data/marker_editor/ui/marker_notes_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

QFont pixelFont(const QWidget* view, int pixels) {
  QFont font = Theme::of(view).font();
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

MarkerNotesSection::MarkerNotesSection(std::shared_ptr<platform::ui::TextController> notes, bool initiallyExpanded,
                                       QWidget* parent)
    : MarkerEditorSection("notes", "notes", common::viewMessage(parent, "me_card_notes"), new QWidget,
                          initiallyExpanded, parent),
      notes_(std::move(notes)) {
  auto* row = new QHBoxLayout(body());
  row->setContentsMargins(0, 0, 0, 0);
  field_ = new QPlainTextEdit(body());
  field_->setObjectName("notesField");
  // The height below is computed from this font, so the font has to be set first; a line spacing
  // of 17 px gives 4 * 17 + 14 = 82 px.
  field_->setFont(pixelFont(parent, 14));
  field_->setPlaceholderText(common::viewMessage(parent, "me_notes_hint"));
  // Up to four lines show; longer notes scroll.
  field_->setFixedHeight(QFontMetrics(field_->font()).lineSpacing() * 4 + 14);
  field_->setPlainText(notes_->text());
  row->addWidget(field_, 1);
  expand_ = new QToolButton(body());
  expand_->setObjectName("notesFullScreen");
  expand_->setIcon(platform::ui::materialQIcon("open_in_full", Theme::of(parent).colors().dimText, 18));
  expand_->setAutoRaise(true);
  expand_->setToolTip(common::viewMessage(parent, "vr_immersive_fullscreen"));
  connect(expand_, &QToolButton::clicked, this, [this] { platform::runDetached(openNotesEditor()); });
  row->addWidget(expand_, 0, Qt::AlignBottom);
  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    if (writing_) return;
    // While this is set, followController() leaves the field alone; its setPlainText() would reset
    // the caret and the undo history as the user types.
    writing_ = true;
    notes_->setText(field_->toPlainText());
    writing_ = false;
  });
  listening_ = notes_->addListener([this] { followController(); });
  followController();
}

void MarkerNotesSection::followController() {
  if (!writing_ && field_->toPlainText() != notes_->text()) {
    writing_ = true;
    field_->setPlainText(notes_->text());
    field_->moveCursor(QTextCursor::End);
    writing_ = false;
  }
  // Notes of blanks alone count as none, so the summary disappears.
  const bool added = !notes_->text().trimmed().isEmpty();
  setSummary(added ? std::optional<QString>(common::viewMessage(this, "me_notes_added")) : std::nullopt);
}

QCoro::Task<> MarkerNotesSection::openNotesEditor() {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  // The section may be deleted while the editor is open, so this is checked after the wait before
  // a member is used.
  QPointer<MarkerNotesSection> self(this);
  auto route = std::make_unique<platform::ui::PageRoute>(new MarkerNotesEditor(notes_->text(), this),
                                                         platform::ui::RouteSettings{.name = "MarkerNotesEditor"});
  const nlohmann::json text = co_await navigator->push(std::move(route));
  // A route that ends without a text result leaves the notes as they were, while an empty string
  // is a result and clears them.
  if (!self || !text.is_string()) co_return;
  notes_->setText(QString::fromStdString(text.get<std::string>()));
  // The caret after the last character, with nothing selected.
  QTextCursor caret = field_->textCursor();
  // followController() moves the caret only when it rewrites the field, so this also covers text
  // that came back unchanged.
  caret.movePosition(QTextCursor::End);
  field_->setTextCursor(caret);
}

// The given parent only lends its messages and theme while the page is built; the widget itself
// starts without a parent and is handed to the route.
MarkerNotesEditor::MarkerNotesEditor(const QString& text, QWidget* parent) : QWidget(nullptr) {
  setObjectName("MarkerNotesEditor");
  const QWidget* texts = parent != nullptr ? parent : this;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(8, 6, 8, 6);
  auto* close = new QToolButton(this);
  close->setObjectName("closeNotes");
  close->setIcon(platform::ui::materialQIcon("close", Theme::of(texts).colors().text, 22));
  close->setAutoRaise(true);
  close->setToolTip(common::viewMessage(texts, "action_close"));
  // Closing keeps the edits just as the done button does; both end in finish().
  connect(close, &QToolButton::clicked, this, [this] { finish(); });
  bar->addWidget(close);
  auto* title = new QLabel(common::viewMessage(texts, "me_card_notes"), this);
  title->setFont(Theme::of(texts).font(1.15, 600));
  bar->addWidget(title, 1);
  auto* done = new QPushButton(common::viewMessage(texts, "action_done"), this);
  done->setObjectName("doneNotes");
  done->setFlat(true);
  connect(done, &QPushButton::clicked, this, [this] { finish(); });
  bar->addWidget(done);
  column->addLayout(bar);
  auto* inner = new QVBoxLayout();
  inner->setContentsMargins(12, 8, 12, 12);
  field_ = new QPlainTextEdit(this);
  field_->setObjectName("notesEditorField");
  field_->setFont(pixelFont(texts, 15));
  field_->setPlaceholderText(common::viewMessage(texts, "me_notes_hint"));
  field_->setPlainText(text);
  field_->moveCursor(QTextCursor::End);
  inner->addWidget(field_);
  column->addLayout(inner, 1);
}

void MarkerNotesEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  field_->setFocus();
  // A back gesture closes the page with the text too, not with nothing.
  if (platform::ui::Route* route = platform::ui::Route::of(this)) {
    // The guard is held by the route and must not rely on the editor still existing. It returns
    // false because finish() closes the route itself, with the text as its result.
    QPointer<MarkerNotesEditor> self(this);
    route->setPopGuard([self]() -> bool {
      if (self) self->finish();
      return false;
    });
  }
}

// The text leaves as UTF-8, which openNotesEditor() reads back with fromStdString(). Outside a
// route nothing happens.
void MarkerNotesEditor::finish() {
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(field_->toPlainText().toStdString());
}

}  // namespace orvane::user_data
