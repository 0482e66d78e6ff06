/*
 * Shows an all-sky chart in a box with a row of layer chips centred under it. The view keeps the
 * owner's inputs and its own layer switches; new inputs, chip taps, language changes and showing
 * lead to refresh(), which hands both to the chips and the box and then lays them out. The box
 * turns them into a painter value, caches the Moon's position for that instant and place, and
 * paints the chart with the Moon icon on top. Picture and catalogue loading start at the first
 * show, not at construction.
 */
#include "planning/milky_way/ui/sky_dome_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/angle_math.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "l10n/generated/cards_messages.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/milky_way/core/dome_sky_positions.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/milky_way/ui/sky_dome_painter.h"
#include "planning/milky_way/ui/sky_marker_label.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kMoonIcon = 17;
constexpr double kMoonPicture = 0.85;  // of the icon box
constexpr QRgb kMoonLabelColour = 0xFFE8E8F6u;
constexpr QRgb kMoonShadow = 0xCC111111u;
constexpr int kOverlayInset = 6;
constexpr int kChipGap = 8;      // between the dome box and the chips
constexpr int kChipSpacing = 6;  // between two chips
constexpr double kChipPadX = 10;
constexpr double kChipPadY = 4;

// Blends each channel separately, alpha included: t = 0 gives a and t = 1 gives b. An alpha going
// from 0.85 to 1 is 0.925 at t = 0.5.
QColor mixColours(const QColor& a, const QColor& b, double t) {
  const auto lerp = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
  return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                          lerp(a.alphaF(), b.alphaF()));
}

// The switch of a layer in the state.
bool& layerSwitch(SkyDomeViewState& state, SkyDomeLayer layer) {
  switch (layer) {
    case SkyDomeLayer::lightPollution:
      return state.lightPollution;
    case SkyDomeLayer::terrain:
      return state.terrain;
    case SkyDomeLayer::halpha:
      break;
  }
  // The halpha case leaves the switch to end here, so there is a reference to return on every
  // path. Callers write through it, so the state must outlive its use.
  return state.halpha;
}

// The cards messages above a view; none while it has no place in a window yet
// (the owner may build it before adding it), and it reads them again when shown.
std::shared_ptr<const common::AppLocalizations> cardsAbove(const QObject* view) {
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(view);
  return scope ? scope->cards() : nullptr;
}

}  // namespace

// One layer's pill: its label bold at 0.72 of the base size; accent with the
// background's colour for its text while on, surfaceAlt at 0.85 with the
// text colour while off, the colours moving over 200 ms.
class SkyDomeLayerChip : public QWidget {
 public:
  SkyDomeLayerChip(bool on, std::function<void()> tap, QWidget* parent)
      : QWidget(parent), on_(on), tap_(std::move(tap)), fade_({.duration = std::chrono::milliseconds(200)}) {
    // The value is set before the listener is attached, so a new chip appears at once in its
    // starting colours instead of fading in.
    fade_.setValue(on ? 1 : 0);
    fadeListener_ = fade_.addListener([this] { update(); });
    setCursor(Qt::PointingHandCursor);
    platform::ui::Theme::repaintOnChange(this);
  }

