/*
 * Lays out the facts of one star in a single pass of the constructor: an optional title row, the
 * magnitude and B–V cells, and a position cell kept for callers. The star, its colour and the
 * looked-up texts are read during that pass and the class has no setter, so other data means a new
 * widget. Two free helpers turn a B–V index into a colour and a number into fixed-decimal text.
 */
#include "planning/deep_sky/ui/embedded_star_details.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/sky/sky_appearance.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/star_names.h"
#include "planning/deep_sky/ui/constellation_header.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/deep_sky/ui/themed_icon.h"

namespace orvane::planning {

QColor starColour(double bv) { return QColor::fromRgba(common::starColorFromBV(bv).value); }

// Non-finite values are answered before the rounding helper is reached, so that helper gets finite
// numbers only.
QString fixedDecimalText(double value, int decimals) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
  return QString::fromStdString(base::fixedTextTiesAway(value, decimals));
}

EmbeddedStarDetails::EmbeddedStarDetails(EmbeddedStar star, bool showTitle, QWidget* parent)
    : QWidget(parent), star_(std::move(star)) {
  setObjectName("embeddedStarDetails");
  const QColor colour = starColour(star_.bv);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (showTitle) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The callback ignores the theme colours it is given, so the icon keeps the star's colour when
    // the theme changes.
    row->addWidget(new ThemedIcon("star", 22, [colour](const platform::ui::ThemeColors&) { return colour; }, this), 0,
                   Qt::AlignVCenter);
    auto* title = new common::ThemedText(QString::fromStdString(starDisplayName(skyNameLocaleOf(this), star_.name)),
                                         {.sizeFactor = 1.15, .weight = 700, .maxLines = 2}, this);
    title->setObjectName("starTitle");
    row->addWidget(title, 1);
    column->addLayout(row);
    column->addSpacing(10);
  }

  auto* facts = new QHBoxLayout;
  facts->setSpacing(0);
  facts->addWidget(new ConstellationFactCell(common::viewMessage(this, "text_magnitude"),
                                             fixedDecimalText(star_.magnitude, 1), {}, this),
                   1);
  facts->addWidget(new ConstellationFactCell(QStringLiteral("B–V"), fixedDecimalText(star_.bv, 2), {}, this,
                                             [colour](const platform::ui::ThemeColors&) { return colour; }),
                   1);
  column->addLayout(facts);
  column->addSpacing(8);

  auto* position = new QHBoxLayout;
  position->setSpacing(0);
  // Right ascension is stored in hours while the cell takes degrees: 24 h make 360°, so 6.75 h
  // becomes 101.25°.
  positionCell_ = buildAltAzCell(star_.raHours * 15, star_.decDeg, this);
  position->addWidget(positionCell_, 1);
  // The stretch has the same factor as the cell, so the position takes about half the row and
  // lines up with the magnitude cell above.
  position->addStretch(1);
  column->addLayout(position);
}

}  // namespace orvane::planning
