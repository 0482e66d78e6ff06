/*
 * Turns a rewrite's flags into a row of small tinted labels, made once by the constructor and not
 * updated later.
 */
#include "translation/ui/translation_status_chips.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/theme.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {
namespace {

QLabel* chip(const std::string& text, QColor color, QWidget* parent) {
  QLabel* label = common::themedLabel(qText(text), parent, 0.8, 600, color, false);
  QColor tint = color;
  // The background is the text colour at 16 percent opacity. HexArgb carries that alpha into the
  // style sheet; a plain colour name would drop it.
  tint.setAlphaF(0.16);
  label->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:6px;padding:2px 8px;}")
                           .arg(tint.name(QColor::HexArgb)));
  label->setObjectName(QStringLiteral("statusChip"));
  return label;
}

}  // namespace

TranslationStatusChips::TranslationStatusChips(const common::MessageOverrideEntry& entry, QWidget* parent)
    : QWidget(parent) {
  const CardsTexts texts(parent);
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Acceptance hides the other states: accepted and submitted together give one label, submitted
  // alone gives two.
  if (entry.accepted) {
    row->addWidget(chip(texts->translationEditorAccepted(), colors.statusGood, this));
  } else {
    row->addWidget(chip(texts->translationEditorChanged(), colors.accent, this));
    if (entry.submitted) row->addWidget(chip(texts->translationEditorSent(), colors.statusCaution, this));
  }
  // Takes the spare width, so the labels stay together at the row's start.
  row->addStretch(1);
}

}  // namespace orvane::translation
