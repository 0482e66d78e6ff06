/*
 * Shows a single image by URL on black, with a close button in its own row above the image. The
 * button, Escape and the back key, and a back request from the route all end in closeView(), which
 * closes the route with a null result. It shares pushFullScreenPage() with the frame players but
 * has no frames, timer or index.
 */
#include "weather/space_weather/ui/full_screen_image_view.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "weather/aurora/ui/aurora_image_view.h"
#include "weather/space_weather/ui/full_screen_frame_page.h"

namespace orvane::weather {
namespace {

// A standard 48 px icon button with a white close icon.
class CloseIconButton : public QAbstractButton {
 public:
  explicit CloseIconButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("fullScreenImageClose");
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(platform::ui::materialIconFont(24));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("close"));
  }
  // The tooltip is set on show, once the button stands in the page's widget tree, where the
  // message lookup starts.
  void showEvent(QShowEvent* event) override {
    QAbstractButton::showEvent(event);
    setToolTip(common::viewMessage(this, "action_close"));
  }
};

}  // namespace

FullScreenImageView::FullScreenImageView(std::string url, QWidget* parent) : QWidget(parent) {
  setObjectName("fullScreenImageView");
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Lets the page take the keyboard focus, which keyPressEvent() needs to see Escape.
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);  // the safe area comes as the page's margins
  column->setSpacing(0);
  closeButton_ = new CloseIconButton(this);
  connect(static_cast<QAbstractButton*>(closeButton_), &QAbstractButton::clicked, this, [this] { closeView(); });
  column->addWidget(closeButton_, 0, Qt::AlignLeft);
  image_ = new AuroraImageView(this);
  // The stretch of 1 gives the image all the height the button row leaves.
  column->addWidget(image_, 1);
  image_->setUrl(std::move(url));
}

void FullScreenImageView::closeView() {
  // Does nothing when the view is not inside a route.
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(nullptr);
}

void FullScreenImageView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    closeView();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FullScreenImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

QCoro::Task<> openFullScreenImageView(QWidget* context, std::string url) {
  // Made without a parent: pushFullScreenPage() hands it to a route, or deletes it when there is
  // no navigator.
  auto* view = new FullScreenImageView(std::move(url));
  const QPointer<FullScreenImageView> page(view);
  // Completes when the page has closed. The result is dropped, as there is no index to give back.
  co_await pushFullScreenPage(context, view, "weather.full_screen_image", [page] {
    if (page) page->closeView();
  });
}

}  // namespace orvane::weather
