#pragma once

#include <QWidget>

class QAbstractButton;
class QTextBrowser;

namespace orvane::community {

// The alert of the push notification flows: a title, a scrollable text and
// two text buttons, the first closing the dialog's route with false, the
// second with true. Ids: "push-dialog-title", "push-dialog-body",
// "push-dialog-cancel", "push-dialog-confirm". It only reports the choice.
class PushChoiceDialog : public QWidget {
 public:
  PushChoiceDialog(const QString& title, const QString& body, const QString& cancel, const QString& confirm,
                   QWidget* parent = nullptr);
  QString bodyText() const;
  QAbstractButton* cancelButton() const { return cancel_; }
  QAbstractButton* confirmButton() const { return confirm_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTextBrowser* body_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
  QAbstractButton* confirm_ = nullptr;
};

}  // namespace orvane::community