  // The text is painted by the chip itself, so it is also given as the accessible name. The size
  // depends on it, hence the geometry update; refresh() then reads sizeHint() to place the chip.
  void setLabel(QString label) {
    label_ = std::move(label);
    setAccessibleName(label_);
    updateGeometry();
    update();
  }
  const QString& label() const { return label_; }
  bool isOn() const { return on_; }
  // refresh() calls this for each chip whenever anything changes, so an unchanged switch must
  // leave the fade alone.
  void setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    on ? fade_.forward() : fade_.reverse();
  }

  // Rounded up so that the text keeps its full padding: a label 61.3 px wide needs 81.3 and gets
  // 82.
  QSize sizeHint() const override {
    const QFontMetricsF metrics(font());
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(label_) + 2 * kChipPadX)),
                 static_cast<int>(std::ceil(metrics.height() + 2 * kChipPadY)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = platform::ui::Theme::of(this).colors();
    const double t = fade_.value();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The 0.85 multiplies the opacity the theme colour already has, so a translucent surface stays
    // proportionally translucent.
    painter.setBrush(mixColours(platform::ui::withAlpha(colors.surfaceAlt, 0.85 * colors.surfaceAlt.alphaF()),
                                colors.accent, t));
    const QRectF box = rect();
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font());
    painter.setPen(mixColours(colors.text, colors.background, t));
    painter.drawText(box, Qt::AlignCenter, label_);
  }
  // Qt sends the release to the widget that got the press, even when the pointer has left it, so
  // the position check lets the user drag off the chip to cancel. The chip does not flip itself:
  // the tap changes the view's state, which comes back through setOn().
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && tap_) tap_();
  }

 private:
  // Hides QWidget::font(), so that sizeHint() and paintEvent() use the same theme font and the
  // measured box fits the drawn text.
  QFont font() const { return platform::ui::Theme::of(this).font(0.72, 700); }

  bool on_;
  std::function<void()> tap_;
  QString label_;
  platform::ui::Animation fade_;
  // Declared after fade_, so it is destroyed before the animation it listens to.
  platform::ListenerHandle fadeListener_;
};

// The dome box: the painted chart, the Moon's icon and label over it, and the
// owner's overlay in the top-left corner.
class SkyDomeBox : public QWidget {
 public:
  explicit SkyDomeBox(QWidget* parent) : QWidget(parent) {
    setObjectName("skyDomeBox");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    platform::ui::Theme::repaintOnChange(this);
    const auto repaint = [this] { update(); };
    // The Milky Way picture and the skyglow layer's state are shared outside the painter value, so
    // shouldRepaint() cannot notice a change in them; these listeners repaint for it.
    listeners_.push_back(milkyWayImageRevision().addListener(repaint));
    listeners_.push_back(SkyglowLayerState::instance().revision.addListener(repaint));
    listeners_.push_back(SkyglowLayerState::instance().brightness.addListener(repaint));
  }

  void setChart(const SkyDomeViewInputs& inputs, const SkyDomeViewState& state) {
    SkyDomePainter next{.theme = &platform::ui::Theme::of(this),
                        .cards = cardsAbove(this),
                        .time = inputs.time,
                        .latitude = inputs.latitude,
                        .longitude = inputs.longitude,
                        .skyglowDome = inputs.skyglowDome,
                        .lightPollution = state.lightPollution,
                        .terrain = state.terrain,
                        .showStars = inputs.showStars,
                        .showCoreMarker = inputs.showCoreMarker};
    // Must be worked out before painter_ and showMoon_ are overwritten, as it compares the new
    // chart with the one last set. The Moon switch is compared here because the painter has no
    // field for it.
    const bool repaint = next.shouldRepaint(painter_) || showMoon_ != inputs.showMoon;
    painter_ = std::move(next);
    showMoon_ = inputs.showMoon;
    const MoonKey key{painter_.time.millisecondsSinceEpoch(), painter_.latitude, painter_.longitude};
    // The Moon is computed only while shown and only for a new instant or place, so flipping a
    // layer chip reuses the last result. The key compares the coordinates exactly.
    if (showMoon_ && (!moon_ || moonKey_ != key)) {
      moon_ = moonDomeState(std::get<0>(key), painter_.latitude, painter_.longitude);
      moonKey_ = key;
    }
    placeMoonLabel();
    if (repaint) update();
  }

  // The Moon's state as last computed, none while the Moon is not shown.
  std::optional<MoonDomeState> moon() const { return showMoon_ ? moon_ : std::nullopt; }
  // The Moon's dome point in this box, none below the horizon or not shown.
  std::optional<QPointF> moonPoint() const {
    // Worked out from the current size on each call, so the icon and the label follow a resize
    // without the Moon being computed again.
    if (!showMoon_ || !moon_) return std::nullopt;
    const auto point = domePoint({width() / 2.0, height() / 2.0}, skyDomeChartRadius(width(), height()),
                                 moon_->altitude, moon_->azimuth);
    if (!point) return std::nullopt;
    return QPointF(point->x, point->y);
  }
  SkyMarkerLabel* moonLabel() const { return moonLabel_; }

