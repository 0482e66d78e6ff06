#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planning/measure/core/measure_session.h"

namespace orvane::planning {

// Gives a row's subtitle from its session and the session's date-and-time
// text; none keeps the default subtitle.
using MeasureHistorySubtitle =
    std::function<std::optional<QString>(const MeasureSession& session, const QString& dateTime)>;

// A saved session as one tappable row: ruler icon, title, subtitle and a
// delete button.
class MeasureHistoryRow : public QWidget {
 public:
  MeasureHistoryRow(const MeasureSession& session, const MeasureHistorySubtitle& subtitle, std::function<void()> open,
                    std::function<void()> remove, QWidget* parent = nullptr);

  // The session's name when not empty, else its label, else the untitled text.
  static QString titleOf(const QWidget* view, const MeasureSession& session);
  // formatDisplayDate, a space and formatClockTime of the session's time.
  static QString dateTimeOf(const QWidget* view, const MeasureSession& session);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> open_;
};

struct MeasureHistoryListParams {
  std::vector<MeasureSession> sessions;  // in the order to show
  std::function<void(const MeasureSession&)> open;
  std::function<void(const MeasureSession&)> remove;
  std::function<void()> loadPhoto;  // empty: no load-photo button
  MeasureHistorySubtitle subtitle;  // empty: the line count and the date
  bool needsPhoto = false;          // the photo pages
  bool photoPickerAvailable = false;  // the photo pages' picker slot is filled
};

// A measure page's saved sessions: one row each, a line when there is none,
// and on the photo pages the button that loads a new photo.
class MeasureHistoryList : public QWidget {
 public:
  explicit MeasureHistoryList(MeasureHistoryListParams params, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
