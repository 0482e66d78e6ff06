#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::user_data {

// The large elapsed timer of the expanded display with its upper-case label.
class ElapsedReadout : public QWidget {
 public:
  explicit ElapsedReadout(QWidget* parent = nullptr);
  void setElapsed(QString elapsed, QString label);
  const QString& elapsed() const { return elapsed_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString elapsed_;
  QString label_;
};

// The status text (none takes no space), with the background-location notice
// under it for a running moving activity.
class RecordingStatusLine : public QWidget {
 public:
  explicit RecordingStatusLine(QWidget* parent = nullptr);
  // An empty text hides the line.
  void setStatus(QString text, QString notice);
  const QString& text() const { return text_; }
  const QString& notice() const { return notice_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {300, heightForWidth(300)}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QString notice_;
};

// The expanded display's sampling row: a satellite symbol, then the status
// line when it has something to say, else the GPS and sampling text in at
// most two lines.
class RecordingSamplingLine : public QWidget {
 public:
  explicit RecordingSamplingLine(QWidget* parent = nullptr);
  void setContent(QString status, QString notice, QString sampling);
  RecordingStatusLine* statusLine() const { return status_; }
  // The sampling text shown, empty while the status line stands instead.
  QString samplingShown() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {300, heightForWidth(300)}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr int kTextLeft = 15 + 7;
  RecordingStatusLine* status_;
  QString sampling_;
};

// A rounded tile of a symbol over a label that runs `onTap`.
class RecordingTileButton : public QWidget {
 public:
  enum class Style { markerTile, pauseButton };
  RecordingTileButton(Style style, std::function<void()> onTap, QWidget* parent = nullptr);
  void setContent(const char* symbol, QString label);
  const QString& label() const { return label_; }
  const char* symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Style style_;
  std::function<void()> onTap_;
  const char* symbol_ = "";
  QString label_;
};

}  // namespace orvane::user_data
