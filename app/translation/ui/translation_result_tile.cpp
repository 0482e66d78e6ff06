/*
 * Draws one search result as a tappable card with the text, its rewrite state and, when expanded,
 * the areas that use it. The constructor reads the texts and the override store once and fixes the
 * content and the frame; nothing here listens for changes, so the search view builds new tiles
 * after a rewrite or a chevron tap. Taps go out through the two callbacks, which the owner
 * supplies.
 */
#include "translation/ui/translation_result_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_override_store.h"
#include "common/widgets/cards/card_elements.h"
#include "platform/ui/theme.h"
#include "translation/core/translation_areas.h"
#include "translation/translation_shown_text.h"
#include "translation/ui/translation_status_chips.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

using platform::ui::Theme;

namespace {

constexpr double kCornerRadius = 12;

}  // namespace

TranslationResultTile::TranslationResultTile(const TranslationCatalogEntry& entry, std::string locale, bool expanded,
                                             std::function<void()> onTap, std::function<void()> onToggleExpanded,
                                             QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("translationResult"));
  setCursor(Qt::PointingHandCursor);
  const CardsTexts texts(parent);
  const auto& colors = Theme::of(parent).colors();
  const auto& store = common::MessageOverrideStore::instance();
  // The two lookups serve different ends: this entry decides the status chips, the pending one
  // below decides the accent frame.
  const auto anyEntry = store.overrideEntryFor(entry.messageNamespace, locale, entry.key);
  highlighted_ = store.pendingOverrideEntryFor(entry.messageNamespace, locale, entry.key).has_value();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 6, 10);
  row->setSpacing(4);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  if (anyEntry) column->addWidget(new TranslationStatusChips(*anyEntry, this));
  const std::optional<std::string> shown = shownMessageText(entry, locale);
  // Other locales get two lines, the English text and then the shown text, or a caution-coloured
  // notice when there is none. English gets one line, which falls back to the catalogue's own
  // text.
  if (locale != "en") {
    column->addWidget(common::themedLabel(qText(entry.englishText), this, 0.85, 400, colors.dimText));
    column->addWidget(shown ? common::themedLabel(qText(*shown), this)
                            : common::themedLabel(qText(texts->translationEditorNotTranslated()), this, 1.0, 400,
                                               colors.statusCaution));
  } else {
    column->addWidget(common::themedLabel(qText(shown.value_or(entry.englishText)), this));
  }
  if (expanded) {
    std::string labels;
    for (const std::string& area : entry.areas) {
      // The separator goes in before the second and later labels: areas labelled Decks and Study
      // give "Decks · Study".
      if (!labels.empty()) labels += " \u00B7 ";
      labels += texts.messages().message(translationAreaLabelKey(area));
    }
    QLabel* usedIn = common::themedLabel(qText(texts->translationEditorUsedIn(labels)), this, 0.85, 500, colors.dimText);
    usedIn->setObjectName(QStringLiteral("usedIn"));
    column->addWidget(usedIn);
  }
  row->addLayout(column, 1);
  auto* chevron = new common::CompactIconButton(expanded ? "expand_more" : "chevron_left", std::move(onToggleExpanded),
                                                qText(texts->translationEditorWhereUsed()), this);
  chevron->setObjectName(QStringLiteral("whereUsed"));
  row->addWidget(chevron, 0, Qt::AlignTop);
}

void TranslationResultTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setBrush(colors.surface);
  painter.setPen(QPen(highlighted_ ? colors.accent : colors.border, highlighted_ ? 1.5 : 1.0));
  // A pen is centred on its path, so half of the 1.5 px accent line, 0.75 px, falls outside it.
  // The inset of 0.75 keeps the whole frame within the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kCornerRadius, kCornerRadius);
}

void TranslationResultTile::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the tile and released elsewhere does not count as a tap, and an empty
  // callback is skipped.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::translation
