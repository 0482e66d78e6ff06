#pragma once

#include <QString>
#include <QWidget>

#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

// The Material symbol of an activity (walking person, hiker, runner, bicycle,
// car, aeroplane, open circle, location target).
const char* recordActivitySymbol(RecordActivity activity);

// A 10 px disc: the palette's sun colour while recording, dimText while paused.
class RecordingStateDot : public QWidget {
 public:
  static constexpr int kSize = 10;
  explicit RecordingStateDot(bool paused = false, QWidget* parent = nullptr);
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // The disc's colour now.
  QColor colour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool paused_;
};

// A green pill with the activity's symbol on a green disc and its label.
class RecordingActivityChip : public QWidget {
 public:
  explicit RecordingActivityChip(QWidget* parent = nullptr);
  void setActivity(RecordActivity activity, QString label);
  const QString& label() const { return label_; }
  RecordActivity activity() const { return activity_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RecordActivity activity_ = RecordActivity::walk;
  QString label_;
};

// A red pill: the state dot and "Record a track" while recording; a fainter
// pill with a grey "Pause" while paused.
class RecordingStateChip : public QWidget {
 public:
  explicit RecordingStateChip(QWidget* parent = nullptr);
  void setPaused(bool paused, QString text);
  bool paused() const { return dot_->paused(); }
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  RecordingStateDot* dot_;
  QString text_;
};

}  // namespace orvane::user_data
