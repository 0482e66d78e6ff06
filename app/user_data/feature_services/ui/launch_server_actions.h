#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// What the rocket launch page's server editor panel gives its actions: the
// panel (its context and whether it is still shown), its busy state and
// rebuild, and the removal of the launch's server-side parameters, which
// fails with the reason as its error text.
struct LaunchServerPanel {
  QPointer<QWidget> panel;
  std::function<void(bool busy)> setBusy;
  std::function<void()> rebuild;
  std::function<QCoro::Task<>()> removeLaunchFromServer;
};

// Asks "Remove From Server?" and, when the filled button was pressed while
// the panel is still shown, removes the launch's parameters: busy while it
// runs, then "Removed from the server." or "Couldn't update the server: "
// with the reason; the busy state is cleared in every case.
QCoro::Task<> confirmRemoveLaunchFromServer(LaunchServerPanel panel);

}  // namespace orvane::user_data
