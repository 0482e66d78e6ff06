/*
 * Edits the caller's tag vector directly and redraws itself from it. Typing, adding, removing and
 * the arrival of the known tags all lead to rebuild, which replaces the chips and suggestions
 * according to the tags, the known tags and the input's text. The vector is held by reference and
 * must outlive the editor. onChanged reports additions and removals, not typing.
 */
#include "user_data/marker_editor/ui/tag_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/tag_list_editing.h"
#include "user_data/marker_editor/ui/tag_controls.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

// takeAt hands over the layout item, which is deleted at once, but its widget is left to the event
// loop: a rebuild often starts inside the click or tap of a chip that it removes.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

TagEditor::TagEditor(std::vector<std::string>& tags, std::function<void()> onChanged,
                     std::optional<QString> helpText, KnownTagsLoader loadKnownTags, QWidget* parent)
    : QWidget(parent), tags_(tags), onChanged_(std::move(onChanged)), helpText_(std::move(helpText)) {
  setObjectName("tagEditor");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  chips_ = new QWidget(this);
  chips_->setObjectName("tagChips");
  // The layout installs itself on the widget given to it; rebuild later reaches it through
  // chips_->layout().
  new common::WrapLayout(chips_, 6, 6);
  column->addWidget(chips_);
  help_ = new QLabel(helpText_.value_or(QString()), this);
  help_->setWordWrap(true);
  QFont helpFont = Theme::of(parent).font();
  helpFont.setPixelSize(12);  // 12.5 in the design; Qt takes whole pixels
  help_->setFont(helpFont);
  column->addWidget(help_);
  column->addSpacing(10);

  // The suggestions follow the text however it changes (typed, pasted, cleared).
  input_ = new TagEntryField({}, [this] { addTagText(input_->text()); }, this);
  connect(input_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  column->addWidget(input_);

  suggestionsHeader_ = new QLabel(this);
  QFont headerFont = Theme::of(parent).font(1.0, 600);
  headerFont.setPixelSize(11);
  suggestionsHeader_->setFont(headerFont);
  suggestionsHeader_->setContentsMargins(0, 10, 0, 6);
  column->addWidget(suggestionsHeader_);
  suggestionChips_ = new QWidget(this);
  suggestionChips_->setObjectName("tagSuggestions");
  new common::WrapLayout(suggestionChips_, 6, 6);
  column->addWidget(suggestionChips_);
  // Has to follow the creation of all the child widgets, since rebuild fills, shows or hides them
  // without null checks.
  rebuild();
  // A QCoro task starts running at once, up to its first real wait, so the load begins when the
  // editor is complete.
  if (loadKnownTags) platform::runDetached(loadTags(std::move(loadKnownTags)));
}

// The loader is taken by value so that it lives in the coroutine's frame until the load ends. The
// editor may be destroyed meanwhile, hence the guarded pointer tested after the wait.
QCoro::Task<> TagEditor::loadTags(KnownTagsLoader loader) {
  QPointer<TagEditor> self(this);
  std::vector<std::string> known;
  try {
    known = co_await loader();
  } catch (...) {
    // Suggestions are a help only: without them the editor works as before.
    platform::logLine("[marker editor] known tags not loaded: " + platform::describeError(std::current_exception()));
    co_return;
  }
  if (self) self->setKnownTags(std::move(known));
}

void TagEditor::setKnownTags(std::vector<std::string> known) {
  known_ = std::move(known);
  sortTagsCaseInsensitively(known_);
  rebuild();
}

void TagEditor::addTagText(const QString& text) {
  // When addTag refuses the text, the input keeps it and nothing is reported.
  if (!addTag(tags_, known_, text.toStdString())) return;
  input_->clear();
  // Clearing a filled input already rebuilds through textChanged, but a suggestion tapped with an
  // empty input changes no text, so the new chip needs this call.
  rebuild();
  if (onChanged_) onChanged_();
}

// The reference points to the string captured by the chip's callback, which survives the rebuild
// because the chip's deletion is deferred.
void TagEditor::removeTagText(const std::string& tag) {
  removeTag(tags_, tag);
  rebuild();
  if (onChanged_) onChanged_();
}

QString TagEditor::suggestionsHeader() const { return suggestionsHeader_->text(); }

void TagEditor::rebuild() {
  clearLayout(chips_->layout());
  for (const std::string& tag : tags_) {
    // The tag is captured by copy, as the vector's elements move or vanish when tags are edited.
    chips_->layout()->addWidget(new TagChip(QString::fromStdString(tag), [this, tag] { removeTagText(tag); }, chips_));
  }
  chips_->setVisible(!tags_.empty());
  help_->setVisible(tags_.empty() && helpText_.has_value());

  // Serves the header's choice alone: an input of blanks trims to empty and counts as nothing
  // typed.
  const std::string typed = std::string(lowerTagText(input_->text().trimmed().toStdString()));
  shownSuggestions_ = tagSuggestions(known_, tags_, input_->text().toStdString());
  clearLayout(suggestionChips_->layout());
  for (const std::string& tag : shownSuggestions_) {
    suggestionChips_->layout()->addWidget(new TagSuggestionChip(
        QString::fromStdString(tag), [this, tag] { addTagText(QString::fromStdString(tag)); }, suggestionChips_));
  }
  const bool any = !shownSuggestions_.empty();
  suggestionsHeader_->setText(common::viewMessage(this, typed.empty() ? "me_tags_recent" : "me_tags_suggestions"));
  suggestionsHeader_->setVisible(any);
  suggestionChips_->setVisible(any);
}

}  // namespace orvane::user_data
