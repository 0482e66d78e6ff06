#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

// The minimised recording: a rounded chip with the activity's symbol and
// "<label> · <elapsed>"; a tap runs `onTap`.
class RecordingPill : public QWidget {
 public:
  static constexpr int kHeight = 42;
  explicit RecordingPill(std::function<void()> onTap, QWidget* parent = nullptr);
  void setContent(RecordActivity activity, QString text);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  RecordActivity activity_ = RecordActivity::walk;
  QString text_;
};

}  // namespace orvane::user_data
