#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvane::viewfinder {

// The frame of the viewfinder's compass dialogs: a card of at most 380 px
// whose content scrolls when the window is too small, headed by an icon, a
// bold title at 1.3 × the body size and a compact close button that closes
// the sheet the card stands in. Its texts are read through `textContext`
// (the view it opens over), as the card is built before its sheet holds it.
class CompassDialogCard : public QWidget {
 public:
  static constexpr int kMaxWidth = 380;

  CompassDialogCard(const QWidget* textContext, const char* icon, const QString& title, QWidget* parent = nullptr);

  // Where the content goes, below the header.
  QVBoxLayout* body() const { return body_; }
  QAbstractButton* closeButton() const { return close_; }
  // A message paragraph at 1.15 × the body size, added to the body.
  QLabel* addMessage(const QString& text, const char* objectName);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* body_ = nullptr;
  QAbstractButton* close_ = nullptr;
};

// The card in a scroll area, as the sheet content of a compass dialog.
QScrollArea* scrollingCompassSheet(CompassDialogCard* card);

}  // namespace orvane::viewfinder