  void placeOverlay(QWidget* overlay) {
    if (!overlay) return;
    // setParent() hides the widget, so show() has to come after it. raise() puts the overlay above
    // the children the box already has.
    overlay->setParent(this);
    overlay->adjustSize();
    overlay->move(kOverlayInset, kOverlayInset);
    overlay->raise();
    overlay->show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setClipRect(rect());
    painter_.theme = &platform::ui::Theme::of(this);  // the theme above the box now, not at the last input
    painter_.paint(painter, size());
    // Painted after the chart so that the icon lies over it; the label is a child widget and so
    // comes above both.
    if (const std::optional<QPointF> at = moonPoint()) paintMoonIcon(painter, *at);
  }
  void resizeEvent(QResizeEvent*) override { placeMoonLabel(); }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) {
      // The label gets its text when it is built, so it is thrown away and placeMoonLabel() builds
      // one in the new language. The painter's messages are replaced here too, since
      // shouldRepaint() ignores them.
      delete moonLabel_;
      moonLabel_ = nullptr;
      painter_.cards = cardsAbove(this);
      placeMoonLabel();
      update();
    }
    QWidget::changeEvent(event);
  }

 private:
  // Needs moon_ to be set, which holds because paintEvent() calls it only when moonPoint() has a
  // value. The picture box is 17 * 0.85 = 14.45 px wide, centred on the point.
  void paintMoonIcon(QPainter& painter, QPointF at) const {
    const double side = kMoonIcon * kMoonPicture;
    const QRectF inner(at.x() - side / 2, at.y() - side / 2, side, side);
    static const QImage picture(QStringLiteral(":/images/moon_s.png"));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) {
      const QSizeF fitted = QSizeF(picture.size()).scaled(inner.size(), Qt::KeepAspectRatio);
      painter.drawImage(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), picture);
    }
    // The phase painter is given only a size, so the origin moves to the picture box's corner to
    // lay the shadow exactly over the picture.
    painter.translate(inner.topLeft());
    common::MoonPhasePainter{.radiusFactor = 0.475,
                             .phaseAngle = base::normalizeDegrees(180 - moon_->elongation),
                             .brightLimbAngle = 0,
                             .shadowColour = QColor::fromRgba(kMoonShadow)}
        .paint(painter, inner.size());
    painter.restore();
  }

  // Builds the label the first time the Moon has a point on the dome and afterwards only hides,
  // shows and moves it. Called after each change of chart, size or language, since each can move
  // the Moon's point or drop the label.
  void placeMoonLabel() {
    const std::optional<QPointF> at = moonPoint();
    if (!at) {
      if (moonLabel_) moonLabel_->hide();
      return;
    }
    if (!moonLabel_) {
      const auto cards = cardsAbove(this);
      const QString text = cards ? QString::fromStdString(l10n::cards::Messages(*cards).bodyMoon()) : QString();
      moonLabel_ = new SkyMarkerLabel(text, QColor::fromRgba(kMoonLabelColour), this);
      moonLabel_->setObjectName("skyDomeMoonLabel");
    }
    moonLabel_->resize(moonLabel_->sizeHint());
    const common::PlanePoint origin = moonLabelOrigin({at->x(), at->y()}, width(), height());
    moonLabel_->move(static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)));
    moonLabel_->show();
  }

  // The instant (ms) and place the Moon was computed for.
  using MoonKey = std::tuple<std::int64_t, double, double>;

  SkyDomePainter painter_;
  bool showMoon_ = false;
  // Kept while the Moon is hidden, when it may belong to an earlier instant; moon() and
  // moonPoint() therefore check showMoon_ first.
  std::optional<MoonDomeState> moon_;
  MoonKey moonKey_{};
  SkyMarkerLabel* moonLabel_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// The switches are read from inputs_, not from the moved-from parameter, so inputs_ must stay
