#pragma once

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;
class QSlider;

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::weather {

class TideChoiceChip;
class TideChoiceRow;
class TideSearchPageState;

// The criteria form of the tide search: source, tide condition, threshold or
// custom height with its direction, sky moment, the stations' search window
// and the Search button. It keeps nothing of its own: every choice goes
// straight into the shared search session (the source and the window through
// the page, which reloads), and it follows the page and the session, showing
// their values at once.
class TideSearchForm : public QWidget {
 public:
  TideSearchForm(TideSearchPageState& page, std::function<void()> onSearch, QWidget* parent = nullptr);

  // Shows the page's and the session's current values.
  void refresh();

  // The slider range of both sliders, metres: minHeight to maxHeight, or to
  // minHeight + 1 when maxHeight is not above minHeight.
  static std::pair<double, double> sliderRange(double minHeight, double maxHeight);

  TideChoiceRow* sourceRow() const { return source_; }
  TideChoiceRow* tideRow() const { return tide_; }
  TideChoiceRow* directionRow() const { return direction_; }
  TideChoiceRow* windowRow() const { return window_; }
  QWidget* thresholdRow() const { return threshold_; }
  QWidget* customRow() const { return custom_; }
  TideChoiceChip* thresholdAnyChip() const { return thresholdAny_; }
  QSlider* thresholdSlider() const { return thresholdSlider_; }
  QLabel* thresholdText() const { return thresholdText_; }
  QSlider* targetSlider() const { return targetSlider_; }
  QLabel* targetText() const { return targetText_; }
  QLabel* thresholdTitle() const { return thresholdTitle_; }
  common::DropdownPill* eventPill() const { return eventPill_; }
  QPushButton* searchButton() const { return search_; }

 private:
  void build();
  void showSkyEventPicker();

  TideSearchPageState& page_;
  std::function<void()> onSearch_;
  TideChoiceRow* source_ = nullptr;
  TideChoiceRow* tide_ = nullptr;
  QWidget* threshold_ = nullptr;
  QLabel* thresholdTitle_ = nullptr;
  TideChoiceChip* thresholdAny_ = nullptr;
  QSlider* thresholdSlider_ = nullptr;
  QLabel* thresholdText_ = nullptr;
  QWidget* custom_ = nullptr;
  QSlider* targetSlider_ = nullptr;
  QLabel* targetText_ = nullptr;
  TideChoiceRow* direction_ = nullptr;
  common::DropdownPill* eventPill_ = nullptr;
  TideChoiceRow* window_ = nullptr;
  QPushButton* search_ = nullptr;
  bool refreshing_ = false;
  platform::ListenerHandle sessionListener_;
  platform::ListenerHandle pageListener_;
};

}  // namespace orvane::weather
