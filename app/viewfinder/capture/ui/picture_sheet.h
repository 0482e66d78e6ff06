#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// A button of the picture sheet: icon (19 px), 8 px gap and bold label in a
// centred row, rounded by 14 px; a primary one on the accent colour.
class PictureSheetButton : public QPushButton {
 public:
  PictureSheetButton(const char* icon, const QString& label, bool primary, QWidget* parent = nullptr);
  bool primary() const { return primary_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  const char* icon_;
  bool primary_;
};

// The sheet shown after a capture: a drag handle, the picture (fitted, at
// most half the screen height tall, corners rounded by 16 px) and the two
// buttons Discard (closes the sheet) and Share (shares, then closes).
class PictureSheet : public QWidget {
 public:
  // `discardLabel` and `shareLabel` are the buttons' texts.
  PictureSheet(QByteArray picture, const QString& discardLabel, const QString& shareLabel, QWidget* parent = nullptr);

  PictureSheetButton* discardButton() const { return discard_; }
  PictureSheetButton* shareButton() const { return share_; }
  const QByteArray& picture() const { return picture_; }

 private:
  QByteArray picture_;
  PictureSheetButton* discard_;
  PictureSheetButton* share_;
};

// Opens the picture sheet over the viewfinder page (a modal sheet with top
// corners rounded by 22 px on the background colour).
void openPictureSheet(QWidget* page, QByteArray picture);

// Shares the picture ("Tap to share" with the picture as a JPEG file); where
// the platform cannot share files, the save panel is offered instead. Gives
// the capture cue afterwards, logs a failure as "share failed: <error>", and
// closes the sheet of `sheet` while it is shown.
QCoro::Task<> sharePicture(QWidget* sheet, QByteArray picture);

}  // namespace orvane::viewfinder
