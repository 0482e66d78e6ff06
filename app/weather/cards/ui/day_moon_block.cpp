#include "weather/cards/ui/day_moon_block.h"

#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/sky/sky_cards.h"
#include "common/sky/sky_symbols.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

namespace {

common::SkySymbol faceOf(const common::SkyBodyPositions& positions) {
  common::SkySymbol face = common::moonSymbol(positions, false);
  face.size = DayMoonBlock::kMoonSize;
  // The face shows the phase; whether the Moon is up is the cards' business.
  face.opacity = 1;
  return face;
}

}  // namespace

DayMoonBlock::DayMoonBlock(QWidget* parent)
    : SkyStateView(parent),
      moon_(new common::SkySymbolView(faceOf(common::PlanningContext::instance().skyBodyPositions()))),
      phase_(new QLabel),
      illumination_(new QLabel) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addStretch(1);
  column->addWidget(moon_, 0, Qt::AlignHCenter);
  column->addWidget(phase_, 0, Qt::AlignHCenter);
  column->addWidget(illumination_, 0, Qt::AlignHCenter);
  moon_->setFixedSize(moon_->sizeHint());
  moon_->hide();
  const auto style = [this] {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    phase_->setFont(theme.font(0.85, 600));
    illumination_->setFont(theme.font(0.85));
    QPalette dim = illumination_->palette();
    dim.setColor(QPalette::WindowText, theme.colors().dimText);
    illumination_->setPalette(dim);
  };
  style();
  platform::ui::Theme::repaintOnChange(this, style);
}

void DayMoonBlock::positionsChanged() {
  const common::SkyBodyPositions& now = positions();
  // The illumination is known from the first computation on.
  const bool known = showsPlace() && !std::isnan(now.moonIllumination());
  moon_->setVisible(known);
  if (!known) {
    phase_->clear();
    illumination_->clear();
    return;
  }
  moon_->setSymbol(faceOf(now));
  phase_->setText(QString::fromStdString(common::moonPhaseLabel(this, now)));
  illumination_->setText(QString::fromStdString(common::formatIlluminationPercent(now.moonIllumination())));
}

}  // namespace orvane::weather
