/*
 * Builds the Sun picture with the layers above it, the info bar below and, for some channels, the
 * region switches. A viewer is a snapshot of the page state: its buttons change the state, and a
 * new viewer has to be built to show the result. SunFrameImageView loads its picture in a detached
 * coroutine and puts it in a cache shared by all views, so that a rebuilt viewer finds it at once.
 * A moment frame goes before a time-lapse frame, and that before the live picture, both for the
 * image and for the time shown.
 */
#include "weather/sun_imagery/ui/sun_image_viewer.h"

#include <QCache>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/active_regions.h"
#include "weather/sun_imagery/ui/sun_image_error_panel.h"
#include "weather/sun_imagery/ui/sun_region_overlay.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

constexpr int kCornerRadius = 14;
constexpr int kBottomBandHeight = 14;
constexpr int kInfoBarHeight = 24;
constexpr int kCloseButtonSide = 32;
constexpr int kCloseButtonInset = 8;
// The time-lapse plays by rebuilding the viewer per frame; its pictures stay
// decoded here so that a frame shows at once.
constexpr int kRememberedPictures = 64;
constexpr base::Duration kLiveImageMaxAge = base::Duration::minutes(15);

QColor veilBlack() { return QColor(0, 0, 0, 140); }  // 55 % opacity

// The key of a picture in the cache. The prefix keeps the tinted and the plain form of one address
// apart, and the counter or revision makes a reload miss the cache: revision 3 of an address does
// not find the picture stored for revision 2. A missing decode width counts as 0.
QString imageKey(const SunFrameImage& image) {
  if (const auto* tinted = std::get_if<TintedHalphaImage>(&image)) {
    return QStringLiteral("tinted|%1|%2|%3")
        .arg(QString::fromStdString(tinted->url))
        .arg(tinted->reloadCounter)
        .arg(tinted->decodeWidth.value_or(0));
  }
  const auto& plain = std::get<CachedUrlImage>(image);
  return QStringLiteral("plain|%1|%2").arg(QString::fromStdString(plain.url)).arg(plain.revision);
}

// Each picture is inserted with QCache's default cost of 1, so the limit is 64 pictures, whatever
// their size. The cache owns them and drops the least recently used first.
QCache<QString, QImage>& rememberedPictures() {
  static QCache<QString, QImage> pictures(kRememberedPictures);
  return pictures;
}

// The picture of the last past frame shown, kept on screen by the next view
// until that one's own picture is ready.
QImage& lastPastPicture() {
  static QImage picture;
  return picture;
}

// Scales the image until it covers the area, keeping its proportions; what sticks out is cut off
// by the widget's edge. A 1024 by 1024 image in an area of 400 by 320 has the ratios 0.39 and
// 0.31; the larger makes it 400 by 400, so about 40 pixels are lost at the top and at the bottom.
// The image must not be null, as its size is divided by.
void paintCovering(QPainter& painter, const QRect& area, const QImage& image) {
  const double scale = std::max(static_cast<double>(area.width()) / image.width(),
                                static_cast<double>(area.height()) / image.height());
  const QSizeF size(image.width() * scale, image.height() * scale);
  // QRect::center() is in whole pixels and rounds down, 199 for a width of 400, so half a pixel is
  // added.
  const QRectF target(area.center().x() + 0.5 - size.width() / 2, area.center().y() + 0.5 - size.height() / 2,
                      size.width(), size.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
}

void paintBrokenImage(QPainter& painter, const QRect& area, const QWidget* view) {
  painter.fillRect(area, Qt::black);
  platform::ui::paintMaterialIcon(painter, QRectF(area.center() - QPointF(16, 16), QSizeF(32, 32)), "broken_image",
                                  Theme::of(view).colors().dimText, 32);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return label;
}

// A black box with the accent-coloured turning indicator centred.
QWidget* blackSpinnerBox(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("sunImageLoading"));
  // Makes the widget draw the background of its style sheet. The rule selects by object name, so
  // the black does not pass on to the children.
  box->setAttribute(Qt::WA_StyledBackground);
  box->setStyleSheet(QStringLiteral("QWidget#sunImageLoading { background: black; }"));
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(new common::LoadingSpinner(std::nullopt, 4, Theme::of(parent).colors().accent, box), 0,
                    Qt::AlignCenter);
  return box;
}

