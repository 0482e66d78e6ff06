#pragma once

#include <QWidget>
#include <vector>

#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "home/sky_search/ui/sky_search_result_row.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QListWidget;
class QToolButton;

namespace orvane::home {

// The value columns of the result cards with their widths: Alt and Az for
// the Sun; Alt, Az, Lit and Sun otherwise, each as wide as its widest value
// ("359.9°" for Az, "100%" for Lit, "−90.0°" for the others) or its title,
// plus 2 px.
std::vector<SkySearchColumnLabel> metricColumns(const QWidget* context, SkySearchTarget target);

// The sky search pane's filter bar: the years chip, which offers the year
// dialog; for a Moon search, 8 px apart, the moon-phase and the time-of-day
// chips, which open their dialogs, and while either narrows the search the
// clear chip. A chip is active while its choice narrows the search.
class SkySearchFilterBar : public QWidget {
 public:
  explicit SkySearchFilterBar(SkySearchService& service, QWidget* parent = nullptr);
  SkySearchFilterChip* yearsChip() const { return years_; }
  SkySearchFilterChip* phaseChip() const { return phase_; }
  SkySearchFilterChip* timeChip() const { return time_; }
  SkySearchClearFiltersChip* clearButton() const { return clear_; }
  void refresh();

 protected:
  // The chips' texts come from the catalogues above the bar: read again once it is placed.
  bool event(QEvent* event) override;

 private:
  SkySearchService& service_;
  SkySearchFilterChip* years_ = nullptr;
  SkySearchFilterChip* phase_ = nullptr;
  SkySearchFilterChip* time_ = nullptr;
  SkySearchClearFiltersChip* clear_ = nullptr;
  platform::ListenerHandle listening_;
};

// The sky search results: the filter bar, the status line and the visible
// results, one SkySearchResultRow each (the one under review tinted);
// choosing a row reviews it (the planning time moves there).
class SkySearchResultsPane : public QWidget {
 public:
  explicit SkySearchResultsPane(SkySearchService& service, QWidget* parent = nullptr);
  SkySearchFilterBar* filterBar() const { return bar_; }
  QListWidget* list() const { return list_; }
  // Indices into the service's results, one per row.
  const std::vector<int>& rowResults() const { return rows_; }

 private:
  void refresh();

  SkySearchService& service_;
  SkySearchFilterBar* bar_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<int> rows_;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::home
