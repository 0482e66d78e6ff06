/*
 * Counts the changes from offline to online by comparing each value of the online flag with the
 * one before.
 */
#include "common/net/back_online_signal.h"

#include "common/net/online_flag.h"

namespace orvane::common::inline net {

platform::ValueNotifier<int>& backOnlineSignal() {
  static platform::ValueNotifier<int> signal{0};
  // Watches the connection for the rest of the process.
  static const platform::ListenerHandle watch = [] {
    // Starting from the flag's present value keeps a process that begins online from counting as a
    // return.
    return onlineFlag().addListener([wasOnline = onlineFlag().value()]() mutable {
      const bool online = onlineFlag().value();
      if (online && !wasOnline) signal.setValue(signal.value() + 1);
      wasOnline = online;
    });
  }();
  return signal;
}

}  // namespace orvane::common::net
