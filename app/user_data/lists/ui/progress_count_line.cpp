/*
 * Turns two counts into a bar and a line of text. Both go through the same clamped share, so they
 * stay in step at each setProgress.
 */
#include "user_data/lists/ui/progress_count_line.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvane::user_data {
namespace {

// One step is a tenth of a percent, as fine as the text: 10 of 40 sets the bar to 250.
constexpr int kBarSteps = 1000;

}  // namespace

ProgressCountLine::ProgressCountLine(int done, int total, QWidget* parent) : QWidget(parent) {
  setObjectName("progressCountLine");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  column->addWidget(bar_);
  label_ = new QLabel(this);
  label_->setAlignment(Qt::AlignHCenter);
  column->addWidget(label_);
  setProgress(done, total);
}

void ProgressCountLine::setProgress(int done, int total) {
  bar_->setValue(static_cast<int>(std::lround(fraction(done, total) * kBarSteps)));
  label_->setText(text(done, total));
}

// A total of 0 counts as 1, which avoids a division by zero. The text keeps the real done count
// beside the clamped share: 0 of 40 reads 1.0% (0/40), and 50 of 40 reads 100.0% (50/40).
double ProgressCountLine::fraction(int done, int total) {
  const int t = std::max(total, 1);
  return std::clamp(static_cast<double>(done) / t, 0.01, 1.0);
}

QString ProgressCountLine::text(int done, int total) {
  const int t = std::max(total, 1);
  return QString::number(fraction(done, total) * 100, 'f', 1) + "% (" + QString::number(done) + "/" +
         QString::number(t) + ")";
}

}  // namespace orvane::user_data
