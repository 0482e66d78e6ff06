/*
 * Turns a measured distance into widgets: a tile with the value, its tolerance and range, dimmed
 * notes, and a wrapping row of action chips. One formatter serves the distances in the tile, and
 * the quality, when given, colours both the value and the note's icon. The contents are put
 * together in the constructors, so a new measurement takes new widgets.
 */
#include "planning/measure/ui/measure_result_tile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/widgets/controls/wrap_layout.h"
#include "map/pins/measure_result_actions.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {
namespace {

// Used directly for the value and handed to toleranceText and rangeText as their formatter, so the
// three figures follow one format.
std::string distanceText(double metres) { return common::formatDistanceMetres(metres); }

QLabel* dimNote(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  const auto& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font(0.85));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(palette);
  return label;
}

}  // namespace

QColor measureQualityColour(const platform::ui::ThemeColors& colours, MeasureQuality quality) {
  switch (measureQualityColourRole(quality)) {
    case MeasureQualityColourRole::accent: return colours.accent;
    case MeasureQualityColourRole::statusCaution: return colours.statusCaution;
    case MeasureQualityColourRole::statusBad: return colours.statusBad;
  }
  // Reached only by a role outside the cases above. Leaving out a default label lets the compiler
  // warn when a role is added without a colour.
  return colours.accent;
}

MeasureResultTile::MeasureResultTile(QString title, MeasuredValue value, std::optional<MeasureQuality> quality,
                                     std::optional<QString> note, QWidget* parent)
    : QWidget(parent) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  common::ResultTileParams params{
      .title = std::move(title),
      .value = QString::fromStdString(distanceText(value.value)),
      .valueColour = quality ? measureQualityColour(colours, *quality) : colours.accent,
  };
  // The tolerance stands right of the value, the range under it.
  if (const auto tolerance = value.toleranceText(distanceText)) params.unit = QString::fromStdString(*tolerance);
  // Tolerance and range are each optional; a missing one leaves its field in the parameters at the
  // default.
  if (const auto range = value.rangeText(distanceText)) params.detail = QString::fromStdString(*range);
  tile_ = new common::ResultTile(std::move(params), this);
  column->addWidget(tile_);
  // Without a note the tile is the column's only item, and noteIconColour_ and note_ are not
  // assigned.
  if (!note) return;
  // With no quality the two colours differ: the value is shown in the accent, the icon in the
  // caution colour.
  noteIconColour_ = quality ? measureQualityColour(colours, *quality) : colours.statusCaution;
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  auto* icon = new QLabel(QStringLiteral("ⓘ"), this);
  icon->setObjectName("measureNoteIcon");
  icon->setFont(platform::ui::Theme::of(this).font(1.0));
  QPalette palette = icon->palette();
  palette.setColor(QPalette::WindowText, noteIconColour_);
  icon->setPalette(palette);
  row->addWidget(icon, 0, Qt::AlignTop);
  note_ = dimNote(*note, this);
  note_->setObjectName("measureNote");
  // The stretch gives the note the width left beside the icon, so long text wraps there while the
  // icon stays level with the first line.
  row->addWidget(note_, 1);
  column->addLayout(row);
}

MeasureResultNote::MeasureResultNote(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setObjectName("measureResultNote");
  setWordWrap(true);
  const auto& theme = platform::ui::Theme::of(this);
  setFont(theme.font(0.85));
  // `this->` is needed because the local variable hides the member function of the same name.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  setPalette(palette);
  // The gap above is part of the label, since the photo pages stack their result rows with a
  // spacing of 0.
  setContentsMargins(0, 8, 0, 0);
}

MeasureResultActions::MeasureResultActions(double metres, QWidget* parent) : QWidget(parent) {
  const auto actions = map::measureResultActions(this, metres);
  count_ = static_cast<int>(actions.size());
  if (actions.empty()) {
    // With no actions the widget shrinks to nothing and gets no layout, so the 10 px top margin
    // does not leave a gap.
    setFixedSize(0, 0);
    return;
  }
  const auto& theme = platform::ui::Theme::of(this);
  auto* row = new common::WrapLayout(this, 8, 8);
  row->setContentsMargins(0, 10, 0, 0);
  for (const auto& action : actions) {
    // The icon (body size + 2) beside the label, both in the accent colour.
    auto* chip = new QPushButton(this);
    chip->setObjectName("measureResultActionChip");
    chip->setAccessibleName(action.label);
    chip->setCursor(Qt::PointingHandCursor);
    QColor tint = theme.colors().accent;
    tint.setAlphaF(0.16);
    // HexArgb writes the alpha into the colour string; the plain name() would drop it and give a
    // solid accent background.
    chip->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:10px;}")
                            .arg(tint.name(QColor::HexArgb)));
    auto* inside = new QHBoxLayout(chip);
    inside->setContentsMargins(12, 6, 12, 6);
    inside->setSpacing(6);
    const QString colour = QStringLiteral("color:%1;background:transparent;").arg(theme.colors().accent.name());
    // If the icon font cannot be loaded or has no glyph under this name, the chip shows its label
    // alone.
    if (platform::ui::loadMaterialIconFont() && platform::ui::materialIconCodepoint(action.icon)) {
      auto* icon = new QLabel(platform::ui::materialIcon(action.icon), chip);
      icon->setObjectName("measureResultActionIcon");
      icon->setFont(platform::ui::materialIconFont(theme.textSize() + 2));
      icon->setStyleSheet(colour);
      // The icon and label lie over the button, so they have to let mouse events through for the
      // chip to receive the click.
      icon->setAttribute(Qt::WA_TransparentForMouseEvents);
      inside->addWidget(icon);
    }
    auto* label = new QLabel(action.label, chip);
    label->setObjectName("measureResultActionLabel");
    label->setFont(theme.font(0.85, 700));
    label->setStyleSheet(colour);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(label);
    // A QPushButton sizes itself from its own text and icon, both empty here, and ignores a layout
    // placed inside it. The layout's hint is therefore set as the minimum: a label of 80 × 16
    // without an icon needs 104 × 28.
    chip->setMinimumSize(inside->sizeHint());
    // Copies the callback into the connection, because `action` refers into a local list that is
    // gone once the constructor returns.
    connect(chip, &QPushButton::clicked, this, [run = action.run] { run(); });
    row->addWidget(chip);
  }
}

}  // namespace orvane::planning
