#pragma once

#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "user_data/account/desktop_qr_login_state.h"

class QTextEdit;

namespace orvane::user_data {

class AccountService;
class QrCodeView;

// The route name of the dialog for pages that open it by name.
inline constexpr const char* kQrLoginRouteName = "account.qr_login";

// "Log in with another device": the live QR code of the desktop's login
// channel with its instructions while it waits, and the outcome (expired,
// failed to start, signed in) with "Show a new code" where that helps. It
// starts its exchange when first shown and stops it when it goes.
class DesktopQrLoginDialog : public QWidget {
  Q_OBJECT

 public:
  // `usePassword`, when given, is offered below the code: it runs, and once
  // it ends with a user signed in the dialog closes.
  DesktopQrLoginDialog(LoginChannelClient& client, AccountService& account,
                       std::function<QCoro::Task<>()> usePassword = {}, QWidget* parent = nullptr);
  ~DesktopQrLoginDialog() override;

  const DesktopQrLoginState& state() const { return *state_; }
  DesktopQrLoginState& state() { return *state_; }
  // The parts the tests look at.
  QrCodeView* qrCode() const { return qrCode_; }
  QLabel* statusLine() const { return statusLine_; }
  QLabel* message() const { return message_; }
  QPushButton* refreshButton() const { return refresh_; }
  QPushButton* usePasswordButton() const { return usePassword_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void showState();
  void close();
  QCoro::Task<> useQrPasswordInstead();

  AccountService& account_;
  std::function<QCoro::Task<>()> usePasswordAction_;
  std::shared_ptr<DesktopQrLoginState> state_;
  bool started_ = false;

  QWidget* loading_ = nullptr;
  QWidget* live_ = nullptr;
  QWidget* outcome_ = nullptr;
  QrCodeView* qrCode_ = nullptr;
  QTextEdit* instructions_ = nullptr;
  QWidget* spinner_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* usePassword_ = nullptr;
};

// Opens the dialog above `context` and completes when it closes.
QCoro::Task<> openQrLogin(const QWidget* context, std::function<QCoro::Task<>()> usePassword = {});

}  // namespace orvane::user_data
