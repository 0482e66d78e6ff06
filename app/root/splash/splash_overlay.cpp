/*
 * Runs the splash from one animation that moves both the logo's layers and the wordmark painted
 * here. The constructor loads the images, builds the logo and attaches its listeners, and only
 * then starts the animation. Resizing places the logo from the same column layout that painting
 * uses for the wordmark, so the two stay aligned. Completion starts a short timer, which makes the
 * final callback.
 */
#include "root/splash/splash_overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"
#include "root/splash/splash_vector_images.h"

namespace orvane::root {

SplashOverlay::SplashOverlay(std::function<void()> onFinished, QWidget* parent)
    : QWidget(parent), onFinished_(std::move(onFinished)), animation_(platform::ui::Motion{.duration = kDuration}) {
  // Synchronous from the compiled-in resources, before the first frame.
  preloadSplashGraphics();
  logo_ = new SplashLogoWipe(animation_, startLogoColumn(size()).side, this);
  // Compares with the opacity of the last paint, so ticks that leave the wordmark as it was cause
  // no repaint of the overlay.
  tick_ = animation_.addListener([this] {
    if (splashFrameValues(animation_.value()).wordmarkOpacity != shownWordmark_) update();
  });
  status_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    // A second completion while the delay is running neither restarts it nor adds another
    // callback.
    if (status != platform::ui::AnimationStatus::completed || finishTimer_.active()) return;
    finishTimer_ = platform::ui::AnimationClock::current().callAfter(
        std::chrono::duration_cast<platform::ui::AnimationClock::Time>(kFinishDelay), [this] {
          // Calling an empty std::function would throw.
          if (onFinished_) onFinished_();
        });
  });
  animation_.forward();
}

void SplashOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const StartLogoColumn column = startLogoColumn(size());
  logo_->setLogoSize(column.side);
  logo_->move(static_cast<int>(std::lround(column.logo.left())), static_cast<int>(std::lround(column.logo.top())));
}

void SplashOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), kStartScreenBackground);
  const SplashFrameValues pieces = splashFrameValues(animation_.value());
  shownWordmark_ = pieces.wordmarkOpacity;
  const StartLogoColumn column = startLogoColumn(size());

  const QRectF box = column.wordmark;
  // Set after the background fill, which therefore stays opaque while only the text fades.
  painter.setOpacity(std::clamp(pieces.wordmarkOpacity, 0.0, 1.0));
  QFont font = platform::ui::Theme::of(this).font(1.0);
  const QString wordmark = QStringLiteral("Orvane Zuzur");
  font.setBold(true);
  font.setPixelSize(std::max(8, static_cast<int>(box.height() * 0.6)));
  // Scaled down to fit the box's width as well.
  const double advance = QFontMetricsF(font).horizontalAdvance(wordmark);
  // Text width grows roughly with pixel size: a box 50 high starts at 30 px, and if the text is
  // then 400 wide in a box of 200, the size becomes 15 px.
  if (advance > box.width()) font.setPixelSize(std::max(8, static_cast<int>(font.pixelSize() * box.width() / advance)));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, wordmark);
}

}  // namespace orvane::root
