#pragma once

#include <QWidget>
#include <optional>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "weather/tides/core/tide_chart_window.h"

namespace orvane::weather {

class TideSearchPageState;

// The tide curve of the planning time's local day, 110 pixels high, from the
// page's series and waters; hidden unless the whole day lies within the
// series and holds at least 2 of its points. A tap or drag sets the planning
// time within the day. Follows the planning clock and the page.
class TideSearchDayChart : public QWidget {
 public:
  static constexpr int kHeight = 110;
  static constexpr double kLeftGutter = 30;
  static constexpr double kRightMargin = 8;

  TideSearchDayChart(TideSearchPageState& page, bool onlyWhileSelected, QWidget* parent = nullptr);

  // The day shown; none while the chart is hidden.
  const std::optional<TideChartWindow>& day() const { return day_; }
  // The planning time a touch at x sets: the day's start plus the fraction
  // (x − 30) / (width − 38), clamped to 0..1, of the day, to the nearest
  // millisecond; none when the strip has no plot width.
  static std::optional<base::DateTime> scrubTideDayTime(const TideChartWindow& day, double x, double width);
  // The day of `planningTime` when the series covers it whole with 2 points in it.
  static std::optional<TideChartWindow> shownDay(const TideSearchPageState& page, const base::DateTime& planningTime);

  // Sets the planning time from a touch at x on a strip `width` wide; the
  // feedback flag asks for the selection tick.
  void scrubTideDay(double x, double width, bool feedback = true);

  QSize sizeHint() const override { return QSize(300, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void follow();

  TideSearchPageState& page_;
  bool onlyWhileSelected_;
  std::optional<TideChartWindow> day_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle pageListener_;
  platform::ListenerHandle sessionListener_;
};

// The day chart of a page; the front-page card shows it only while a hit is selected.
QWidget* buildTideDayStrip(TideSearchPageState& page, QWidget* parent);

}  // namespace orvane::weather