// declared before state_. The box must exist before the overlay is adopted and before refresh()
// runs.
SkyDomeView::SkyDomeView(SkyDomeViewInputs inputs, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      state_{.lightPollution = inputs_.initiallyOn.contains(SkyDomeLayer::lightPollution),
             .terrain = inputs_.initiallyOn.contains(SkyDomeLayer::terrain),
             .halpha = inputs_.initiallyOn.contains(SkyDomeLayer::halpha)} {
  setObjectName("skyDomeView");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  box_ = new SkyDomeBox(this);
  buildChips();
  adoptOverlay(inputs_.overlay);
  refresh();
}

// A catalogue load may still be waiting; it shares this flag and reads it before touching the box.
SkyDomeView::~SkyDomeView() { *alive_ = false; }

// With no layer offered chipRow_ stays null, which the height calculations take as no row and no
// gap. The chips get their labels and positions later, in refresh().
void SkyDomeView::buildChips() {
  if (inputs_.offeredLayers.empty()) return;
  chipRow_ = new QWidget(this);
  chipRow_->setObjectName("skyDomeLayerChips");
  for (SkyDomeLayer layer : {SkyDomeLayer::lightPollution, SkyDomeLayer::terrain, SkyDomeLayer::halpha}) {
    if (!inputs_.offeredLayers.contains(layer)) continue;
    auto* chip = new SkyDomeLayerChip(layerSwitch(state_, layer), [this, layer] { toggleLayer(layer); }, chipRow_);
    chip->setObjectName(layer == SkyDomeLayer::lightPollution ? "skyDomeChipLightPollution"
                        : layer == SkyDomeLayer::terrain      ? "skyDomeChipTerrain"
                                                              : "skyDomeChipHalpha");
    chips_.emplace_back(layer, chip);
  }
}

void SkyDomeView::adoptOverlay(QWidget* overlay) {
  if (overlay) box_->placeOverlay(overlay);
}

void SkyDomeView::setInputs(SkyDomeViewInputs inputs) {
  QWidget* old = inputs_.overlay;
  // The offered chips and the starting switches are taken at the first build.
  inputs.offeredLayers = inputs_.offeredLayers;
  inputs.initiallyOn = inputs_.initiallyOn;
  inputs_ = std::move(inputs);
  // The view owns the overlay, so a different pointer, null included, deletes the old one. Passing
  // the same pointer again keeps it, which lets the owner send new inputs without rebuilding the
  // overlay.
  if (inputs_.overlay != old) {
    delete old;
    adoptOverlay(inputs_.overlay);
  }
  // A new aspect ratio changes heightForWidth(), so the parent's layout has to ask again.
  updateGeometry();
  refresh();
}

void SkyDomeView::toggleLayer(SkyDomeLayer layer) {
  bool& on = layerSwitch(state_, layer);
  on = !on;
  // The painter has no H-alpha field: this switch works by choosing the shared picture, while the
  // other two reach the chart through setChart().
  if (layer == SkyDomeLayer::halpha) selectMilkyWayImage(on);
  refresh();
}

std::vector<SkyDomeLayer> SkyDomeView::shownChips() const {
  std::vector<SkyDomeLayer> shown;
  for (const auto& [layer, chip] : chips_) shown.push_back(layer);
  return shown;
}

QWidget* SkyDomeView::domeBox() const { return box_; }

// Brings chips, box and layout in line with inputs_ and state_. Chips 80, 60 and 40 px wide start
// at 0, 86 and 152; the sum ends at 198, and taking off the last spacing gives a row of 192.
void SkyDomeView::refresh() {
  const auto cards = cardsAbove(this);
  int rowWidth = 0, rowHeight = 0;
  for (const auto& [layer, chip] : chips_) {
    chip->setOn(layerSwitch(state_, layer));
    if (layer == SkyDomeLayer::halpha) {
      chip->setLabel(QStringLiteral("Hα"));
    } else if (cards) {
      // Without messages the chip keeps the label it had, which is empty on a view just built;
      // showEvent() refreshes again.
      const l10n::cards::Messages m(*cards);
      chip->setLabel(QString::fromStdString(layer == SkyDomeLayer::lightPollution ? m.textLightPollution()
                                                                                  : m.textTerrain()));
    }
    // Measured after the label is set, because the width comes from its text.
    const QSize hint = chip->sizeHint();
    chip->setGeometry(rowWidth, 0, hint.width(), hint.height());
    rowWidth += hint.width() + kChipSpacing;
    rowHeight = std::max(rowHeight, hint.height());
  }
  if (chipRow_) chipRow_->resize(std::max(0, rowWidth - kChipSpacing), rowHeight);
  box_->setChart(inputs_, state_);
  layoutChildren();
}

// The ratio is width over height, so 320 px at 1.6 gives 200. Zero or a negative ratio counts as
// 1, which also avoids dividing by zero.
int SkyDomeView::boxHeight(int width) const {
  const double aspect = inputs_.aspectRatio > 0 ? inputs_.aspectRatio : 1;
  return static_cast<int>(std::lround(width / aspect));
}

int SkyDomeView::heightForWidth(int width) const {
  return boxHeight(width) + (chipRow_ ? kChipGap + chipRow_->height() : 0);
}

QSize SkyDomeView::sizeHint() const { return QSize(320, heightForWidth(320)); }

void SkyDomeView::layoutChildren() {
  // When the view is shorter than it asked for, the box gives up height so that the chips still
  // fit. At 320 by 300 with a square ratio and a 24 px row, the box gets min(320, 268) = 268 and
  // the row starts at 276.
  const int boxH = std::min(boxHeight(width()), chipRow_ ? std::max(0, height() - kChipGap - chipRow_->height())
                                                         : height());
  box_->setGeometry(0, 0, width(), std::max(0, boxH));
  if (chipRow_) chipRow_->move((width() - chipRow_->width()) / 2, box_->height() + kChipGap);
}

void SkyDomeView::resizeEvent(QResizeEvent*) { layoutChildren(); }

void SkyDomeView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}

