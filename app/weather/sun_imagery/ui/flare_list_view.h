#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "weather/sun_imagery/core/solar_flare.h"

class QScrollArea;

namespace orvane::weather {

// One flare of the list: the class dot and text, the region, the duration and
// the local peak time; drawn on the accent tint with its border when it is
// the highlighted flare. A tap calls the row's action.
class FlareRow : public QWidget {
  Q_OBJECT

 public:
  FlareRow(SolarFlare flare, bool highlighted, int peakWidth, int rowHeight, std::function<void()> onTap,
           QWidget* parent);
  const SolarFlare& flare() const { return flare_; }
  bool highlighted() const { return highlighted_; }
  // The cell texts as drawn (before eliding): class, region, duration, peak.
  const QString& regionText() const { return regionText_; }
  const QString& durationText() const { return durationText_; }
  const QString& peakText() const { return peakText_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SolarFlare flare_;
  bool highlighted_;
  int peakWidth_;
  int rowHeight_;
  std::function<void()> onTap_;
  QString regionText_;
  QString durationText_;
  QString peakText_;
};

// The flare table: the column header, the rows of the flares (newest first)
// in a list at most eight rows tall that scrolls, and the count line; the
// "none in this range" caption without flares.
class FlareListView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxVisibleRows = 8;

  // `flares` in any order, classes already filtered; `scrollOffset` is where
  // the list starts, `onScroll` hears where it moves to.
  FlareListView(std::vector<SolarFlare> flares, const std::optional<SolarFlare>& highlighted, int scrollOffset,
                std::function<void(const SolarFlare&)> onTap, std::function<void(int)> onScroll, QWidget* parent);

  const std::vector<FlareRow*>& rows() const { return rows_; }
  QScrollArea* scrollArea() const { return scrollArea_; }
  int rowHeight() const { return rowHeight_; }

 private:
  std::vector<FlareRow*> rows_;
  QScrollArea* scrollArea_ = nullptr;
  int rowHeight_ = 0;
};

// The peak text of a flare: the local month and day, two spaces, the clock time.
QString flarePeakText(const QObject* context, const base::DateTime& peakTime);
// The duration text: end minus begin cut to whole minutes, "—" without either.
QString flareDurationText(const QObject* context, const SolarFlare& flare);

}  // namespace orvane::weather
