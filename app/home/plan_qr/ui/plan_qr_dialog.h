#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace orvane::home {

// A plan handed to another device as a QR picture: the picture at 240 x 240,
// the title, how to scan it, and the status of the last copy or save; Copy,
// Save and Close below.
class PlanQrDialog : public QDialog {
 public:
  PlanQrDialog(QByteArray pngBytes, QWidget* parent = nullptr);

  // Copies the picture to the clipboard and, while the dialog is shown, says
  // how that went.
  QCoro::Task<> copyPlanQrPicture();
  // Offers the picture in the save panel as "<plan title> QR.png" and tells
  // where it went; a cancelled panel changes nothing.
  QCoro::Task<> savePlanQrPicture();

  std::optional<QString> statusText() const { return status_; }
  // The file name the save panel is offered.
  static std::string planQrFileName();

  QPushButton* copyButton() const { return copy_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void setStatus(const QString& text);

  QByteArray png_;
  std::optional<QString> status_{};
  QWidget* statusGap_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace orvane::home
