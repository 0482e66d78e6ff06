#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_time_pinning.h"

class QLabel;

namespace orvane::map {

class ActionTextButton;

// What the track times dialog answers: the start (UTC ms) and, for a track
// without times, the duration.
struct TrackTimesChoice {
  std::int64_t startMs = 0;
  std::optional<std::int64_t> durationMicroseconds{};

  friend bool operator==(const TrackTimesChoice&, const TrackTimesChoice&) = default;
};

// One date-time field of the dialog: its label, the date with weekday and
// the clock time, an error line under it when given, and a calendar symbol;
// a tap runs the action.
class TrackTimeFieldRow : public QWidget {
 public:
  TrackTimeFieldRow(QString label, std::function<void()> action, QWidget* parent = nullptr);
  void setValue(std::int64_t ms, const QString& error);
  QLabel* valueLabel() const { return value_; }
  QLabel* errorLabel() const { return error_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> action_;
  QLabel* value_ = nullptr;
  QLabel* error_ = nullptr;
};

// Sets the start of a track that cannot be placed in time (and its end, for
// a track without times) before it is opened on the map. The end starts one
// default duration after the start; a new start keeps the span.
class TrackTimesDialog : public QWidget {
 public:
  TrackTimesDialog(user_data::Track track, const std::vector<user_data::KmlPoint>& samples, std::int64_t startMs,
                   QWidget* parent = nullptr);

  const user_data::TrackTimesDraft& draft() const { return draft_; }
  void setStart(std::int64_t ms);
  void setEnd(std::int64_t ms);
  bool valid() const;
  // The answer Open closes with.
  TrackTimesChoice choice() const;

  TrackTimeFieldRow* startField() const { return startField_; }
  TrackTimeFieldRow* endField() const { return endField_; }
  ActionTextButton* openButton() const { return open_; }
  ActionTextButton* cancelButton() const { return cancel_; }

 private:
  // The date picker (1970 to 2100) and then the time picker from the field's
  // value; a pick of both replaces it while the dialog is still shown.
  QCoro::Task<> pickTrackDateTime(bool forStart);
  void refresh();

  user_data::Track track_;
  std::int64_t defaultDurationMs_;
  user_data::TrackTimesDraft draft_;
  TrackTimeFieldRow* startField_ = nullptr;
  TrackTimeFieldRow* endField_ = nullptr;
  ActionTextButton* open_ = nullptr;
  ActionTextButton* cancel_ = nullptr;
};

// Shows the dialog and completes with the choice, none when cancelled.
QCoro::Task<std::optional<TrackTimesChoice>> showTrackTimesDialog(const QWidget* context, user_data::Track track,
                                                                  std::vector<user_data::KmlPoint> samples,
                                                                  std::int64_t startMs);

}  // namespace orvane::map
