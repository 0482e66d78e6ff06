#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "weather/tides/tide_search_page_state.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
class LoadingSpinner;
}

namespace orvane::weather {

class TideHitList;
class TideSearchForm;

// The tide search: finds when a tide condition meets a sky moment near the
// planning place. As the front-page card (`panel` false) it shows a header,
// the location line, the criteria form, the results, the day chart while a
// hit is selected, the "Open on Main Page" button and the status footer; in
// the home tool panel a compact layout: location line, day chart, a summary
// pill that opens the criteria sheet, and the results, of which the panel
// shows the fraction `heightFactor`.
class TideSearchPage : public QWidget {
 public:
  TideSearchPage(bool panel, double heightFactor, QWidget* parent = nullptr,
                 TideSearchSources sources = tideSearchSources());
  ~TideSearchPage() override;

  TideSearchPageState& state() { return *state_; }
  // Whether the page has built its view and started loading (on its first show
  // when it was made without a parent).
  bool isStarted() const;
  // The panel's visible fraction of the results.
  void setHeightFactor(double factor);

  // The texts of the location line and of the summary pill as shown.
  QString locationLineText() const;
  QString summaryText() const;
  // Opens the criteria sheet (the panel's summary pill does).
  void showTideSearchSheet();
  // Opens the reminder editor for a hit.
  void addTideHitReminder(const TideSearchHit& hit);

  // What is shown now: "loading", "content" or "unavailable".
  QString shownState() const;
  QLabel* unavailableText() const { return unavailable_; }
  QLabel* noHitsText() const { return noHits_; }
  TideHitList* hitList() const { return hits_; }
  TideSearchForm* form() const { return form_; }
  common::DropdownPill* summaryPill() const { return summary_; }
  QWidget* locationLine() const { return location_; }
  // The panel's box of the results, cut to the visible fraction; null on the front page.
  QWidget* resultsBox() const { return resultsClip_; }

 protected:
  bool event(QEvent* event) override;
  QSize sizeHint() const override;

 private:
  void start();
  void build();
  void rebuild();
  void buildResults(QVBoxLayout* column);
  void showFooter();
  void updateResults();
  int resultsHeight() const;

  std::unique_ptr<TideSearchPageState> state_;
  bool started_ = false;
  QWidget* loadingBox_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* unavailable_ = nullptr;
  QWidget* location_ = nullptr;
  QLabel* locationText_ = nullptr;
  TideSearchForm* form_ = nullptr;
  common::DropdownPill* summary_ = nullptr;
  QWidget* results_ = nullptr;
  QWidget* resultsClip_ = nullptr;
  common::LoadingSpinner* resultsSpinner_ = nullptr;
  QLabel* noHits_ = nullptr;
  TideHitList* hits_ = nullptr;
  QWidget* dayChart_ = nullptr;
  QWidget* panelFooter_ = nullptr;
  QWidget* footerHost_ = nullptr;
  std::optional<base::DateTime> footerCachedAt_{};
  platform::ListenerHandle stateListener_;
  platform::ListenerHandle sessionListener_;
};

}  // namespace orvane::weather