// The indicator of a time-lapse preload: the share of frames loaded.
class PreloadRing : public QWidget {
 public:
  PreloadRing(double share, QColor colour, QWidget* parent) : QWidget(parent), share_(share), colour_(colour) {
    setFixedSize(common::LoadingSpinner::kDefaultSize, common::LoadingSpinner::kDefaultSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 3 because the pen is 4 wide and reaches 2 beyond the line; without it the ring
    // would be cut at the edges.
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    QColor track = colour_;
    track.setAlphaF(0.25);
    painter.setPen(QPen(track, 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour_, 4, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, from three o'clock and counter-clockwise. Starting
    // at 90 * 16 puts the beginning at the top, and the minus makes it run clockwise: a share of
    // 0.25 gives -1440, a quarter turn.
    painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(share_ * 360 * 16)));
  }

 private:
  double share_;
  QColor colour_;
};

// Black at 55 % over the picture with an indicator and an optional line under it.
QWidget* loadingVeil(QWidget* indicator, const QString& text, QWidget* parent) {
  auto* veil = new QWidget(parent);
  veil->setObjectName(QStringLiteral("sunImageVeil"));
  veil->setAttribute(Qt::WA_StyledBackground);
  veil->setStyleSheet(QStringLiteral("QWidget#sunImageVeil { background: %1; }").arg(veilBlack().name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(veil);
  column->addStretch();
  // The indicator may come without a parent; from here on the veil owns it.
  indicator->setParent(veil);
  column->addWidget(indicator, 0, Qt::AlignCenter);
  // An empty text adds no label, so the indicator stands alone in the middle between the two
  // stretches.
  if (!text.isEmpty()) {
    auto* label = textLabel(text, Theme::of(parent).font(0.85), Qt::white, veil);
    label->setObjectName(QStringLiteral("sunImageVeilText"));
    column->addWidget(label, 0, Qt::AlignCenter);
  }
  column->addStretch();
  return veil;
}

class RoundCloseButton : public QWidget {
 public:
  RoundCloseButton(std::function<void()> onPress, QWidget* parent) : QWidget(parent), onPress_(std::move(onPress)) {
    setObjectName(QStringLiteral("sunImageCloseButton"));
    setFixedSize(kCloseButtonSide, kCloseButtonSide);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(veilBlack());
    painter.drawEllipse(rect());
    // An inset of 6 on both sides leaves 20 of the button's 32 pixels, the size of the icon.
    platform::ui::paintMaterialIcon(painter, QRectF(rect()).adjusted(6, 6, -6, -6), "close", Qt::white, 20);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release and just inside the button, so a press can be called off by moving away
    // before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPress_) onPress_();
  }

 private:
  std::function<void()> onPress_;
};

// The picture's layers, each as large as the picture, then the bottom band
// and the close button in their places.
class SunPictureStack : public QWidget {
 public:
  explicit SunPictureStack(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  // Layers lie above one another in the order they are made. Adding one neither places nor shows
  // it, so all of them have to be added before the stack is laid out and shown.
  void addLayer(QWidget* layer) {
    layer->setParent(this);
    layers_.push_back(layer);
  }
  void setBand(QWidget* band) {
    band->setParent(this);
    band_ = band;
  }
  void setCloseButton(QWidget* button) {
    button->setParent(this);
    close_ = button;
  }

 protected:
  // Places everything by hand, as the stack has no layout. The band covers the lowest 14 pixels of
  // the layers. At a width of 400 the close button gets x = 400 - 8 - 32 = 360, and it is raised
  // so that no layer takes its clicks.
  void resizeEvent(QResizeEvent*) override {
    for (QWidget* layer : layers_) layer->setGeometry(rect());
    if (band_) band_->setGeometry(0, height() - kBottomBandHeight, width(), kBottomBandHeight);
    if (close_) {
      close_->move(width() - kCloseButtonInset - close_->width(), kCloseButtonInset);
      close_->raise();
    }
  }

 private:
  std::vector<QWidget*> layers_;
  QWidget* band_ = nullptr;
  QWidget* close_ = nullptr;
};

// The live view's centred readout: a small sun and the sunspot number.
QWidget* sunspotPill(int number, QWidget* parent) {
  auto* pill = new QWidget(parent);
  pill->setObjectName(QStringLiteral("sunSunspotPill"));
  pill->setAttribute(Qt::WA_StyledBackground);
  pill->setStyleSheet(QStringLiteral("QWidget#sunSunspotPill { background: rgba(0, 0, 0, 89); border-radius: 10px; }"));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(8, 1, 8, 1);
  row->setSpacing(4);
  auto* icon = new QLabel(pill);
  icon->setPixmap(platform::ui::materialIconPixmap("wb_sunny", QColor::fromRgb(kSunspotRegionColour), 12,
                                                   pill->devicePixelRatioF()));
  row->addWidget(icon);
  auto* text = textLabel(common::viewMessage(parent, "sun_stat_sunspots") + ' ' + QString::number(number),
                         Theme::of(parent).font(0.85, 700), Qt::white, pill);
  text->setObjectName(QStringLiteral("sunSunspotNumber"));
  row->addWidget(text);
  return pill;
}

// Three parts in a row: the time of the picture or the word for live at the left, the sunspot
// number in the middle, the channel at the right. The outer two have equal stretch, which holds
// the pill near the centre.
QWidget* infoBar(const LiveSunPageState& state, const SunImageryChannel& channel, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("sunImageInfoBar"));
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QStringLiteral("QWidget#sunImageInfoBar { background: black; }"));
  bar->setFixedHeight(kInfoBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 0, 10, 0);
  const Theme& theme = Theme::of(parent);
  QString timeText;
  if (state.momentFrame) {
    timeText = QString::fromStdString(sunFrameTimeLabel(parent, state.momentFrame->time));
  } else if (state.frames.empty()) {
    timeText = common::viewMessage(parent, "text_live");
  } else {
    timeText = QString::fromStdString(sunFrameTimeLabel(parent, state.frames[state.frameIndex].time));
  }
  auto* time = textLabel(timeText, theme.font(0.85, 700), Qt::white, bar);
  time->setObjectName(QStringLiteral("sunImageTime"));
  row->addWidget(time, 1, Qt::AlignLeft | Qt::AlignVCenter);
  // The number is shown for the live view alone, because it is counted from the current regions,
  // and not before regions have been loaded.
  if (!state.momentFrame && state.frames.empty() && !state.regions.empty()) {
    // Made under parent to find its theme and texts; adding it to the row makes it a child of the
    // bar.
    row->addWidget(sunspotPill(sunspotNumber(state.regions), parent), 0, Qt::AlignCenter);
  }
  QColor labelColour(Qt::white);
  labelColour.setAlphaF(0.85);
  auto* label = textLabel(QString::fromStdString(channelDisplayLabel(channel, *common::appLocalizationsOf(parent))),
                          theme.font(0.72), labelColour, bar);
  label->setObjectName(QStringLiteral("sunImageChannel"));
  row->addWidget(label, 1, Qt::AlignRight | Qt::AlignVCenter);
  return bar;
}

// The two region switches side by side and centred, the second under the
// first when both do not fit.
class RegionSwitchBar : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kPadding = 6;

  explicit RegionSwitchBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("liveSunRegionPillsInImageFrame"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#liveSunRegionPillsInImageFrame { background: black; }"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Has the surrounding layout ask heightForWidth, since the bar grows taller when the switches
    // no longer fit side by side.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  // Does not take the switch over: it must have been made as a child of this bar, or its geometry
  // would refer to another widget.
  void addSwitch(SunRegionSwitch* pill) { switches_.push_back(pill); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(width, false); }
  // The narrowest width that still allows one row. Switches 120 and 100 wide give 120 + 100 + 3 *
  // 8 = 244.
  QSize sizeHint() const override {
    int width = 0;
    for (const QWidget* pill : switches_) width += pill->sizeHint().width() + kGap;
    return {width + kGap, heightForWidth(width + kGap)};
  }

 protected:
  void resizeEvent(QResizeEvent*) override { arrange(width(), true); }

 private:
  // Measures and places with the same arithmetic, so the height promised by heightForWidth is the
  // one resizeEvent uses. With apply false no switch is moved. The result is the height needed.
  int arrange(int width, bool apply) const {
    // Starts one gap below zero so that gaps count just between switches: widths 120 and 100 make
    // 228, which fits one row from a bar width of 244 on.
    int together = -kGap;
    int rowHeight = 0;
    for (const QWidget* pill : switches_) {
      together += pill->sizeHint().width() + kGap;
      rowHeight = std::max(rowHeight, pill->sizeHint().height());
    }
    const bool oneRow = together <= width - 2 * kGap;
    if (oneRow) {
      int x = (width - together) / 2;
      for (QWidget* pill : switches_) {
        if (apply) pill->setGeometry(x, kPadding, pill->sizeHint().width(), pill->sizeHint().height());
        x += pill->sizeHint().width() + kGap;
      }
      return rowHeight + 2 * kPadding;
    }
    int y = kPadding;
    for (QWidget* pill : switches_) {
      const QSize hint = pill->sizeHint();
      if (apply) pill->setGeometry((width - hint.width()) / 2, y, hint.width(), hint.height());
      y += hint.height() + kGap;
    }
    // Takes back the gap after the last switch and adds the lower padding. Two switches 30 high
    // end at y = 82, which gives 80, that is 6 + 30 + 8 + 30 + 6.
    return y - kGap + kPadding;
  }

  std::vector<SunRegionSwitch*> switches_;
};

QWidget* regionSwitches(LiveSunPageState& state, QWidget* parent) {
  auto* bar = new RegionSwitchBar(parent);
  // The handlers keep this pointer, so the state must outlive the bar. They flip the flag inside
  // change(), the same way the page changes its channel, rather than setting it directly.
  LiveSunPageState* target = &state;
  bar->addSwitch(new SunRegionSwitch(
      common::viewMessage(parent, "sun_sunspot_regions"), QColor::fromRgb(kSunspotRegionColour),
      state.showSunspotRegions,
      [target] { target->change([target] { target->showSunspotRegions = !target->showSunspotRegions; }); }, bar));
  bar->addSwitch(new SunRegionSwitch(
      common::viewMessage(parent, "sun_halpha_regions"), QColor::fromRgb(kHalphaRegionColour),
      state.showHalphaRegions,
      [target] { target->change([target] { target->showHalphaRegions = !target->showHalphaRegions; }); }, bar));
  return bar;
}

// The live picture of the channel: H-alpha from the newest archive frame,
// any other from its latest address.
QWidget* liveImage(const LiveSunPageState& state, const SunImageryChannel& channel, QWidget* parent) {
  if (channel.isGongHalpha) {
    if (!state.liveFrame) {
      if (state.liveFrameLoading) return blackSpinnerBox(parent);
      // An image without an address counts as failed from the start. The kind past makes it draw
      // the broken-image icon instead of the error panel, as there is no load error to explain.
      auto* broken = new SunFrameImageView(CachedUrlImage{}, SunFrameImageView::Kind::past, parent);
      return broken;
    }
    if (channel.tinted) {
      return new SunFrameImageView(TintedHalphaImage{.url = state.liveFrame->url, .reloadCounter = state.imageReloadCounter},
                                   SunFrameImageView::Kind::live, parent);
    }
    return new SunFrameImageView(CachedUrlImage{.url = state.liveFrame->url, .revision = state.imageReloadCounter},
                                 SunFrameImageView::Kind::live, parent);
  }
  // The address stays the same while the picture behind it changes, so an age limit of 15 minutes
  // goes with it. The archive frames above have no such limit set here.
  return new SunFrameImageView(
      CachedUrlImage{.url = channel.latestUrl, .revision = state.imageReloadCounter, .maxAge = kLiveImageMaxAge},
      SunFrameImageView::Kind::live, parent);
}

}  // namespace

std::string sunFrameTimeLabel(const QObject* view, const base::DateTime& time) {
  const common::FormatContext context = common::formatContextOf(view);
  const base::DateTime local = time.toLocal();
  return common::formatMonthDay(context, local) + "  " + common::formatClockTime(context, local);
}

// Ends in one of three states: failed for an empty address, shown for a picture found in the
// cache, or loading with the coroutine started. In the first two no load is started.
SunFrameImageView::SunFrameImageView(SunFrameImage image, Kind kind, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), kind_(kind) {
  setObjectName(QStringLiteral("sunFrameImage"));
  const auto* plain = std::get_if<CachedUrlImage>(&image_);
  if (plain && plain->url.empty()) {
    status_ = Status::failed;  // no frame to show
    return;
  }
  if (const QImage* remembered = rememberedPictures().object(imageKey(image_))) {
    // The cache keeps its picture and may drop it later, so the view holds its own QImage, which
    // shares the pixels.
    picture_ = *remembered;
    status_ = Status::shown;
    if (kind_ == Kind::past) lastPastPicture() = picture_;
    return;
  }
  // Just the live kind gets a spinner. A past view keeps the previous frame on screen while it
  // loads, so playback does not flicker.
  if (kind_ == Kind::live) stand_in_ = blackSpinnerBox(this);
  platform::runDetached(load());
}

// The view may be deleted while the load is waiting. The coroutine therefore works on local copies
// and touches no member after the wait until alive has been checked; the weak pointer expires
// together with the view's own alive_.
QCoro::Task<void> SunFrameImageView::load() {
  const std::weak_ptr<int> alive = alive_;
  const SunFrameImage image = image_;
  QImage decoded;
  std::exception_ptr failure;
  try {
    decoded = co_await loadSunFrameImage(image);
    // A picture that arrived but did not decode is treated like a failed load.
    if (decoded.isNull()) throw std::runtime_error("Sun image did not decode: " + imageKey(image).toStdString());
  } catch (...) {
    // Just stored here and handled after the check below, because fail() uses members of the view.
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failure) {
    fail(failure);
    co_return;
  }
  // The cache gets its own QImage object and owns it. This has to come before decoded is moved
  // from.
  rememberedPictures().insert(imageKey(image), new QImage(decoded));
  picture_ = std::move(decoded);
  if (kind_ == Kind::past) lastPastPicture() = picture_;
  status_ = Status::shown;
  if (stand_in_) {
    stand_in_->deleteLater();
    stand_in_ = nullptr;
  }
  update();
}

// Replaces the spinner according to the kind: a live view gets the error panel with the reason, a
// past view has no child and paints the broken-image icon itself.
void SunFrameImageView::fail(std::exception_ptr error) {
  status_ = Status::failed;
  if (stand_in_) stand_in_->deleteLater();
  stand_in_ = nullptr;
  if (kind_ == Kind::live) {
    stand_in_ = new SunImageErrorPanel(std::move(error), this);
    // Placed and shown by hand, because the view may already be visible with its final size and
    // then no resize or show event would do it.
    stand_in_->setGeometry(rect());
    stand_in_->show();
  }
  update();
}

void SunFrameImageView::resizeEvent(QResizeEvent*) {
  if (stand_in_) stand_in_->setGeometry(rect());
}

void SunFrameImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  switch (status_) {
    case Status::shown:
      painter.fillRect(rect(), Qt::black);
      paintCovering(painter, rect(), picture_);
      break;
    case Status::failed:
      // A failed live view paints nothing here, since its error panel covers the whole area.
      if (kind_ == Kind::past) paintBrokenImage(painter, rect(), this);
      break;
    case Status::loading:
      painter.fillRect(rect(), Qt::black);
      // Bridges the time until this frame is ready with the last past picture shown by any view.
      // Without one the area stays black.
      if (kind_ == Kind::past && !lastPastPicture().isNull()) paintCovering(painter, rect(), lastPastPicture());
      break;
  }
}

