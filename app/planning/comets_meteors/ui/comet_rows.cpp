/*
 * Lays out three views of one comet: a row for its present altitude, a row for its coming peak,
 * and a grid of facts for a single comet. The constructors turn the entry, the sky state and the
 * reference time into texts once and keep no link to them, so new data calls for new rows. The
 * first two are tap targets as a whole and carry a chevron for the details page; the third reacts
 * through its chevron and its position tile. Missing values drop a caption part, a badge or an
 * arrow, or leave a dash.
 */
#include "planning/comets_meteors/ui/comet_rows.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <vector>

#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/comets_meteors/comet_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The separator goes in once something has been written, so one part stands alone and two parts
// get a single separator between them. No parts give an empty string, which nameBlock takes as a
// sign to leave out the caption.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : std::string(kCometTextSeparator)) + part;
  return out;
}

// An icon whose colour is fixed when the row is built.
class CometRowIcon : public QWidget {
 public:
  CometRowIcon(const char* name, int size, std::function<QColor(const QWidget*)> color)
      : name_(name), color_(std::move(color)) {
    // The icon's name doubles as the object name, so the up, down and trend icons can be told
    // apart when looking up child widgets.
    setObjectName(name);
    setFixedSize(size, size);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour function runs at each paint with this widget as context, so it sees the theme in
    // force at that moment.
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, color_(this), width());
  }

 private:
  const char* name_;
  std::function<QColor(const QWidget*)> color_;
};

// The name in bold over an optional caption subtitle and an optional badge.
QVBoxLayout* nameBlock(const common::AppLocalizations& messages, const CometEntry& comet, const std::string& subtitle) {
  // The layout starts without an owner. Its labels get their parent widget when the row's
  // constructor adds the layout to its own.
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* name = new common::ThemedText(q(cometDisplayName(messages, comet.fullName)), {.weight = 700, .maxLines = 2});
  name->setObjectName("cometName");
  column->addWidget(name);
  if (!subtitle.empty()) {
    auto* caption = new common::ThemedText(
        q(subtitle), {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }, .maxLines = 2});
    caption->setObjectName("cometSubtitle");
    column->addWidget(caption);
  }
  return column;
}

// The big magnitude (1.85 × the base size, weight 800) in its colour, with
// an optional icon before it, over a small caption.
QVBoxLayout* magnitudeBlock(const QString& magnitude, QColor color, QWidget* icon, const QString& caption) {
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setSpacing(2);
  // The stretch takes up the free width on the left, which pushes the icon and the number against
  // the right edge, above the right-aligned caption.
  line->addStretch(1);
  if (icon) line->addWidget(icon, 0, Qt::AlignVCenter);
  // The colour is captured as a value, so the number keeps the shade it was built with, unlike the
  // icon beside it.
  auto* value = new common::ThemedText(
      magnitude, {.sizeFactor = 1.85, .weight = 800, .color = [color](const ThemeColors&) { return color; },
                  .alignment = Qt::AlignRight, .maxLines = 1});
  value->setObjectName("cometMagnitude");
  line->addWidget(value);
  column->addLayout(line);
  column->addWidget(new common::ThemedText(
      caption, {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; },
                .alignment = Qt::AlignRight, .maxLines = 1}));
  return column;
}

// Selecting takes precedence over opening the details; with both empty the row is inert. The
// result is a copy, which leaves the constructor's own openDetails intact for the chevron.
std::function<void()> tapAction(const std::function<void()>& select, const std::function<void()>& openDetails) {
  return select ? select : openDetails;
}

}  // namespace

