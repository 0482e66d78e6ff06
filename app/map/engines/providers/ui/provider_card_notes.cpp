/*
 * Small passive widgets placed in and between provider cards: a warning with an icon, a dim note
 * and a divider line. Each takes its colours from the Theme once, in its constructor, and none
 * reads the store or decides when it is shown; the card does that.
 */
#include "map/engines/providers/ui/provider_card_notes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// The parent serves as owner and as the source of the theme font, so it must not be null. Word
// wrap lets long translations grow downwards instead of widening the card.
QLabel* noteLabel(const QString& text, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(0.85));
  label->setStyleSheet(QStringLiteral("color:%1").arg(color.name(QColor::HexArgb)));
  return label;
}

}  // namespace

SeedLookAlikeWarning::SeedLookAlikeWarning(QWidget* parent) : QWidget(parent) {
  setObjectName("seedWarning");
  const QColor caution = Theme::of(this).colors().statusCaution;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 0);
  row->setSpacing(6);
  auto* icon = new QLabel(this);
  const int size = static_cast<int>(Theme::of(this).textSize(1.0));
  // The device pixel ratio is passed along so that the icon is made for the screen's real
  // resolution.
  icon->setPixmap(platform::ui::materialIconPixmap("warning_amber", caution, size, devicePixelRatioF()));
  row->addWidget(icon, 0, Qt::AlignTop);
  QLabel* text = noteLabel(common::viewMessage(this, "cred_key_looks_like_seed"), caution, this);
  text->setObjectName("seedWarningText");
  row->addWidget(text, 1);
}

ProviderCardNote::ProviderCardNote(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("providerCardNote");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  label_ = noteLabel(text, Theme::of(this).colors().dimText, this);
  column->addWidget(label_);
}

void ProviderCardNote::setText(const QString& text) { label_->setText(text); }
QString ProviderCardNote::text() const { return label_->text(); }

ProviderCardSeparator::ProviderCardSeparator(QWidget* parent) : QWidget(parent) {
  setObjectName("cardDivider");
  auto* column = new QVBoxLayout(this);
  // The margin lies below the line only, so the 14 units of room belong to the card that follows.
  column->setContentsMargins(0, 0, 0, 14);
  column->setSpacing(0);
  auto* line = new QWidget(this);
  line->setObjectName("cardDividerLine");
  line->setFixedHeight(1);  // 0.6 units, drawn as one device pixel
  line->setStyleSheet(QStringLiteral("background:%1").arg(Theme::of(this).colors().border.name(QColor::HexArgb)));
  column->addWidget(line);
}

}  // namespace orvane::map
