#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "common/widgets/lists/run_with_bulk_progress.h"
#include "platform/core/listener_handle.h"

namespace orvane::user_data {

class ProgressCountLine;

// The user-data lists' progress sheet (object name "progressSheet"): the item
// count and word over a ProgressCountLine that follows the run's state.
class ProgressCountSheet : public QWidget {
 public:
  ProgressCountSheet(QString itemWord, int itemCount, std::shared_ptr<common::BulkProgressState> state,
                     QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<common::BulkProgressState> state_;
  QWidget* title_ = nullptr;
  ProgressCountLine* line_ = nullptr;
  platform::ListenerHandle listener_;
};

// The view builder that runWithBulkProgress shows for these lists.
common::BulkProgressViewBuilder progressCountSheet(QString itemWord, int itemCount);

}  // namespace orvane::user_data