// The base class is initialised from a copy of the chosen action before the body runs, so
// openDetails can still be moved into the chevron at the end. With a select action, tapping the
// row selects the comet and the chevron opens its page; without one, both open the page.
CometAltitudeRow::CometAltitudeRow(const common::AppLocalizations& messages, const CometEntry& comet,
                                   const std::optional<CometSkyState>& sky, const base::DateTime& reference,
                                   std::function<void()> select, std::function<void()> openDetails, QWidget* parent)
    : CometTapTarget(tapAction(select, openDetails), parent) {
  setObjectName("cometAltitudeRow");
  std::vector<std::string> parts;
  // Perihelion comes first, then the altitude, and either may be absent. With no perihelion date
  // and no sky state the subtitle is empty and the name stands alone.
  if (comet.perihelionDate) {
    parts.push_back(messages.message("text_perihelion") + ": " +
                    relativeDayText(messages, *comet.perihelionDate, reference));
  }
  if (sky) parts.push_back(cometAltitudeText(messages, sky->altitude));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 4, 8);
  row->setSpacing(8);
  QVBoxLayout* names = nameBlock(messages, comet, joined(parts));
  if (sky) {
    auto* badgeRow = new QHBoxLayout;
    badgeRow->addWidget(cometElongationBadge(messages, sky->elongation));
    badgeRow->addStretch(1);
    names->addSpacing(2);
    names->addLayout(badgeRow);
  }
  row->addLayout(names, 1);
  // The value worked out for the sky state wins over the listed one. If the sky state says 9.1 and
  // the entry 9.8, the row shows 9.1; without a sky magnitude it shows 9.8. The number and its
  // colour both come from this one choice.
  const std::optional<double> magnitude = sky && sky->magnitude ? sky->magnitude : comet.currentMagnitude;
  // Stays null for a steady comet or without a sky state, and magnitudeBlock then leaves the icon
  // out.
  QWidget* arrow = nullptr;
  if (sky) {
    // The arrows follow brightness, not the number: up means brighter, although a brighter comet
    // has a smaller magnitude.
    switch (cometTrend(sky->sevenDayChange)) {
      case CometTrend::brightening:
        arrow = new CometRowIcon("arrow_upward", 15, [](const QWidget* w) { return Theme::of(w).colors().statusGood; });
        break;
      case CometTrend::fading:
        arrow = new CometRowIcon("arrow_downward", 15, [](const QWidget* w) { return Theme::of(w).colors().dimText; });
        break;
      case CometTrend::steady:
        break;
    }
  }
  row->addLayout(magnitudeBlock(q(formatCometMagnitude(magnitude)), cometMagnitudeQColor(magnitude, parent), arrow,
                                q(messages.message("comet_mag"))));
  row->addWidget(cometChevronButton(std::move(openDetails)), 0, Qt::AlignVCenter);
}

CometPeakRow::CometPeakRow(const common::AppLocalizations& messages, const CometEntry& comet,
                           const base::DateTime& reference, std::function<void()> select,
                           std::function<void()> openDetails, QWidget* parent)
    : CometTapTarget(tapAction(select, openDetails), parent) {
  setObjectName("cometPeakRow");
  std::vector<std::string> parts;
  // The two parts are independent: a comet without a peak date can still show its current
  // magnitude, and the other way round.
  if (comet.peakDate) {
    parts.push_back(
        messages.formatMessage("comet_peaks", {{"when", relativeDayText(messages, *comet.peakDate, reference)}}));
  }
  if (comet.currentMagnitude) {
    parts.push_back(messages.formatMessage("comet_currently", {{"mag", formatCometMagnitude(comet.currentMagnitude)}}));
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 4, 8);
  row->setSpacing(8);
  row->addLayout(nameBlock(messages, comet, joined(parts)), 1);
  // Copied out of the entry because the icon's colour function runs at later paints, when the
  // reference to the comet may no longer be valid.
  const std::optional<double> peak = comet.peakMagnitude;
  auto* icon = new CometRowIcon("trending_up", 16, [peak](const QWidget* w) { return cometMagnitudeQColor(peak, w); });
  row->addLayout(magnitudeBlock(q(formatCometMagnitude(peak)), cometMagnitudeQColor(peak, parent), icon,
                                q(messages.message("comet_peak_mag"))));
  row->addWidget(cometChevronButton(std::move(openDetails)), 0, Qt::AlignVCenter);
}

