#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

namespace orvane::common {

// Runs a call of its owner once on a later turn of the event loop, however
// often it is asked for before then: answers that land inside a build ask for
// one rebuild afterwards instead of one each. Nothing runs once the owner is gone.
class QueuedCall {
 public:
  QueuedCall(QObject* owner, std::function<void()> call) : owner_(owner), call_(std::move(call)) {}

  void schedule() {
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        owner_,
        [this] {
          queued_ = false;
          call_();
        },
        Qt::QueuedConnection);
  }

  bool queued() const { return queued_; }

 private:
  QObject* owner_;
  std::function<void()> call_;
  bool queued_ = false;
};

}  // namespace orvane::common
