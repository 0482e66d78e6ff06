/*
 * Shows one picture on black with a control bar under it and draws loading progress over it.
 * setContent replaces the whole state, starts a load if the picture's key is new, and rebuilds the
 * bar; paintEvent then draws from that state. Loads run detached and return through a callback
 * that files the result under its key and asks for a repaint. A key goes from loading_ to either
 * pictures_ or failed_.
 */
#include "weather/aurora/ui/aurora_image_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <exception>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr int kBarHeight = 36;
// The pictures kept in memory: a thinned animation and the live picture.
constexpr std::size_t kKeptPictures = 100;

// Calls `done` after success and failure alike, because the caller must clear its loading mark
// either way; a throw is logged and passed on as an empty optional. The arguments are taken by
// value because the coroutine can outlive the call that starts it.
QCoro::Task<> loadInto(QPointer<AuroraImagePanel> panel, CachedUrlImage image,
                       std::function<void(QPointer<AuroraImagePanel>, std::optional<QImage>)> done) {
  std::optional<QImage> picture;
  try {
    picture = co_await image.load();
  } catch (...) {
    platform::logLine("aurora picture failed: " + platform::describeError(std::current_exception()));
  }
  done(panel, std::move(picture));
}

}  // namespace

// resizeEvent and setContent use the bar and the spinner without a null check, so both are made
// here.
AuroraImagePanel::AuroraImagePanel(std::function<void()> onClose, std::function<void()> onFullScreen, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)), onFullScreen_(std::move(onFullScreen)) {
  setObjectName("auroraImagePanel");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  bar_ = new QWidget(this);
  bar_->setObjectName("auroraImageBar");
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(6, 0, 6, 0);
  spinner_ = new common::LoadingSpinner(28, 3, QColor(Qt::white), this);
  spinner_->hide();
  platform::ui::Theme::repaintOnChange(this);
  rebuildBar();
}

// The revision is part of the key, so the same URL with a new revision is loaded again, even after
// a failure.
std::string AuroraImagePanel::keyOf(const CachedUrlImage& image) {
  return std::to_string(image.revision) + " " + image.url;
}

void AuroraImagePanel::setContent(AuroraPanelContent content) {
  content_ = std::move(content);
  loadShownPicture();
  rebuildBar();
  // A total of 0 means that the number of frames is not known yet, so the spinner turns. With 40
  // frames to preload and `busy` unset it hides, and paintEvent draws the progress ring instead.
  const bool indeterminate = content_.busy || (content_.gathering && content_.framesToPreload == 0);
  spinner_->setVisible(indeterminate);
  // Called directly to place the bar and the spinner without a size change; the handler ignores
  // its argument, so null will do.
  resizeEvent(nullptr);
  update();
}

bool AuroraImagePanel::hasShownPicture() const {
  return content_.image && pictures_.contains(keyOf(*content_.image));
}

bool AuroraImagePanel::shownPictureFailed() const {
  return content_.image && failed_.contains(keyOf(*content_.image));
}

QString AuroraImagePanel::overlayText() const {
  if (!content_.gathering) return {};
  if (content_.framesToPreload == 0) return common::viewMessage(this, "sun_finding_frames");
  return common::viewMessage(this, "sun_loading_frames",
                             {{"loaded", static_cast<std::int64_t>(content_.framesPreloaded)},
                              {"total", static_cast<std::int64_t>(content_.framesToPreload)}});
}

void AuroraImagePanel::loadShownPicture() {
  if (!content_.image) return;
  const std::string key = keyOf(*content_.image);
  // Animation ticks come through here, so a key that is loaded, failed or under way starts
  // nothing. failed_ is never emptied, so this panel does not try a failed key again.
  if (pictures_.contains(key) || failed_.contains(key) || loading_.contains(key)) return;
  // At 100 pictures the whole store is dropped, not just the oldest; a dropped picture is loaded
  // again when it is next shown.
  if (pictures_.size() >= kKeptPictures) pictures_.clear();
  // Marked before the load starts: a load that finished at once would otherwise find no mark to
  // erase, and the later mark would block this key.
  loading_.insert(key);
  platform::runDetached(loadInto(this, *content_.image,
                                 [key](QPointer<AuroraImagePanel> panel, std::optional<QImage> picture) {
                                   // The panel may have been destroyed during the load; the
                                   // QPointer is then null and the result is dropped.
                                   if (!panel) return;
                                   panel->loading_.erase(key);
                                   if (picture && !picture->isNull()) {
                                     panel->pictures_[key] = std::move(*picture);
                                   } else {
                                     panel->failed_.insert(key);
                                   }
                                   panel->update();
                                 }));
}

