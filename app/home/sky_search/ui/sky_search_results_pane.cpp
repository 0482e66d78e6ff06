#include "home/sky_search/ui/sky_search_results_pane.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "home/sky_search/ui/sky_search_result_row.h"
#include "home/sky_search/ui/sky_search_status_line.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {}  // namespace

std::vector<SkySearchColumnLabel> metricColumns(const QWidget* context, SkySearchTarget target) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const QFontMetricsF values(theme.font(13 / theme.baseFontSize(), 600));
  QFont titleFont = theme.font(10.5 / theme.baseFontSize(), 700);
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  const QFontMetricsF titles(titleFont);
  const auto column = [&](const char* key, const QString& sample) {
    const double width =
        std::max(values.horizontalAdvance(sample), titles.horizontalAdvance(columnLabel(context, key).toUpper()));
    return SkySearchColumnLabel{key, width + 2};
  };
  const QString angle = QStringLiteral("\u221290.0\u00B0");
  std::vector<SkySearchColumnLabel> columns{column("Alt", angle), column("Az", QStringLiteral("359.9\u00B0"))};
  if (target != SkySearchTarget::sun) {
    columns.push_back(column("Lit", QStringLiteral("100%")));
    columns.push_back(column("Sun", angle));
  }
  return columns;
}

SkySearchFilterBar::SkySearchFilterBar(SkySearchService& service, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("skySearchFilterBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  years_ = new SkySearchFilterChip(
      {}, {}, false, [this] { platform::runDetached(service_.chooseSkySearchYears(this)); }, this);
  years_->setObjectName(QStringLiteral("skySearchYearsChip"));
  phase_ = new SkySearchFilterChip(
      {}, {}, false,
      [this] { platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::moonPhase)); },
      this);
  phase_->setObjectName(QStringLiteral("skySearchPhaseChip"));
  time_ = new SkySearchFilterChip(
      {}, {}, false,
      [this] { platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::timeOfDay)); },
      this);
  time_->setObjectName(QStringLiteral("skySearchTimeChip"));
  clear_ = new SkySearchClearFiltersChip([this] { service_.clearAllFilters(); }, this);
  clear_->setObjectName(QStringLiteral("skySearchClearFilters"));
  row->addWidget(years_);
  row->addWidget(phase_);
  row->addWidget(time_);
  row->addWidget(clear_);
  row->addStretch(1);
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

bool SkySearchFilterBar::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) refresh();
  return handled;
}

void SkySearchFilterBar::refresh() {
  const std::string searched = service_.resultYearsLabel();
  years_->setText(QString::fromStdString(searched.empty() ? service_.yearRangeLabel() : searched));
  const int start = searched.empty() ? service_.defaultStartYear() : *service_.resultStartYear();
  const int end = searched.empty() ? service_.defaultEndYear() : *service_.resultEndYear();
  years_->setActive(end > start);
  years_->setToolTip(skySearchText(this, "sky_year_range"));
  const bool moon = service_.target() == SkySearchTarget::moon;
  phase_->setVisible(moon);
  time_->setVisible(moon);
  phase_->setText(skySearchText(this, "text_moon_phase"));
  phase_->setToolTip(phase_->text());
  time_->setText(skySearchText(this, "text_time_of_day"));
  time_->setToolTip(time_->text());
  phase_->setActive(service_.phaseFiltersActive());
  time_->setActive(service_.timeFiltersActive());
  clear_->setToolTip(skySearchText(this, "action_clear"));
  // Only a Moon search has the phase and time-of-day filters to clear.
  clear_->setVisible(moon && service_.anyFilterActive());
}

SkySearchResultsPane::SkySearchResultsPane(SkySearchService& service, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("skySearchResultsPane"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new SkySearchFilterBar(service, this);
  column->addWidget(bar_);
  column->addWidget(new SkySearchStatusLine(service, this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("skySearchResultList"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMinimumHeight(120);
  // The row under review tints itself; the list paints no selection of its own.
  list_->setStyleSheet(
      QStringLiteral("QListWidget::item:selected, QListWidget::item:hover { background: transparent; }"));
  column->addWidget(list_, 1);
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

void SkySearchResultsPane::refresh() {
  rows_ = service_.visibleSkySearchResults();
  list_->clear();
  const SkySearchTarget target = service_.target().value_or(SkySearchTarget::sky);
  const std::optional<std::vector<SunMoonDaySummary>>& summaries = service_.summaries();
  // Measured only when there are cards to show: the titles come from the catalogues above the pane.
  std::vector<SkySearchColumnLabel> columns;
  if (!rows_.empty() && target != SkySearchTarget::sky && summaries) columns = metricColumns(this, target);
  for (const int index : rows_) {
    const auto at = static_cast<std::size_t>(index);
    // The summaries stand beside the results, one each.
    std::optional<SunMoonDaySummary> details;
    if (summaries && at < summaries->size()) details = (*summaries)[at];
    const SkySearchResult& result = (*service_.results())[at];
    auto* row =
        new SkySearchResultRow({.target = target,
                                .result = result,
                                .details = details,
                                .columns = columns,
                                .highlighted = service_.reviewedIndex() == index,
                                .onTap = [this, result, index] { service_.reviewSkySearchResult(result, index); }},
                               nullptr, list_);
    auto* item = new QListWidgetItem(list_);
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
  }
  list_->setVisible(!rows_.empty());
}

}  // namespace orvane::home