void SkyDomeView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The messages are looked up through the view's ancestors, which may not have been there at
  // construction.
  refresh();
  if (shownOnce_) return;
  shownOnce_ = true;
  // The picture is selected before its future is requested. The shownOnce_ guard keeps a later
  // show from selecting again, so hiding and showing this dome does not override a choice made
  // meanwhile.
  selectMilkyWayImage(state_.halpha);
  platform::runDetached(milkyWayImageFuture());
  if (inputs_.showStars && !map::loadedSkyStars()) platform::runDetached(loadCatalogueAndRedraw());
}

QCoro::Task<> SkyDomeView::loadCatalogueAndRedraw() {
  // The view may be destroyed during the wait, so after it the coroutine uses only these local
  // copies and no member. The QPointer turns null by itself if the box is deleted.
  const std::shared_ptr<bool> alive = alive_;
  QPointer<SkyDomeBox> box = box_;
  QCoro::Task<> loading = map::ensureSkyCatalogueLoaded();
  co_await std::move(loading);
  // A hidden box needs no update, as it is painted anyway when it is shown.
  if (*alive && box && box->isVisible()) box->update();
}

std::optional<double> SkyDomeView::moonAltitude() const {
  const auto moon = box_->moon();
  if (!moon) return std::nullopt;
  return moon->altitude;
}

std::optional<QPointF> SkyDomeView::moonPoint() const { return box_->moonPoint(); }

QWidget* SkyDomeView::moonLabel() const {
  SkyMarkerLabel* label = box_->moonLabel();
  // isHidden() tells whether the label itself was hidden, so it still counts as shown while the
  // whole view is not on screen.
  return label && !label->isHidden() ? label : nullptr;
}

QString SkyDomeView::chipLabel(SkyDomeLayer layer) const {
  for (const auto& [shown, chip] : chips_) {
    if (shown == layer) return chip->label();
  }
  return {};
}

}  // namespace orvane::planning
