#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "user_data/account_sheet/account_sheet_view.h"

namespace orvane::user_data {

// A view of the account pages as the account actions see it: shown while the
// widget exists and its route (if it stands in one) is still in the
// navigator's stack, its messages from the catalogue above the widget, its
// transient messages shown there, and the typed-"DELETE" dialog opened above
// it. `onRefresh` shows the flags.
class WidgetActionView : public AccountActionView {
 public:
  explicit WidgetActionView(const QWidget* widget, std::function<void()> onRefresh = {});

  bool isShown() const override;
  std::string message(std::string_view key) const override;
  void showMessage(std::string text) override;
  void refresh() override;
  QCoro::Task<bool> confirmAccountDeletion() override;

 private:
  QPointer<const QWidget> widget_;
  std::function<void()> onRefresh_;
};

}  // namespace orvane::user_data
