#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "common/widgets/lists/run_with_bulk_progress.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QProgressBar;

namespace orvane::common::inline widgets {

// "Deleting tracks…" over a bar and "3 / 25" that follow the run's state.
// It has no close action of its own: only the run closes it.
class BulkProgressDialog : public QWidget {
 public:
  BulkProgressDialog(QString itemLabel, std::shared_ptr<BulkProgressState> state, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QProgressBar* bar() const { return bar_; }
  QLabel* count() const { return count_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showProgress();

  QString itemLabel_;
  std::shared_ptr<BulkProgressState> state_;
  QLabel* title_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* count_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::common::widgets
