/*
 * Builds the three widgets from which the tag editor is put together: a removable chip, an entry
 * field and a tappable suggestion. They hold no tag list; they show a text and report actions
 * through the callbacks given to their constructors, empty callbacks being skipped. The chips
 * paint their own outline behind child labels, and the owner decides what an action changes.
 */
#include "user_data/marker_editor/ui/tag_controls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr double kChipRadius = 14;
// Opacities of the accent colour, from 0 to 1, for the chip's fill and its border.
constexpr double kTagFill = 0.14;
constexpr double kTagBorder = 0.5;

QLabel* chipText(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = Theme::of(parent).font();
  font.setPixelSize(13);
  label->setFont(font);
  // The transparent background lets the outline and fill painted by the chip show behind the text.
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
  return label;
}

}  // namespace

TagChip::TagChip(const QString& tag, std::function<void()> onRemove, QWidget* parent) : QWidget(parent) {
  setObjectName("tagChip");
  const auto& colors = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(11, 4, 5, 4);
  row->setSpacing(2);
  text_ = chipText(tag, colors.text, this);
  row->addWidget(text_);
  remove_ = new QToolButton(this);
  remove_->setObjectName("removeTag");
  remove_->setIcon(platform::ui::materialQIcon("close", colors.dimText, 14));
  remove_->setIconSize(QSize(14, 14));
  remove_->setAutoRaise(true);
  remove_->setCursor(Qt::PointingHandCursor);
  // The callback may take this chip out of its owner while the button is still handling the click,
  // so an owner must defer the deletion, as TagEditor does with deleteLater.
  connect(remove_, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
  });
  row->addWidget(remove_);
}

// The label is the chip's sole store of its tag, so a change to the shown text would change the
// tag too.
QString TagChip::tag() const { return text_->text(); }

void TagChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = Theme::of(this).colors().accent;
  painter.setPen(QPen(platform::ui::withAlpha(accent, kTagBorder), 1));
  painter.setBrush(platform::ui::withAlpha(accent, kTagFill));
  // A pen one pixel wide is centred on its path; moving the path in by half a pixel keeps the
  // whole line inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
}

TagEntryField::TagEntryField(std::function<void()> onChanged, std::function<void()> onAdd, QWidget* parent)
    : QLineEdit(parent) {
  setObjectName("tagInput");
  const auto& colors = Theme::of(parent).colors();
  setPlaceholderText(common::viewMessage(parent, "me_tags_add_hint"));
  setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-radius: 12px; padding: 8px 6px; }")
                    .arg(colors.surfaceAlt.name()));
  addAction(platform::ui::materialQIcon("add", colors.dimText, 18), QLineEdit::LeadingPosition);
  // Trailing actions stand from the edge inwards: the check mark at the end, the clear control before it.
  add_ = addAction(platform::ui::materialQIcon("check", colors.accent, 20), QLineEdit::TrailingPosition);
  add_->setObjectName("tagAdd");
  add_->setToolTip(common::viewMessage(parent, "action_add"));
  connect(add_, &QAction::triggered, this, [onAdd] {
    if (onAdd) onAdd();
  });
  // textEdited reports the user's typing but not a change made by code, so the clear control gets
  // its own call to onChanged.
  common::withClearButtonWhileText(this, [onChanged](const QString&) {
    if (onChanged) onChanged();
  });
  const auto follow = [this] { add_->setVisible(!text().trimmed().isEmpty()); };
  // textChanged does not fire for the text the field starts with, so the check mark's first state
  // is set by hand. A text of blanks alone keeps it hidden.
  follow();
  connect(this, &QLineEdit::textChanged, this, follow);
  connect(this, &QLineEdit::textEdited, this, [onChanged] {
    if (onChanged) onChanged();
  });
  // Return calls onAdd even while the check mark is hidden, so the callback has to cope with an
  // empty or blank text.
  connect(this, &QLineEdit::returnPressed, this, [onAdd] {
    if (onAdd) onAdd();
  });
}

TagSuggestionChip::TagSuggestionChip(const QString& tag, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName("tagSuggestion");
  setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 5, 11, 5);
  row->setSpacing(3);
  auto* plus = new QLabel(this);
  plus->setPixmap(platform::ui::materialQIcon("add", colors.dimText, 14).pixmap(14, 14));
  row->addWidget(plus);
  text_ = chipText(tag, colors.dimText, this);
  row->addWidget(text_);
  // The icon and the text let the mouse through, so a press anywhere lands on the chip itself and
  // its release can be tested against the chip's own rect.
  for (QWidget* child : {static_cast<QWidget*>(plus), static_cast<QWidget*>(text_)}) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

QString TagSuggestionChip::tag() const { return text_->text(); }

void TagSuggestionChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Theme::of(this).colors().border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
}

void TagSuggestionChip::mouseReleaseEvent(QMouseEvent* event) {
  // The callback comes last because it may schedule this chip for deletion: in TagEditor a tap
  // adds the tag and rebuilds the suggestions.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::user_data
