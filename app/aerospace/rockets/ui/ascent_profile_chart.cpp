/*
 * Paints an ascent track as coloured line segments over a base line, with dots for the last sample
 * and the first visible lit point. Nothing is cached: each paint asks layoutAscentProfile() for
 * coordinates that fit the current widget size and reads the colours anew, so a repaint is enough
 * to show a new track or palette.
 */
#include "aerospace/rockets/ui/ascent_profile_chart.h"

#include <QPainter>

#include "aerospace/rockets/core/ascent_profile_geometry.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

QPointF toPoint(const ProfilePoint& point) { return {point.x, point.y}; }

}  // namespace

AscentProfileChart::AscentProfileChart(std::shared_ptr<const RocketAscentTrack> track, QWidget* parent)
    : QWidget(parent), track_(std::move(track)) {
  setFixedHeight(110);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  paletteListener_ = common::paletteRevision().addListener([this] { requestRepaint(); });
}

void AscentProfileChart::setTrack(std::shared_ptr<const RocketAscentTrack> track) {
  if (track == track_) return;
  track_ = std::move(track);
  requestRepaint();
}

// Qt may merge several update() calls into one paint event, so the counter tells requests, not
// paints.
void AscentProfileChart::requestRepaint() {
  ++repaintRequests_;
  update();
}

void AscentProfileChart::paintEvent(QPaintEvent*) {
  // A null track is allowed and leaves the chart blank.
  if (!track_) return;
  const AscentProfileLayout layout = layoutAscentProfile(*track_, width(), height());
  if (!layout.lastPoint) return;  // no samples: nothing is painted
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  const QColor sunlit = common::toQColor(common::currentPalette().rocketSunlit);
  painter.setPen(QPen(colours.border, 1));
  painter.drawLine(toPoint(layout.baseFrom), toPoint(layout.baseTo));
  for (const ProfileSegment& segment : layout.segments) {
    const QColor colour = segment.sunlit ? sunlit : platform::ui::withAlpha(colours.dimText, 0.5);
    // The round caps close the gaps where two thick segments meet at an angle.
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(toPoint(segment.from), toPoint(segment.to));
  }
  // Without a pen the dots are pure fill, so a radius of 2.5 is exactly 5 px across.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.text);
  painter.drawEllipse(toPoint(*layout.lastPoint), 2.5, 2.5);
  if (layout.firstVisibleLitPoint) {
    // The faint halo goes first and the solid dot over it. Both come after the last-sample dot and
    // cover it where the two points coincide.
    painter.setBrush(platform::ui::withAlpha(sunlit, 0.25));
    painter.drawEllipse(toPoint(*layout.firstVisibleLitPoint), 5, 5);
    painter.setBrush(sunlit);
    painter.drawEllipse(toPoint(*layout.firstVisibleLitPoint), 3, 3);
  }
}

}  // namespace orvane::aerospace
