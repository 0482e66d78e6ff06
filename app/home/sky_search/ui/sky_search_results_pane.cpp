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
namespace {

QToolButton* chip(QWidget* parent, const char* objectName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(objectName));
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setCursor(Qt::PointingHandCursor);
  const auto& colours = platform::ui::Theme::of(parent).colors();
  // Checked: the chip's choice narrows the search.
  button->setStyleSheet(
      QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 13px; padding: 4px 12px;"
                     " color: %2; background: %3; }"
                     " QToolButton:checked { border-color: %4; color: %4; font-weight: bold; }")
          .arg(colours.border.name(), colours.text.name(), colours.surfaceAlt.name(), colours.accent.name()));
  return button;
}

}  // namespace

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
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(8);
  years_ = chip(this, "skySearchYearsChip");
  phase_ = chip(this, "skySearchPhaseChip");
  time_ = chip(this, "skySearchTimeChip");
  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("skySearchClearFilters"));
  clear_->setAutoRaise(true);
  clear_->setIcon(platform::ui::materialQIcon("close", platform::ui::Theme::of(this).colors().text, 18));
  row->addWidget(years_);
  row->addWidget(phase_);
  row->addWidget(time_);
  row->addStretch(1);
  row->addWidget(clear_);
  QObject::connect(years_, &QToolButton::clicked, this, [this] {
    refresh();
    platform::runDetached(service_.chooseSkySearchYears(this));
  });
  QObject::connect(phase_, &QToolButton::clicked, this, [this] {
    refresh();
    platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::moonPhase));
  });
  QObject::connect(time_, &QToolButton::clicked, this, [this] {
    refresh();
    platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::timeOfDay));
  });
  QObject::connect(clear_, &QToolButton::clicked, this, [this] { service_.clearAllFilters(); });
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

void SkySearchFilterBar::refresh() {
  const std::string results = service_.resultYearsLabel();
  years_->setText(QString::fromStdString(results.empty() ? service_.yearRangeLabel() : results));
  years_->setToolTip(skySearchText(this, "sky_year_range"));
  const int start = service_.resultStartYear().value_or(service_.defaultStartYear());
  const int end = service_.resultEndYear().value_or(service_.defaultEndYear());
  years_->setChecked(end > start);
  const bool moon = service_.target() == SkySearchTarget::moon;
  phase_->setVisible(moon);
  time_->setVisible(moon);
  phase_->setText(skySearchText(this, "text_moon_phase"));
  time_->setText(skySearchText(this, "text_time_of_day"));
  phase_->setChecked(service_.phaseFiltersActive());
  time_->setChecked(service_.timeFiltersActive());
  clear_->setToolTip(skySearchText(this, "action_clear"));
  clear_->setVisible(service_.anyFilterActive());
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
