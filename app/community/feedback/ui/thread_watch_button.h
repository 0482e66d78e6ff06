#pragma once

#include <qcoro/qcorotask.h>

#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"

namespace orvane::community {

// Asks (none) or sets the watch state of a post; the backend's resulting state.
using ThreadWatchCall = std::function<QCoro::Task<bool>(std::string postId, std::optional<bool> watching)>;

// The per-post "Watch" action of the feedback pages' top bar: shows whether
// the viewer watches the thread and toggles it. A failed load leaves it
// enabled with the retry tooltip; pressing it then loads again.
class ThreadWatchButton : public QToolButton {
 public:
  // `call` defaults to watchFeedbackPost.
  explicit ThreadWatchButton(std::string postId, QWidget* parent = nullptr, ThreadWatchCall call = {});
  ~ThreadWatchButton() override;

  void setPostId(std::string postId);
  std::optional<bool> watching() const { return watching_; }
  bool busy() const { return busy_; }

  QCoro::Task<> loadWatchState();
  QCoro::Task<> toggleWatch();

 protected:
  bool event(QEvent* event) override;

 private:
  void refreshView();

  std::string postId_;
  ThreadWatchCall call_;
  std::optional<bool> watching_;
  bool busy_ = true;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerHandle account_;
};

}  // namespace orvane::community
