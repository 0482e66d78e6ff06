#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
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

// Saves the results (indices into the service's results, in result order)
// as plans over `context`; answers the indices saved.
using SkySearchPlanSaver =
    std::function<QCoro::Task<std::vector<int>>(const QWidget* context, std::vector<int> resultIndices)>;

// The sky search results, following the service: nothing without a target;
// else the header (the filter bar and the select-results button, or the
// selection toolbar), the column titles over the cards while the results
// carry their Sun and Moon, the status line and the visible results, one
// SkySearchResultRow each, with a progress row while years remain. A tap
// reviews a result (the planning time moves there); a long press starts the
// selection mode, in which taps and check boxes choose results that are
// saved as plans together. A new search leaves the selection mode.
class SkySearchResultsPane : public QWidget {
 public:
  static constexpr int kLongPressMs = 500;

  // Without `saver` the selection is saved through the save-shot sheet.
  explicit SkySearchResultsPane(SkySearchService& service, QWidget* parent = nullptr, SkySearchPlanSaver saver = {});
  SkySearchFilterBar* filterBar() const { return bar_; }
  QListWidget* list() const { return list_; }
  // Indices into the service's results, one per result row.
  const std::vector<int>& rowResults() const { return rows_; }
  // The result row of a visible result; null when not shown.
  SkySearchResultRow* rowOf(int resultIndex) const;
  bool progressRowShown() const { return progressRow_; }
  // The scroll offset that puts a row `rowTop` px down the list, `rowHeight`
  // high, half a row below the top (centred in a list under two rows high),
  // held within the list's scroll range 0..maxOffset.
  static int scrollOffsetForRow(int rowTop, int rowHeight, int viewport, int maxOffset);
  SkySearchColumnHeader* columnHeader() const { return columnHeader_; }

  bool selectionMode() const { return selectionMode_; }
  // The chosen results, in the order they were chosen.
  const std::vector<int>& selection() const { return selection_; }
  bool busy() const { return busy_; }
  QToolButton* selectButton() const { return selectButton_; }
  QToolButton* selectAllButton() const { return selectAllButton_; }
  QToolButton* saveButton() const { return saveButton_; }
  QToolButton* leaveButton() const { return leaveButton_; }

  // The row actions, as taps, long presses and check boxes run them.
  void tap(int resultIndex);
  void longPress(int resultIndex);
  void toggle(int resultIndex);
  void enterSelectionMode();
  void selectAllOrClear();
  void leaveSelectionMode();
  QCoro::Task<> saveSelection();

  // The heights the pane lays its rows and header out with, from one line
  // of each text: a compact row, a card, the header block (with the column
  // titles when shown), and the header with one row, which a lower host
  // shows the top of.
  double compactRowHeight() const;
  double metricRowHeight() const;
  double estimatedHeaderHeight(bool showMetrics) const;
  double neededHeight() const;
  // The column inside the pane: as high as the pane, or as needed when the pane is lower.
  QWidget* body() const { return body_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  // Refreshes after the running event: a row may be what called.
  void refreshLater();
  void refreshHeader();
  void layOutBody();
  bool selected(int resultIndex) const;
  // After a finished run delivers a new list: scrolls so that the next
  // upcoming result's row starts half a row below the list's top.
  void scheduleJumpOnNewResults();
  void jumpToUpcoming();
  // Brings the current result's row into view once the current result or
  // the list's height changed.
  void scrollToCurrentResult();

  SkySearchService& service_;
  SkySearchPlanSaver saver_;
  QWidget* body_ = nullptr;
  bool showMetrics_ = false;
  QWidget* header_ = nullptr;
  SkySearchFilterBar* bar_ = nullptr;
  QWidget* toolbar_ = nullptr;
  QToolButton* selectButton_ = nullptr;
  QToolButton* selectAllButton_ = nullptr;
  QToolButton* saveButton_ = nullptr;
  QToolButton* leaveButton_ = nullptr;
  QWidget* columnHolder_ = nullptr;
  SkySearchColumnHeader* columnHeader_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<int> rows_;
  bool progressRow_ = false;
  std::vector<int> selection_;
  bool selectionMode_ = false;
  bool busy_ = false;
  int seenGeneration_ = -1;
  // The list (its run and length) the jump was made for, and whether one waits.
  std::optional<std::pair<int, std::size_t>> jumpedResults_;
  bool jumpPending_ = false;
  std::optional<std::pair<int, int>> lastScrolled_;  // the current index and the viewport's height
  // The row a press started on, and the timer that makes it a long press.
  QTimer* longPressTimer_ = nullptr;
  int pressedResult_ = -1;
  bool longPressed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerHandle listening_;
};

}  // namespace orvane::home
