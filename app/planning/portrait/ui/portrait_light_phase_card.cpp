/*
 * Builds the whole row in the constructor and keeps no pointers to its labels, so a new phase or
 * Sun position needs a new card. The icon and the label share the one colour that
 * portraitPhaseLook gives for the phase.
 */
#include "planning/portrait/ui/portrait_light_phase_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "planning/portrait/core/portrait_light_phase.h"
#include "planning/portrait/ui/portrait_label.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
PortraitLightPhaseCard::PortraitLightPhaseCard(LightCondition phase, double sunAltitude, double sunAzimuth,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("portraitPhase"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const PortraitPhaseLook look = portraitPhaseLook(phase);
  const QColor colour = QColor::fromRgb(look.colour);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("phaseIcon"));
  // The pixel ratio is read once here; nothing redraws the icon if the widget later moves to a
  // screen with another ratio.
  icon->setPixmap(platform::ui::materialIconPixmap(look.icon, colour, 14, devicePixelRatioF()));
  row->addWidget(icon);
  row->addSpacing(5);
  QLabel* label = portraitLabel(portraitText(look.label), colour, theme.textSize(0.85), 600, this);
  label->setObjectName(QStringLiteral("phaseLabel"));
  row->addWidget(label);
  // At night neither the gap nor the label is made, so a search for "sunPosition" finds nothing
  // then.
  if (phase != LightCondition::night) {
    row->addSpacing(8);
    // The text function takes the azimuth first, the reverse of this constructor's order. Both are
    // doubles, so a swap would still compile.
    QLabel* position = portraitLabel(QString::fromStdString(portraitSunPositionText(sunAzimuth, sunAltitude)),
                                 theme.colors().dimText, theme.textSize(0.72), 400, this);
    position->setObjectName(QStringLiteral("sunPosition"));
    row->addWidget(position);
  }
  row->addStretch(1);
}

}  // namespace orvane::planning
