#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/markers/ports.h"

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::user_data {

class MarkerBulkEditForm;

// The page that edits several of the user's markers at once, titled "Edit
// markers": a progress indicator while the markers load, then the bulk
// form; "No markers to share" when none of the sids has a marker, and the
// failure's text when loading fails. Closes with true after saving.
class MarkerBulkEditSheet : public QWidget {
 public:
  enum class Phase { loading, form, empty, failed };

  explicit MarkerBulkEditSheet(std::vector<std::string> sids, QWidget* parent = nullptr);

  Phase phase() const { return phase_; }
  MarkerBulkEditForm* form() const { return form_; }
  const std::vector<std::string>& sids() const { return sids_; }
  // The page frame.
  common::ToolPageScaffold* scaffold() const { return scaffold_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // New messages of the view tree: the title is read again.
  void changeEvent(QEvent* event) override;

 private:
  void setTitle();
  QCoro::Task<> load();
  void showBody(QWidget* body);

  std::vector<std::string> sids_;
  Phase phase_ = Phase::loading;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QWidget* holder_ = nullptr;
  MarkerBulkEditForm* form_ = nullptr;
  bool started_ = false;
};

// Loads each sid's marker in order, skipping sids without one. Throws
// MarkerServiceUnavailable without the marker records.
QCoro::Task<std::vector<BulkEditMarker>> loadMarkersForBulkEdit(std::vector<std::string> sids);

// The sids of the page's route arguments: {"sids": [text, ...]}; others are skipped.
std::vector<std::string> bulkEditSidsFromArguments(const nlohmann::json& arguments);

}  // namespace orvane::user_data
