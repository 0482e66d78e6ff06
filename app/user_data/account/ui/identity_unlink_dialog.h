#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::user_data {

// The confirmation before an outside identity stops signing in to the
// account: it tells what unlinking does, runs the unlink behind its Unlink
// button and closes with true once it succeeded. A failure keeps it open with
// the reason (the account's last way to sign in, or a plain failure) so that
// Unlink can be tried again. While the unlink runs nothing closes it.
class IdentityUnlinkDialog : public QWidget {
 public:
  using Unlink = std::function<QCoro::Task<>()>;

  // `context` is a placed view whose messages the dialog reads.
  IdentityUnlinkDialog(const QWidget* context, QString displayName, Unlink unlink, QWidget* parent = nullptr);

  bool isBusy() const { return busy_; }
  bool hasFailed() const { return failed_; }
  QLabel* content() const { return content_; }
  QPushButton* unlinkButton() const { return unlink_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QCoro::Task<> runUnlink();
  void refresh();

  const QWidget* context_;
  QString displayName_;
  Unlink unlinkAction_;
  bool busy_ = false;
  bool failed_ = false;
  bool lastMethod_ = false;
  QLabel* content_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* unlink_ = nullptr;
  common::LoadingSpinner* spinner_ = nullptr;
};

// Shows the dialog above `context`; true once the identity was unlinked.
QCoro::Task<bool> showIdentityUnlinkDialog(const QWidget* context, QString displayName,
                                           IdentityUnlinkDialog::Unlink unlink);

}  // namespace orvane::user_data
