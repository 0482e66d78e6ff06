#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

#include "platform/core/listenable.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/sync/user_data_change_notifier.h"

namespace orvane::user_data {

// Runs a list page's reload 300 ms after the last change notification that
// covers its kind; changes of other kinds are ignored. Owned by the page:
// destroying it stops listening and drops a pending reload.
class UserDataChangeDebouncer : public QObject {
 public:
  UserDataChangeDebouncer(UserDataChangeNotifier& changes, OrvaneUserDataKind kind, std::function<void()> action,
                          QObject* parent = nullptr);

  bool pending() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::user_data
