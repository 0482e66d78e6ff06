#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/model_submission.h"

namespace orvane::community {

// The user's own submissions as they arrive: pages of 100 from offset 0,
// each delivering the whole list gathered so far, until the backend says
// there is no more or a page fails (the failure ends the stream). A stream
// that is replaced is deleted; its later pages go nowhere. UI event loop only.
class MySubmissionsStream : public QObject {
  Q_OBJECT

 public:
  // Starts loading for the account `ownerId` (none: fails at once).
  explicit MySubmissionsStream(std::optional<std::string> ownerId, QObject* parent = nullptr);
  ~MySubmissionsStream() override;

  // The latest list, none before the first page.
  const std::optional<std::vector<ModelSubmission>>& submissions() const { return submissions_; }
  bool done() const { return done_; }
  // The failure's text, empty while none.
  const std::string& error() const { return error_; }

 signals:
  // A page arrived, or the stream ended, failed or is being deleted.
  void changed();

 private:
  QCoro::Task<> run(std::optional<std::string> ownerId);

  std::optional<std::vector<ModelSubmission>> submissions_;
  bool done_ = false;
  std::string error_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::community
