#pragma once

#include <QWidget>
#include <functional>

#include "user_data/account_page/account_page_config.h"

class QAbstractButton;

namespace orvane::user_data {

// The signed-out page's choice between signing in and registering: two equal
// segments, "Sign in" then "Register", the chosen one raised. A tap on a
// segment calls `onModeChanged` with whether it is the register segment.
class AuthModeSwitch : public QWidget {
 public:
  AuthModeSwitch(const AccountPageConfig& config, bool registerMode, std::function<void(bool)> onModeChanged,
                 QWidget* parent = nullptr);

  bool registerMode() const { return registerMode_; }
  void setRegisterMode(bool registerMode);
  QAbstractButton* signInSegment() const { return segments_[0]; }
  QAbstractButton* registerSegment() const { return segments_[1]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AccountPalette palette_;
  bool registerMode_;
  QAbstractButton* segments_[2] = {nullptr, nullptr};
};

}  // namespace orvane::user_data
