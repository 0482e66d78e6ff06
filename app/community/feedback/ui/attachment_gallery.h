#pragma once

#include <QWidget>
#include <vector>

#include "community/feedback/core/feedback_message.h"

class QLabel;
class QStackedWidget;

namespace orvane::community {

// The full-screen gallery of a message's images on black: the current
// image's name and "n / count" above, the images fitted one per page; the
// arrow keys, the side buttons and a sideways swipe go to the neighbouring ones.
class AttachmentGallery : public QWidget {
 public:
  AttachmentGallery(std::vector<FeedbackAttachment> images, int startIndex, QWidget* parent = nullptr);
  int currentIndex() const { return index_; }
  void showPage(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<FeedbackAttachment> images_;
  int index_ = 0;
  QLabel* title_;
  QLabel* counter_;
  QStackedWidget* pages_;
};

}  // namespace orvane::community
