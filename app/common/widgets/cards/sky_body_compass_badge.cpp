#include "common/widgets/cards/sky_body_compass_badge.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/context/device_attitude.h"
#include "common/context/sky_body_positions.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kDarkSky = -18;
constexpr double kPointerSize = 33;
constexpr double kPointerLift = 24;
constexpr QRgb kNorthRed = 0xFFF44336;
constexpr double kLetterScale = 0.6;

}  // namespace

ArgbColor skyBodyPointerColour(std::string_view key, const astro::sky::SkyBodyNumbers& bodies,
                               const ThemePalette& palette) {
  if (key == "sun") return bodies.sunAltitude >= 0 ? palette.sun : palette.dimText;
  if (key == "moon") return bodies.moonAltitude >= 0 ? palette.moon : palette.dimText;
  if (key == "mwc") {
    return bodies.coreAltitude >= 0 && bodies.sunAltitude <= kDarkSky ? palette.milkyWayCore : palette.dimText;
  }
  return palette.text;
}

double skyBodyAzimuth(std::string_view key, const astro::sky::SkyBodyNumbers& bodies) {
  if (key == "sun") return bodies.sunAzimuth;
  if (key == "moon") return bodies.moonAzimuth;
  return bodies.coreAzimuth;
}

// The ring and the pointer, drawn over the symbol; input passes through.
class SkyBodyCompassBadge::Ring : public QWidget {
 public:
  explicit Ring(SkyBodyCompassBadge* badge) : QWidget(badge), badge_(badge) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.translate(centre);
    painter.rotate(badge_->ringTurn());
    painter.translate(-kSize / 2.0, -kSize / 2.0);
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    painter.setFont(theme.font(kLetterScale));
    const QFontMetricsF metrics(painter.font());
    const QColor dim = theme.colors().dimText;
    // Each letter at its edge, its top pointing away from the centre.
    const struct {
      const char* key;
      double turn;
      QColor color;
    } letters[] = {{"direction_north", 0, QColor::fromRgba(kNorthRed)},
                   {"direction_east", 90, dim},
                   {"direction_south", 180, dim},
                   {"direction_west", 270, dim}};
    for (const auto& letter : letters) {
      const QString text = viewMessage(this, letter.key);
      painter.save();
      painter.translate(kSize / 2.0, kSize / 2.0);
      painter.rotate(letter.turn);
      painter.setPen(letter.color);
      painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2, -kSize / 2.0 + metrics.ascent()), text);
      painter.restore();
    }
    // Without a place there is no direction to show.
    if (!showsSkyPlace(this)) return;
    painter.translate(kSize / 2.0, kSize / 2.0);
    painter.rotate(badge_->pointerAzimuth());
    const QRectF box(-kPointerSize / 2, -kPointerLift - kPointerSize / 2, kPointerSize, kPointerSize);
    platform::ui::paintMaterialIcon(painter, box, "arrow_drop_up", badge_->pointerColour(), kPointerSize);
  }

 private:
  SkyBodyCompassBadge* badge_;
};

SkyBodyCompassBadge::SkyBodyCompassBadge(SkySymbolView* symbol, QWidget* parent)
    : QWidget(parent), symbol_(symbol), ring_(new Ring(this)) {
  symbol_->setParent(this);
  symbol_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ring_->raise();
  attitudeListener_ = DeviceAttitude::instance().addListener([this] { ring_->update(); });
  platform::ui::Theme::repaintOnChange(ring_);
}

double SkyBodyCompassBadge::pointerAzimuth() const {
  return skyBodyAzimuth(symbol_->key(), skyBodyPositionsIn(this).numbers());
}

double SkyBodyCompassBadge::ringTurn() const { return -DeviceAttitude::instance().heading(); }

QColor SkyBodyCompassBadge::pointerColour() const {
  return toQColor(skyBodyPointerColour(symbol_->key(), skyBodyPositionsIn(this).numbers(), currentPalette()));
}

void SkyBodyCompassBadge::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize SkyBodyCompassBadge::sizeHint() const {
  const QSize symbol = symbol_->sizeHint();
  return {std::max(kSize, symbol.width()), std::max(kSize, symbol.height())};
}

void SkyBodyCompassBadge::follow() {
  // The positions are those of the view tree, found once the badge has a place in it.
  SkyBodyPositions& positions = skyBodyPositionsIn(this);
  if (followed_ == &positions) return;
  followed_ = &positions;
  positionsListener_ = positions.addListener([this] { ring_->update(); });
  ring_->update();
}

bool SkyBodyCompassBadge::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) follow();
  return QWidget::event(event);
}

void SkyBodyCompassBadge::resizeEvent(QResizeEvent*) {
  const QSize symbol = symbol_->sizeHint();
  symbol_->setGeometry((width() - symbol.width()) / 2, (height() - symbol.height()) / 2, symbol.width(),
                       symbol.height());
  ring_->setGeometry(rect());
}

void SkyBodyCompassBadge::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::common::widgets
