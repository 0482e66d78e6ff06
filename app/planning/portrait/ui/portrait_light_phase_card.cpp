#include "planning/portrait/ui/portrait_light_phase_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "planning/portrait/core/portrait_light_phase.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* textLabel(const QString& text, const QColor& colour, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(size + 0.5));
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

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
  icon->setPixmap(platform::ui::materialIconPixmap(look.icon, colour, 14, devicePixelRatioF()));
  row->addWidget(icon);
  row->addSpacing(5);
  QLabel* label = textLabel(q(look.label), colour, theme.textSize(0.85), 600, this);
  label->setObjectName(QStringLiteral("phaseLabel"));
  row->addWidget(label);
  if (phase != LightCondition::night) {
    row->addSpacing(8);
    QLabel* position = textLabel(QString::fromStdString(portraitSunPositionText(sunAzimuth, sunAltitude)),
                                 theme.colors().dimText, theme.textSize(0.72), 400, this);
    position->setObjectName(QStringLiteral("sunPosition"));
    row->addWidget(position);
  }
  row->addStretch(1);
}

}  // namespace orvane::planning
