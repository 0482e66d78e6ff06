#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::home {

struct DateTimePanelState;
class PanelStripData;
struct TimeOfDayStripPainter;
struct CalendarStripPainter;

// The slider row of the date-time panel: the time strip of the slider mode
// (the time-of-day strip or the calendar strip) with the -1 and +1 buttons at
// its ends and the legend under it. Dragging along it scrubs the time (or
// moves the calendar cells), a vertical drag moves the slider row through the
// host, a tap on its left or right half changes the mode, a two-finger pinch
// too. Repaints when the panel's state, the slider mode, the planning time or
// the sky positions change.
class TimeStripView : public QWidget {
 public:
  TimeStripView(DateTimePanelState& state, QWidget* parent = nullptr);
  ~TimeStripView() override;

  // The label row height: the larger of 20 and body × 0.85 × 1.35 + 5.
  double labelRowHeight() const;
  // The calendar modes' cell width for the current mode.
  double cellWidth() const;
  // The strip's painters as the next paint builds them (one of the two).
  std::optional<TimeOfDayStripPainter> timeOfDayPainter() const;
  std::optional<CalendarStripPainter> calendarPainter() const;
  QWidget* minusButton() const { return minus_; }
  QWidget* plusButton() const { return plus_; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double bodyFontSize() const;
  double legendHeight() const;
  void placeButtons();
  void step(int direction);
  void loadMoonSymbolIfNeeded();
  void paintLegend(QPainter& painter, double top);

  DateTimePanelState& state_;
  PanelStripData& data_;
  QWidget* minus_ = nullptr;
  QWidget* plus_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
  // The current mouse drag: last position and a short history for the velocity.
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPoint_;
  QPointF lastPoint_;
  std::vector<std::pair<qint64, QPointF>> history_;
  QElapsedTimer clock_;
  // The two-finger pinch: the fingers' distance when it began.
  std::optional<double> pinchStart_;
};

}  // namespace orvane::home
