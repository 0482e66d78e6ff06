/*
 * Supplies the parts that landmark plan and shot rows are put together from: a painted body icon,
 * text lines with a line limit, a popularity badge and a model thumbnail. Texts, colours and font
 * sizes are worked out in the constructors from the plan or shot passed in, so a changed plan
 * needs new widgets. The body icon alone keeps its shot, since it reads it again at each paint.
 */
#include "user_data/landmark_plans/ui/server_plan_row_elements.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "astronomy/engine/moon_sky_state.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "l10n/generated/viviz_messages.h"
#include "user_data/landmark_plans/server_plan_row_texts.h"

namespace orvane::user_data {
namespace {

constexpr double kLineHeight = 1.18;
constexpr int kIconGap = 6;
constexpr int kIconGrowth = 6;

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The ambient text size of a view, in points (14 when the font gives none).
double ambientTextSize(const QWidget& view) {
  // QFont gives -1 here for a font sized in pixels, hence the fallback on anything not above zero.
  const double size = view.font().pointSizeF();
  return size > 0 ? size : 14;
}

}  // namespace

// The limb angle is computed once from the altitudes and azimuths of the Sun and the body. It is
// filled for Sun shots too, although painting uses it just for the Moon.
ShotBodyIcon::ShotBodyIcon(const ServerPlanShot& shot, int size, QWidget* parent)
    : QWidget(parent),
      shot_(shot),
      brightLimbAngle_(astro::brightLimbAngleFromAltAz(shot.sunAltitude, shot.sunAzimuth, shot.bodyElevation,
                                                       shot.bodyAzimuth)) {
  setFixedSize(size, size);
}

void ShotBodyIcon::paintEvent(QPaintEvent* /*event*/) {
  const bool moon = shot_.body == ServerPlanBody::moon;
  const QImage picture(moon ? QStringLiteral(":/images/moon_s.png") : QStringLiteral(":/images/sun_s.png"));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  if (!picture.isNull()) painter.drawImage(rect(), picture);
  // The Sun is finished with its picture; the Moon's phase has to come after the picture, as its
  // shadow lies on top of it.
  if (!moon) return;
  common::MoonPhasePainter phase;
  phase.radiusFactor = 0.475;
  phase.phaseAngle = shot_.moonPhaseAngle;
  phase.brightLimbAngle = brightLimbAngle_;
  // At 0.8 opacity the shadow lets the dark part of the Moon's picture show through faintly.
  phase.shadowColour = QColor::fromRgbF(0.067f, 0.067f, 0.067f, 0.8f);
  phase.paint(painter, QSizeF(size()));
}

ShotTimeLine::ShotTimeLine(const ServerPlan& plan, const ServerPlanShot& shot, bool next, bool withIcon,
                           QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kIconGap);
  if (withIcon) {
    // The icon grows with the text beside it: at 14 points it is 14 + 6 = 20 pixels square.
    icon_ = new ShotBodyIcon(shot, static_cast<int>(std::lround(ambientTextSize(*this))) + kIconGrowth, this);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
  }
  const std::string text = shotTimeText(*common::appMessagesOf(this), common::formatContextOf(this), plan, shot, next);
  label_ = new ServerPlanTextLine(fromUtf8(text), 4, this);
  layout->addWidget(label_, 1);
}

QString ShotTimeLine::text() const { return label_->text(); }

ServerPlanTextLine::ServerPlanTextLine(const QString& text, int maxLines, QWidget* parent)
    : ThemedText(text, {.maxLines = maxLines}, parent) {}

// The messages are looked up through the parent, because this widget's own base is not yet
// constructed while its text is being computed.
ShotDetailLine::ShotDetailLine(const ServerPlanShot& shot, double distance, QWidget* parent)
    : ServerPlanTextLine(fromUtf8(shotDetailText(*common::appMessagesOf(parent), shot, distance)), 4, parent) {}

ServerPlanNameLine::ServerPlanNameLine(const ServerPlan& plan, QWidget* parent)
    : ServerPlanTextLine(fromUtf8(plan.name), 4, parent) {}

ServerPlanNoteLine::ServerPlanNoteLine(const QString& text, QWidget* parent) : ServerPlanTextLine(text, 2, parent) {}

PopularBadge::PopularBadge(std::int64_t popularity, QWidget* parent) : QLabel(parent) {
  const auto messages = common::appMessagesOf(parent);
  setText(fromUtf8(l10n::viviz::Messages(*messages).udlPlanPopularSpot()));
  setToolTip(fromUtf8(popularBadgeTooltip(*messages, popularity)));
  setWordWrap(true);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  QFont badgeFont = font();
  const double size = ambientTextSize(*this) * 0.8;
  badgeFont.setPointSizeF(size);
  badgeFont.setWeight(QFont::ExtraBold);
  setFont(badgeFont);
  const QFontMetricsF metrics(badgeFont);
  // Caps the wrapped label at two lines plus 8 pixels: a metrics height of 15 gives ceil(35.4) + 8
  // = 44.
  setMaximumHeight(static_cast<int>(std::ceil(metrics.height() * kLineHeight * 2)) + 8);
  // The inner spacing grows with the text size.
  const double scale = size / (14 * 0.8);
  const QColor colour = common::toQColor(common::currentPalette().accent);
  QColor fill = colour;
  fill.setAlphaF(0.16f);
  QColor border = colour;
  border.setAlphaF(0.55f);
  // HexArgb keeps the alpha of fill and border, which the default colour name would drop. The
  // padding is 2 by 6 pixels at an ambient size of 14, and 4 by 12 at 28.
  setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 7px;"
                               " padding: %4px %5px; }")
                    .arg(colour.name(QColor::HexArgb), fill.name(QColor::HexArgb), border.name(QColor::HexArgb))
                    .arg(std::lround(2 * scale))
                    .arg(std::lround(6 * scale)));
}

ServerPlanModelImage::ServerPlanModelImage(const ServerPlan& plan, QWidget* parent)
    : ModelThumbnailView(plan.modelId, plan.modelVersion, plan.modelMd5, kServerPlanModelImageSize, parent) {}

}  // namespace orvane::user_data
