#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace orvane::user_data {

// A progress bar over "25.0% (10/40)": the share done / max(total, 1),
// clamped to 0.01..1 so that the bar is never empty.
class ProgressCountLine : public QWidget {
 public:
  ProgressCountLine(int done, int total, QWidget* parent = nullptr);

  void setProgress(int done, int total);

  // The share the bar shows and the text under it.
  static double fraction(int done, int total);
  static QString text(int done, int total);

  QProgressBar* bar() const { return bar_; }
  QLabel* label() const { return label_; }

 private:
  QProgressBar* bar_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace orvane::user_data
