#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>
#include <vector>

#include "base/wall_clock.h"
#include "platform/ui/theme.h"
#include "weather/firefall/core/firefall_forecast.h"
#include "weather/firefall/core/firefall_scores.h"

namespace orvane::weather {

// The small views and texts of the firefall card's content.

// "17:42" and "02/14" of a wall-clock reading.
QString formatHourMinute(const base::WallClock& time);
QString formatMonthDaySlash(const base::WallClock& time);

// A score's colour in the tiles: good from 0.7, caution from 0.4, else bad.
QColor scoreColor(const platform::ui::ThemeColors& colors, double score);
// The verdict's message key ("firefall_verdict_good", "firefall_verdict_possible", "text_poor").
std::string_view firefallVerdictLabel(FirefallVerdict verdict);
// good, caution or bad status colour.
QColor firefallVerdictColor(const platform::ui::ThemeColors& colors, FirefallVerdict verdict);

// One reason of the content's reason row: met or not, and its text.
struct FirefallReason {
  bool ok = false;
  QString text;
};
// The reasons for `candidate` in its kind's order: alignment, the Moon's
// light (Moon only), the weather, the flow (Sun only).
std::vector<FirefallReason> firefallReasons(const FirefallDay& candidate, const QWidget* context);

// A reason as a chip: a tick in the good colour or a cross in the bad one,
// then the text.
class FirefallReasonChip : public QWidget {
 public:
  FirefallReasonChip(FirefallReason reason, QWidget* parent = nullptr);
  const FirefallReason& reason() const { return reason_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FirefallReason reason_;
};

// The Sun / Moon choice: two equal segments ("body_sun" with a sun icon,
// "firefall_moon_mode" with a night icon), the selected one filled; a
// segment without candidates is dimmed and takes no tap.
class FirefallKindToggle : public QWidget {
 public:
  struct Params {
    FirefallKind selected = FirefallKind::sun;
    bool sunEnabled = true;
    bool moonEnabled = true;
    std::function<void(FirefallKind)> onSelect{};
  };
  explicit FirefallKindToggle(Params params, QWidget* parent = nullptr);
  const Params& params() const { return params_; }
  bool isSegmentEnabled(FirefallKind kind) const;
  QRectF segmentRect(FirefallKind kind) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Params params_;
};

// The first 12 candidates as bars in a 42-pixel row, 3 pixels apart, each
// 14 + 26 × score high in its verdict colour (caution while its weather is
// unknown) at 90 % opacity, with its date ("MM/dd") as tooltip; empty
// without candidates.
class FirefallCandidateStrip : public QWidget {
 public:
  static constexpr int kHeight = 42;
  static constexpr std::size_t kMaxBars = 12;
  explicit FirefallCandidateStrip(std::vector<FirefallDay> candidates, QWidget* parent = nullptr);
  std::size_t barCount() const;
  QRectF barRect(std::size_t index) const;
  QColor barColor(std::size_t index) const;
  QString barTooltip(std::size_t index) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::vector<FirefallDay> candidates_;
};

}  // namespace orvane::weather
