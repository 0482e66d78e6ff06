#include "user_data/lists/user_data_change_debouncer.h"

#include <chrono>

namespace orvane::user_data {

UserDataChangeDebouncer::UserDataChangeDebouncer(UserDataChangeNotifier& changes, OrvaneUserDataKind kind,
                                                 std::function<void()> action, QObject* parent)
    : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(std::chrono::milliseconds(300));
  // A coarse timer may fire up to 5 % early, before the quiet time is over.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, std::move(action));
  listener_ = changes.addListener([this, &changes, kind] {
    if (changes.hasChangesOfKind(kind)) timer_.start();  // restarts a pending one
  });
}

}  // namespace orvane::user_data
