#pragma once

#include <QWidget>
#include <functional>

#include "camera/search/core/wifi_address_sheet_state.h"
#include "camera/search/manual_address_check.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvane::camera {

// The Wi-Fi address sheet's form: the camera's address (shaped as it is
// typed by the address formatter), the "Need authentication" box and, while
// it is ticked, the access-authentication user and password with the eye
// button; under them the status line. It shows the sheet's state and tells
// the sheet what the user asks for. Reads its texts when it is made.
class WifiAddressForm : public QWidget {
 public:
  struct Actions {
    std::function<void()> submit;
    std::function<void(bool)> setNeedAuthentication;
    std::function<void()> flipPasswordVisible;
    std::function<void()> hideKeyboard;
  };

  explicit WifiAddressForm(Actions actions, QWidget* parent = nullptr);

  // Shows `state`: the credentials fields, the password's echo, the status
  // line and its colour, and every control disabled while busy.
  void showState(const WifiAddressSheetState& state);
  // What the fields hold now.
  ManualAddressEntry entry(const WifiAddressSheetState& state) const;

  QLineEdit* addressField() const { return address_; }
  QLineEdit* userField() const { return user_; }
  QLineEdit* passwordField() const { return password_; }
  QCheckBox* authenticationBox() const { return authentication_; }
  QToolButton* eyeButton() const { return eye_; }
  QToolButton* hideKeyboardButton() const { return hideKeyboard_; }
  QLabel* statusLine() const { return status_; }

 private:
  void addressEdited(const QString& text);

  Actions actions_;
  QLineEdit* address_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QWidget* userBox_ = nullptr;
  QWidget* passwordBox_ = nullptr;
  QCheckBox* authentication_ = nullptr;
  QToolButton* eye_ = nullptr;
  QToolButton* hideKeyboard_ = nullptr;
  QLabel* status_ = nullptr;
  QString showPasswordTip_;
  QString hidePasswordTip_;
};

}  // namespace orvane::camera
