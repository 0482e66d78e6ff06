#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::aerospace {

class StationTransitsPage;
class StationTransitCard;
class CommonWindowCard;
class TransitOptionsCard;

// The station transits page: the header with refresh and information, the
// targets and satellites pills, the options card, the days and distance
// pills, the results (or the searching, unavailable, failed or empty
// caption) and the status row. Beside the home map a selected transit
// replaces it all with the selection view. It rebuilds on every state change
// and starts the page's state when first shown.
class StationTransitsPageView : public QWidget {
 public:
  explicit StationTransitsPageView(std::shared_ptr<StationTransitsPage> page = nullptr, QWidget* parent = nullptr);
  ~StationTransitsPageView() override;

  StationTransitsPage& page() const { return *page_; }
  void rebuild();

  // What the view shows now, for tests and the home side panel.
  QString resultCaption() const { return resultCaption_; }
  std::vector<StationTransitCard*> transitCards() const { return transitCards_; }
  std::vector<CommonWindowCard*> windowCards() const { return windowCards_; }
  common::DropdownPill* targetsPill() const { return targetsPill_; }
  common::DropdownPill* satellitesPill() const { return satellitesPill_; }
  common::DropdownPill* daysPill() const { return daysPill_; }
  common::DropdownPill* distancePill() const { return distancePill_; }
  TransitOptionsCard* optionsCard() const { return optionsCard_; }
  bool showsSelection() const { return showsSelection_; }

  // The three choice sheets of the pills.
  void openDaysSheet();
  void openDistanceSheet();
  void openWindowSheet();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildPage();
  QWidget* buildSelectionView();
  QWidget* buildResults(QWidget* parent);
  QWidget* caption(const QString& text, QWidget* parent);
  void openSatellitePicker();
  void openOemChart();

  std::shared_ptr<StationTransitsPage> page_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  bool started_ = false;
  bool showsSelection_ = false;
  QString resultCaption_;
  std::vector<StationTransitCard*> transitCards_;
  std::vector<CommonWindowCard*> windowCards_;
  common::DropdownPill* targetsPill_ = nullptr;
  common::DropdownPill* satellitesPill_ = nullptr;
  common::DropdownPill* daysPill_ = nullptr;
  common::DropdownPill* distancePill_ = nullptr;
  TransitOptionsCard* optionsCard_ = nullptr;
  platform::ListenerHandle listener_;
  std::vector<platform::ListenerHandle> selectionListeners_;
};

}  // namespace orvane::aerospace
