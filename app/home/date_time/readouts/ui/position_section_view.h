#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
}  // namespace orvane::common::inline context

namespace orvane::home {

struct DateTimePanelState;
class PanelStripData;
struct DayAltitudeChartPainter;

// What one readout of the position section shows.
enum class ReadoutKind { sun, moon, moonPhase, core };

// A column of the readout row: its readout and, where it has one, the swap
// button at its right end (the Moon's phase/position swap or the left
// slot's Sun/core swap).
struct ReadoutColumn {
  ReadoutKind kind = ReadoutKind::sun;
  QRectF area{};
  std::optional<QRectF> swapButton{};
  bool swapsLeftSlot = false;  // the swap changes the left slot, else the Moon's face
};

// The position section of the date-time panel in the time-of-day slider
// modes: a card with the Sun, Moon (or its phase) and core readouts, each a
// tap area that turns the viewfinder and the map camera to its body, and,
// while the time is scrubbed in the hour mode, the day altitude chart that
// unfolds in their place with two tap areas (the body of interest, the Moon).
// It shows the positions its parent tree provides when it is made
// (common::skyBodyPositionsIn), else the planning context's; until they are
// first computed each readout is a dash, and a tap aims at nothing.
class PositionSectionView : public QWidget {
 public:
  PositionSectionView(DateTimePanelState& state, QWidget* parent = nullptr);
  ~PositionSectionView() override;

  // The readout row's height: the text "∠ +0.0°" (at least 16) plus 8, at least 22.
  double readoutRowHeight() const;
  // The columns for a row `width` px wide.
  std::vector<ReadoutColumn> readoutColumns(double width) const;
  // The readout's text as shown now.
  QString readoutTextOf(ReadoutKind kind, bool hasSwapButton) const;
  // The readout's tooltip and its message on a tap.
  QString tooltipOf(ReadoutKind kind) const;
  QString aimMessageOf(ReadoutKind kind) const;
  // The chart's height now (75 × the eased chart animation) and its painter.
  double chartHeight() const;
  DayAltitudeChartPainter chartPainter() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  double eased() const;
  QRectF innerRect() const;
  QRectF rowRect() const;
  QRectF chartRect() const;
  QFont readoutFont() const;
  void paintReadout(QPainter& painter, const ReadoutColumn& column);
  void aimAt(ReadoutKind kind);
  void aimChart(bool left);
  void toggleMoonFace();

  DateTimePanelState& state_;
  PanelStripData& data_;
  common::SkyBodyPositions& positions_;
  std::vector<platform::ListenerHandle> listening_;
};

}  // namespace orvane::home
