#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "community/feedback/core/submission_sort.h"
#include "community/feedback/my_submissions_stream.h"
#include "platform/core/listenable.h"

class QVBoxLayout;

namespace orvane::community {

// The user's own submitted 3D models ("My Submitted Models"), loaded page by
// page while they arrive, with outcome filter chips, the sort menu and an
// expandable reason for a model that was not approved. Opened for a marker,
// that marker's row starts expanded. Shown to the account that opened it
// only; any other sees "This submitted model is unavailable for the current
// account.".
class MySubmissionsPage : public QWidget {
 public:
  explicit MySubmissionsPage(std::optional<std::string> expandedMarkerId = std::nullopt, QWidget* parent = nullptr);
  ~MySubmissionsPage() override;

  // Replaces the stream by a new one; completes with its first list or its end.
  QCoro::Task<> refresh();
  const std::string& filter() const { return filter_; }
  void setFilter(std::string filter);
  SubmissionSort sort() const { return sort_; }
  void setSort(SubmissionSort sort);
  const std::set<std::string>& expanded() const { return expanded_; }
  void toggle(const std::string& markerId);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  QWidget* buildList(const std::vector<ModelSubmission>& submissions);
  void replaceStream();

  std::optional<std::string> ownerId_;
  MySubmissionsStream* stream_ = nullptr;
  SubmissionSort sort_ = SubmissionSort::newest;
  std::string filter_ = "all";
  std::set<std::string> expanded_;
  QWidget* actions_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle accountListener_;
};

}  // namespace orvane::community