// Fills the bar with new widgets each time, so a pointer to an earlier button or label must not be
// kept across setContent.
void AuroraImagePanel::rebuildBar() {
  auto* row = static_cast<QHBoxLayout*>(bar_->layout());
  common::clearLayout(row);
  if (content_.showClose) {
    auto* close = new common::CompactIconButton("close", onClose_, {}, bar_);
    close->setObjectName("auroraClose");
    row->addWidget(close);
  }
  if (content_.liveDot) {
    auto* dot = common::iconLabel("circle", 8, content_.modeColour, bar_);
    row->addWidget(dot);
    row->addSpacing(4);
  }
  auto* mode = common::themedLabel(content_.modeLabel, bar_, 0.8, 700, content_.modeColour, false);
  mode->setObjectName("auroraMode");
  row->addWidget(mode);
  row->addStretch(1);
  if (!content_.timeText.isEmpty()) {
    auto* time = common::themedLabel(content_.timeText, bar_, 0.8, 600, QColor(Qt::white), false);
    time->setObjectName("auroraFrameTime");
    row->addWidget(time);
    auto* full = new common::CompactIconButton("fullscreen", onFullScreen_, {}, bar_);
    full->setObjectName("auroraFullScreen");
    row->addWidget(full);
  }
}

QSize AuroraImagePanel::sizeHint() const { return QSize(320, heightForWidth(320)); }

// A square picture area plus the bar: width 320 gives height 356.
int AuroraImagePanel::heightForWidth(int width) const { return width + kBarHeight; }

QRectF AuroraImagePanel::pictureArea() const { return QRectF(0, 0, width(), std::max(0, height() - kBarHeight)); }

void AuroraImagePanel::resizeEvent(QResizeEvent*) {
  bar_->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
  const QRectF area = pictureArea();
  const QSize side = spinner_->sizeHint();
  // The 12 pixels up match the centre of the progress ring and leave room for the text, which
  // starts 10 pixels below the middle.
  spinner_->move(static_cast<int>(area.center().x() - side.width() / 2.0),
                 static_cast<int>(area.center().y() - side.height() / 2.0 - 12));
}

void AuroraImagePanel::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), Qt::black);
  const QRectF area = pictureArea();
  const QRectF iconBox(area.center().x() - 24, area.center().y() - 24, 48, 48);
  if (!content_.image) {
    platform::ui::paintMaterialIcon(painter, iconBox, "cloud_off", QColor(255, 255, 255, 110), 48);
  } else if (const auto found = pictures_.find(keyOf(*content_.image)); found != pictures_.end()) {
    // A 1000 by 500 picture in a 320 by 320 area becomes 320 by 160 and is drawn from y = 80.
    const QSizeF fitted = QSizeF(found->second.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    painter.drawImage(target, found->second);
  } else if (failed_.contains(keyOf(*content_.image))) {
    platform::ui::paintMaterialIcon(painter, iconBox, "broken_image", QColor(255, 255, 255, 110), 48);
  }

  if (content_.gathering || content_.busy) {
    painter.fillRect(area, QColor(0, 0, 0, 140));
    if (content_.gathering && content_.framesToPreload > 0) {
      const double progress = static_cast<double>(content_.framesPreloaded) / content_.framesToPreload;
      const QRectF ring(area.center().x() - 14, area.center().y() - 26, 28, 28);
      painter.setPen(QPen(QColor(255, 255, 255, 60), 3));
      painter.drawEllipse(ring);
      painter.setPen(QPen(theme.colors().accent, 3, Qt::SolidLine, Qt::RoundCap));
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
      // therefore starts at the top and runs clockwise: 10 of 40 frames give a span of -1440, a
      // quarter turn.
      painter.drawArc(ring, 90 * 16, -static_cast<int>(progress * 360 * 16));
    }
    const QString text = overlayText();
    if (!text.isEmpty()) {
      painter.setPen(Qt::white);
      painter.setFont(theme.font(0.85, 600));
      painter.drawText(QRectF(area.left(), area.center().y() + 10, area.width(), 24), Qt::AlignCenter, text);
    }
  }
}

}  // namespace orvane::weather
