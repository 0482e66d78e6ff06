#include "weather/cards/ui/day_overview_card.h"

#include <QHBoxLayout>

#include "weather/cards/ui/day_moon_block.h"
#include "weather/cards/ui/day_summary_block.h"

namespace orvane::weather {

DayOverviewCard::DayOverviewCard(QWidget* parent)
    : QWidget(parent), summary_(new DaySummaryBlock), moon_(new DayMoonBlock) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(summary_, 1, Qt::AlignBottom);
  row->addWidget(moon_, 0, Qt::AlignBottom | Qt::AlignRight);
}

}  // namespace orvane::weather
