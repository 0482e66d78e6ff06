/*
 * Builds a filter button as a checkable QPushButton whose own text stays empty, with an optional
 * icon and a caption laid over it as labels. Colours are fixed at construction from the current
 * palette and the selected flag, so a changed choice or theme needs a new pill.
 */
#include "community/feedback/ui/choice_pill.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {

ChoicePill::ChoicePill(QString label, bool selected, std::function<void()> onTap,
                       std::optional<std::pair<QString, QColor>> icon, QWidget* parent)
    : QPushButton(parent) {
  const auto& palette = common::currentPalette();
  const QColor accent = common::toQColor(palette.accent);
  const QColor text = selected ? accent : common::toQColor(palette.text);
  const QColor background = selected ? common::toQColor(palette.accentSoft) : common::toQColor(palette.surfaceAlt);
  const QColor border = selected ? accent : common::toQColor(palette.border);
  setCheckable(true);
  setChecked(selected);
  setMinimumHeight(kMinimumHeight);
  // The button has no text of its own, so the accessible name is what assistive technology reads.
  setAccessibleName(label);
  // Radius 22 is half the minimum height of 44, which gives fully round ends at that height.
  setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 22px; }")
                    .arg(background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  // The icon needs the icon font and its own colour, so the content is two
  // labels over the button rather than the button's own text.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(6);
  if (icon) {
    auto* glyph = new QLabel(platform::ui::materialIcon(icon->first.toStdString()));
    glyph->setFont(platform::ui::materialIconFont(18));
    glyph->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(icon->second.name()));
    // The label lets the mouse through, so a press on it reaches the button below.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
  }
  auto* caption = new QLabel(label);
  caption->setObjectName("choicePillLabel");
  QFont font = caption->font();
  font.setWeight(QFont::DemiBold);
  caption->setFont(font);
  caption->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(text.name()));
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(caption);
  // QPushButton sizes itself from its own text, which is empty here; the row's hint keeps the
  // labels from being cut.
  setMinimumWidth(row->sizeHint().width());
  connect(this, &QPushButton::clicked, this, [this, selected, onTap = std::move(onTap)] {
    setChecked(selected);  // the owner rebuilds with the new choice
    if (onTap) onTap();
  });
}

}  // namespace orvane::community
