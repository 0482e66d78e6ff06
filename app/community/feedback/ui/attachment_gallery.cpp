/*
 * Builds a black page that shows a message's images one at a time, with a title and a counter
 * above. Side buttons, arrow keys and swipes end in showPage, which updates the page, the title
 * and the counter together. The constructor adds one page per image in list order, so index_ fits
 * both images_ and pages_. It calls showPage last, because that method needs the three member
 * widgets to exist.
 */
#include "community/feedback/ui/attachment_gallery.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "community/feedback/ui/gallery_image_viewer.h"
#include "platform/ui/navigator.h"
#include "user_data/files/picture_file_names.h"

namespace orvane::community {


AttachmentGallery::AttachmentGallery(std::vector<FeedbackAttachment> images, int startIndex, QWidget* parent)
    : QWidget(parent), images_(std::move(images)) {
  setObjectName("feedback-attachment-gallery");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* close = new QToolButton;
  close->setText("\u2715");
  close->setStyleSheet("color: white;");
  // Without a navigator around this widget the click does nothing.
  connect(close, &QToolButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  title_ = new QLabel;
  title_->setObjectName("feedback-gallery-title");
  title_->setWordWrap(true);
  // Room for two text lines plus 4 px, so a long wrapped name cannot push the images down.
  title_->setMaximumHeight(title_->fontMetrics().lineSpacing() * 2 + 4);
  title_->setStyleSheet("color: white; font-weight: bold;");
  counter_ = new QLabel;
  counter_->setObjectName("feedback-gallery-counter");
  counter_->setStyleSheet("color: white;");
  bar->addWidget(close);
  bar->addWidget(title_, 1);
  bar->addWidget(counter_);
  layout->addLayout(bar);
  auto* body = new QHBoxLayout;
  auto* previous = new QToolButton;
  previous->setText("\u2039");
  previous->setStyleSheet("color: white; font-size: 28px;");
  auto* next = new QToolButton;
  next->setText("\u203A");
  next->setStyleSheet("color: white; font-size: 28px;");
  pages_ = new QStackedWidget;
  for (const FeedbackAttachment& image : images_) {
    auto* page = new GalleryImageViewer(image);
    // The direction is added to the current index: 1 on page 2 asks for page 3.
    page->onSwipe = [this](int direction) { showPage(index_ + direction); };
    pages_->addWidget(page);
  }
  body->addWidget(previous);
  body->addWidget(pages_, 1);
  body->addWidget(next);
  layout->addLayout(body, 1);
  connect(previous, &QToolButton::clicked, this, [this] { showPage(index_ - 1); });
  connect(next, &QToolButton::clicked, this, [this] { showPage(index_ + 1); });
  // An index not in the list (-1 when the tapped image was not found) opens the first.
  showPage(startIndex >= 0 && startIndex < static_cast<int>(images_.size()) ? startIndex : 0);
}

void AttachmentGallery::showPage(int index) {
  if (images_.empty()) {
    counter_->setText("0/0");
    return;
  }
  // Stops at the ends instead of wrapping: with 3 images, 3 becomes 2 and -1 becomes 0. The empty
  // list has to be handled before this, since std::clamp is undefined when the upper bound (-1) is
  // below the lower.
  index_ = std::clamp(index, 0, static_cast<int>(images_.size()) - 1);
  pages_->setCurrentIndex(index_);
  title_->setText(user_data::uploadedFileDisplayName(QString::fromStdString(images_[index_].name)));
  counter_->setText(QString("%1/%2").arg(index_ + 1).arg(images_.size()));
}

void AttachmentGallery::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Right) {
    showPage(index_ + 1);
  } else if (event->key() == Qt::Key_Left) {
    showPage(index_ - 1);
  } else {
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
  }
}

}  // namespace orvane::community