SunRegionSwitch::SunRegionSwitch(const QString& label, QColor colour, bool on, std::function<void()> onToggle,
                                 QWidget* parent)
    : QWidget(parent), label_(label), colour_(colour), on_(on), onToggle_(std::move(onToggle)) {
  setObjectName(QStringLiteral("sunRegionSwitch"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SunRegionSwitch::sizeHint() const {
  const QFontMetrics metrics(Theme::of(this).font(0.85, on_ ? 700 : 500));
  // Left padding 12, dot 9, gap 7, text, right padding 12: a text 100 wide gives 140. The font is
  // bolder when on, so the width depends on the state, and paintEvent has to use the same weights
  // and offsets.
  return {12 + 9 + 7 + metrics.horizontalAdvance(label_) + 12, metrics.height() + 12};
}

void SunRegionSwitch::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards, so the border of width 1 falls on whole pixels and is not cut at the
  // edge.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(on_ ? theme.colors().accentBorder : theme.colors().border, 1));
  painter.setBrush(on_ ? theme.colors().accentSoft : theme.colors().surfaceAlt);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  const QRectF dot(12.75, height() / 2.0 - 3.75, 7.5, 7.5);  // 9 wide with its 1.5 ring
  painter.setPen(QPen(colour_, 1.5));
  painter.setBrush(on_ ? QBrush(colour_) : Qt::NoBrush);
  painter.drawEllipse(dot);
  painter.setFont(theme.font(0.85, on_ ? 700 : 500));
  painter.setPen(on_ ? theme.colors().text : theme.colors().dimText);
  painter.drawText(QRectF(12 + 9 + 7, 0, width() - 28, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
}

void SunRegionSwitch::mouseReleaseEvent(QMouseEvent* event) {
  // Does not change on_ itself. The new look comes when the viewer is built again from the changed
  // state.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) onToggle_();
}

// The viewer keeps references into the state through its handlers, so the state must outlive it.
// Layers are added from the bottom up: the picture, the region overlay, the loading veils; the
// band and the close button come last and lie on top.
QWidget* buildSunImageViewer(LiveSunPageState& state, const SunImageryChannel& channel, QWidget* parent) {
  auto* viewer = new QWidget(parent);
  viewer->setObjectName(QStringLiteral("sunImageViewer"));
  auto* column = new QVBoxLayout(viewer);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* picture = new SunPictureStack(viewer);
  if (state.momentFrame) {
    picture->addLayer(new SunFrameImageView(sunFrameImage(state.momentFrame->url, channel.tinted,
                                                          state.imageReloadCounter),
                                            SunFrameImageView::Kind::past, picture));
  } else if (!state.frames.empty()) {
    picture->addLayer(new SunFrameImageView(sunFrameImage(state.frames[state.frameIndex].url, channel.tinted,
                                                          state.imageReloadCounter),
                                            SunFrameImageView::Kind::past, picture));
  } else {
    picture->addLayer(liveImage(state, channel, picture));
  }
  // The regions are drawn on the live picture or a time-lapse frame, not on a single moment frame
  // nor while frames or a moment are loading.
  if (channel.sdoCode && !state.loadingFrames && !state.momentFrame && !state.momentLoading) {
    // The overlay is built for the time of the frame shown, or for now with the live picture, so
    // that the marks match the position of the regions at that time.
    const base::DateTime moment = state.frames.empty() ? base::DateTime::now().toUtc()
                                                       : state.frames[state.frameIndex].time;
    // The overlay may be null, and then no layer is added.
    if (auto* overlay = buildSunRegionOverlay(moment, state.showSunspotRegions, state.showHalphaRegions,
                                              state.regions, picture)) {
      picture->addLayer(overlay);
    }
  }
  const QColor accent = Theme::of(parent).colors().accent;
  if (state.loadingFrames) {
    // Until the total is known a plain spinner says that frames are being looked for; this also
    // keeps the division below from a zero total. Later 12 of 48 frames make a share of 0.25.
    if (state.preloadTotal > 0) {
      const QString text = common::viewMessage(
          parent, "sun_loading_frames",
          {{"loaded", static_cast<std::int64_t>(state.preloadedCount)},
           {"total", static_cast<std::int64_t>(state.preloadTotal)}});
      const double share = static_cast<double>(state.preloadedCount) / static_cast<double>(state.preloadTotal);
      picture->addLayer(loadingVeil(new PreloadRing(share, accent, nullptr), text, picture));
    } else {
      picture->addLayer(loadingVeil(new common::LoadingSpinner(std::nullopt, 4, accent),
                                    common::viewMessage(parent, "sun_finding_frames"), picture));
    }
  }
  if (state.momentLoading) {
    picture->addLayer(loadingVeil(new common::LoadingSpinner(std::nullopt, 4, accent), QString(), picture));
  }
  auto* band = new QWidget(picture);
  band->setObjectName(QStringLiteral("sunImageBottomBand"));
  band->setAttribute(Qt::WA_StyledBackground);
  band->setStyleSheet(QStringLiteral("QWidget#sunImageBottomBand { background: black; }"));
  picture->setBand(band);
  // There is something to close when a time-lapse or a moment frame is shown. While frames load
  // the button is left out, and the play button shows cancel instead.
  if (!state.loadingFrames && (!state.frames.empty() || state.momentFrame)) {
    LiveSunPageState* target = &state;
    picture->setCloseButton(new RoundCloseButton(
        [target] {
          // Decided at the press from the state of that time, not from when the button was made. A
          // moment frame is closed first, even if time-lapse frames are there as well.
          if (target->momentFrame) {
            target->closeSunMoment();
          } else {
            target->clearSunTimelapse();
          }
        },
        picture));
  }
  column->addWidget(picture, 1);
  column->addWidget(infoBar(state, channel, viewer));
  if (channel.sdoCode) column->addWidget(regionSwitches(state, viewer));

  // Rounded corners that clip the contents.
  struct Clip : QObject {
    using QObject::QObject;
    // Cuts the viewer and all its children to the rounded shape with a mask, which has to be made
    // again for every size. The widget already has its new size when the event arrives, and
    // returning false lets it handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize) {
        auto* widget = static_cast<QWidget*>(watched);
        QPainterPath path;
        path.addRoundedRect(QRectF(widget->rect()), kCornerRadius, kCornerRadius);
        widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
      }
      return false;
    }
  };
  // The filter is a child of the viewer, so it lasts as long as the widget it watches.
  viewer->installEventFilter(new Clip(viewer));
  return viewer;
}

}  // namespace orvane::weather
