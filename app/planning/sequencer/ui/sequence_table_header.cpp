/*
 * Lays out the caption row of a sequence table and works out how tall one step row is. Neither
 * function keeps state: each reads what it needs through the widget it is given, which must
 * therefore already be where its theme, and for the captions its messages, can be found.
 */
#include "planning/sequencer/ui/sequence_table_header.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kHeaderTextScale = 0.72;
constexpr double kRowTextScale = 0.85;
constexpr double kRowLineFactor = 1.7;
constexpr int kHeaderBottomPadding = 4;

}  // namespace

QWidget* buildSequenceTableHeader(QWidget* parent) {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(parent));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(parent));
  const QColor dim = Theme::of(parent).colors().dimText;
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("sequenceTableHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, kHeaderBottomPadding);
  row->setSpacing(0);
  // With no spacing and no side margins, the parts act as stretch factors over the full width: 4,
  // 3 and 3 split 300 px into 120, 90 and 90. Rows beneath line up only if they use the same
  // split.
  const auto column = [&](const std::string& text, const char* name, int parts, Qt::Alignment alignment) {
    QLabel* label = common::themedLabel(QString::fromStdString(text), header, kHeaderTextScale, 400, dim, false);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    row->addWidget(label, parts);
  };
  column(viviz.textTime(), "sequenceHeaderTime", 4, Qt::AlignLeft);
  column(cards.textAzimuth(), "sequenceHeaderAzimuth", 3, Qt::AlignRight);
  column(cards.textAltitude(), "sequenceHeaderAltitude", 3, Qt::AlignRight);
  return header;
}

double sequenceRowHeight(const QWidget* context) {
  // One line of digits: the font's line height, whatever the glyphs' ink.
  const QFontMetricsF metrics(Theme::of(context).font(kRowTextScale));
  // A font with a line height of 20 px gives a row of 34 px.
  return metrics.height() * kRowLineFactor;
}

}  // namespace orvane::planning