// Unlike the other two rows this is a plain widget, so a tap on its empty area does nothing here.
// showHeader decides where the single chevron goes: in the header beside the name, or larger at
// the right of the facts when the name is left out.
CometRow::CometRow(const common::AppLocalizations& messages, const CometEntry& comet,
                   const std::optional<CometSkyState>& sky, bool showHeader, std::function<void()> openDetails,
                   std::function<void(double azimuth, double altitude)> aimCamera, QWidget* parent)
    : QWidget(parent) {
  setObjectName("cometRow");
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(12, 8, 4, 8);
  outer->setSpacing(8);
  auto* column = new QVBoxLayout;
  column->setSpacing(10);
  outer->addLayout(column, 1);
  if (showHeader) {
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new CometGlyph(18, Theme::of(parent).colors().accent), 0, Qt::AlignVCenter);
    auto* name = new common::ThemedText(q(cometDisplayName(messages, comet.fullName)), {.weight = 700, .maxLines = 2});
    name->setObjectName("cometName");
    header->addWidget(name, 1);
    // Passes a copy of openDetails, as the parameter is moved from only in the branch without a
    // header.
    header->addWidget(cometChevronButton(openDetails, 32, 22));
    column->addLayout(header);
  }
  // The same choice as in CometAltitudeRow, so both views give the same magnitude for the same
  // entry and sky state.
  const std::optional<double> magnitude = sky && sky->magnitude ? sky->magnitude : comet.currentMagnitude;
  std::string peak = formatCometMagnitude(comet.peakMagnitude);
  if (comet.peakDate) peak += std::string(kCometTextSeparator) + formatCometDate(*comet.peakDate);
  auto* first = new QHBoxLayout;
  first->setSpacing(12);
  first->addWidget(cometFactTile(q(messages.message("comet_mag")), q(formatCometMagnitude(magnitude)),
                                 cometMagnitudeQColor(magnitude, parent)),
                   1);
  first->addWidget(cometFactTile(q(messages.message("comet_peak_mag")), q(peak)), 1);
  column->addLayout(first);
  // The dashes remain when there is no sky state, which keeps the grid at four tiles.
  std::string position = "—";
  std::string elongation = "—";
  std::function<void()> aim;
  if (sky) {
    // The azimuth is rounded for display, so 134.6 reads as 135°, while the compass point is taken
    // from the unrounded angle.
    position = common::formatSignedWholeDegrees(sky->altitude) + ", " +
               std::to_string(std::llround(sky->azimuth)) + "° (" + common::compassPointAbbrev(sky->azimuth) + ")";
    elongation = messages.formatMessage("comet_elong", {{"deg", static_cast<std::int64_t>(std::llround(sky->elongation))}});
    // Azimuth and altitude are captured as values because sky is a reference that may not outlive
    // the constructor. The camera gets the unrounded direction from build time. Without a sky
    // state or aimCamera, aim stays empty and the tile does not react to taps.
    if (aimCamera) aim = [aimCamera, azimuth = sky->azimuth, altitude = sky->altitude] { aimCamera(azimuth, altitude); };
  }
  auto* second = new QHBoxLayout;
  second->setSpacing(12);
  // Passing true for plain keeps this value free of the accent colour and the locate icon even
  // when a tap aims the camera.
  QWidget* altAz = cometFactTile(q(messages.message("deep_sky_alt_az")), q(position), std::nullopt, true, aim);
  // Replaces the name that cometFactTile gave, so this tile can be found among its neighbours.
  altAz->setObjectName("cometAltAzTile");
  second->addWidget(altAz, 1);
  second->addWidget(cometFactTile(q(messages.message("text_elongation")), q(elongation)), 1);
  column->addLayout(second);
  if (!showHeader) outer->addWidget(cometChevronButton(std::move(openDetails), 36, 24), 0, Qt::AlignVCenter);
}

}  // namespace orvane::planning
