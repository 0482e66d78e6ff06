#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"

class QLabel;
class QTimer;

namespace orvane::aerospace {

// The one-line rows of the capture pages: notices, the clock and the status
// strip of an armed automatic capture.

// A notice in `colour` (dim text when none): an error icon leads a notice in
// the bad-status colour, a check icon one in the good-status colour, and the
// text is then bold.
QWidget* noticeRow(const QString& text, std::optional<QColor> colour, QWidget* parent);

// The clock's time of day with seconds (bold, tabular figures) and how far it
// can be trusted: `syncedText` of half the measured round trip (ms) once the
// network time sync has an answer, else the syncing text while it runs or
// the device-clock text, in the caution colour, on one line cut with an
// ellipsis where it is too long. Shows the time anew every second while shown.
class ShootClockRow : public QWidget {
 public:
  ShootClockRow(std::function<base::DateTime()> clock, double fontScale,
                std::function<QString(std::int64_t ms)> syncedText, QString syncingText, QString deviceClockText,
                QWidget* parent = nullptr);
  QString timeText() const;
  QString stateText() const;
  // Reads the clock and the sync state again.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideState();

  std::function<base::DateTime()> clock_;
  std::function<QString(std::int64_t ms)> syncedText_;
  QString syncingText_;
  QString deviceClockText_;
  QString stateText_;
  QLabel* time_ = nullptr;
  QLabel* state_ = nullptr;
  QTimer* tick_ = nullptr;
};

// The one-line strip of an armed automatic capture: the capturing text, the
// countdown while seconds to the start are known, else the waiting text; a
// tap runs `onTap`.
class AutoShootStatusStrip : public QWidget {
 public:
  AutoShootStatusStrip(bool capturing, std::optional<int> secondsToStart, const QString& waitingText,
                       std::function<QString(int seconds)> startingIn, const QString& capturingText,
                       std::function<void()> onTap, QWidget* parent = nullptr);
  QString text() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* text_ = nullptr;
  std::function<void()> onTap_;
};

}  // namespace orvane::aerospace
