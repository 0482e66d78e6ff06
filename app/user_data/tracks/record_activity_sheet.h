#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

// The activity chooser of a new recording: the track activities, a divider,
// then the two ways of measuring a place. A row closes the sheet with its
// activity's member name.
class RecordActivitySheet : public QWidget {
 public:
  explicit RecordActivitySheet(const QWidget* context, QWidget* parent = nullptr);
};

// Asks for the activity (RecordActivitySheet) and starts the recorder with
// it; on success closes the pages above the home page and opens the
// recording panel, on refusal says that location access is needed. Answers
// the recorder's answer; false when no activity was chosen or the view went.
QCoro::Task<bool> startRecordingFromMenu(QWidget* context);

}  // namespace orvane::user_data
