/*
 * Turns a solar sky state into two framed panels: one with the Sun's distance, apparent size,
 * position, constellation and today's three event times, the other with the next perihelion and
 * solar eclipse. The constructors format the state into labels as they run and do not store it, so
 * a changed state needs new panels. Messages and date formats are looked up through the parent
 * widget. The one input handled here is a tap on an event row, which goes to the callback handed
 * to the events panel.
 */
#include "weather/sun_imagery/ui/sun_info_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_labels.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/sun_info_texts.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

// Reads the bytes as UTF-8, which the " · " separators and translated texts need.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The colour is written as #AARRGGBB so that a translucent theme colour keeps its alpha. The
// transparent background lets the panel's own fill show through behind the text.
QLabel* styledLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return label;
}

QLabel* iconLabel(const char* icon, double size, const QColor& colour, QWidget* parent) {
  auto* label = styledLabel(platform::ui::materialIcon(icon), platform::ui::materialIconFont(size), colour, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Gives a one-pixel line centred in a strip of the given height, so the height also sets the
// spacing: 17 leaves 8 pixels above and 8 below, while 1 leaves just the line.
QWidget* divider(const QColor& colour, int height, QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setFixedHeight(height);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* line = new QFrame(holder);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name(QColor::HexArgb)));
  layout->addWidget(line, 0, Qt::AlignVCenter);
  return holder;
}

// The rule is tied to the object name because QLabel is itself a QFrame: a plain QFrame selector
// would draw the border and fill around every label inside the panel. The opacity replaces
// whatever alpha the theme colour had.
void panelStyle(QFrame* panel, const char* name, double fillOpacity) {
  const Theme& theme = Theme::of(panel);
  QColor fill = theme.colors().surfaceAlt;
  fill.setAlphaF(fillOpacity);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                           .arg(QString::fromLatin1(name), fill.name(QColor::HexArgb),
                                theme.colors().border.name(QColor::HexArgb)));
}

// Equal stretch gives both halves the same share of the width. Adding them to the layout makes the
// new row their parent, whichever widget they were created under, so they are deleted with it.
QWidget* pair(QWidget* left, QWidget* right, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return row;
}

// Formats the time as it is given, without the conversion to local time that localOf makes.
std::string eventTimeText(const QObject* context, const base::DateTime& time) {
  const common::FormatContext format = common::formatContextOf(context);
  return common::formatMonthDay(format, time) + " " + common::formatClockTime(format, time);
}

// Converts before formatting so that the date is the user's own: an event at 23:30 UTC falls on
// the next day at UTC+2.
base::DateTime localOf(const astro::AstroTime& time) { return astro::astroTimeToDateTime(time).toLocal(); }

}  // namespace

SunInfoItem::SunInfoItem(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  const Theme& theme = Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addWidget(styledLabel(label, theme.font(0.72), theme.colors().dimText, this));
  auto* valueLabel = styledLabel(value, theme.font(1.15, 700), theme.colors().text, this);
  valueLabel->setObjectName(QStringLiteral("sunInfoValue"));
  valueLabel->setWordWrap(true);
  // Caps the wrapped value at two lines plus 2 pixels of slack, so a line spacing of 20 gives 42.
  // The metrics are those of the font set in styledLabel, so the cap must be worked out after that
  // call.
  valueLabel->setMaximumHeight(2 * valueLabel->fontMetrics().lineSpacing() + 2);
  column->addWidget(valueLabel);
}

SunEventTimeCell::SunEventTimeCell(const char* icon, const QString& label, const base::DateTime& time, QWidget* parent)
    : QWidget(parent) {
  const Theme& theme = Theme::of(parent);
  setFixedHeight(88);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  column->setSpacing(0);
  column->addWidget(iconLabel(icon, 24, theme.colors().accent, this));
  column->addSpacing(5);
  auto* title = styledLabel(label, theme.font(1.0, 600), theme.colors().text, this);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addSpacing(4);
  auto* when = styledLabel(qs(eventTimeText(parent, time)), theme.font(0.72, 500), theme.colors().dimText, this);
  when->setObjectName(QStringLiteral("sunEventTime"));
  when->setAlignment(Qt::AlignCenter);
  when->setWordWrap(true);
  column->addWidget(when);
  // Takes up the spare height, so the icons of neighbouring cells stay level even when one time
  // wraps and another does not.
  column->addStretch(1);
}

SunEventTimesRow::SunEventTimesRow(const SolarSkyState& state, QWidget* parent) : QWidget(parent) {
  const auto cards = common::appLocalizationsOf(parent);
  const Theme& theme = Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Appends to the end of the row, so each call must stand between the two cells it parts. At 78
  // pixels the line stops 5 short of an 88-pixel cell at both ends.
  const auto line = [&] {
    auto* separator = new QFrame(this);
    separator->setFixedSize(1, 78);
    separator->setStyleSheet(QStringLiteral("background: %1;").arg(theme.colors().border.name(QColor::HexArgb)));
    row->addWidget(separator, 0, Qt::AlignVCenter);
  };
  row->addWidget(new SunEventTimeCell("north_east", qs(cards->message("text_sunrise")), state.sunrise, this), 1);
  line();
  row->addWidget(
      new SunEventTimeCell("vertical_align_top", qs(cards->message("live_sun_upper_transit")), state.transit, this), 1);
  line();
  row->addWidget(new SunEventTimeCell("south_east", qs(cards->message("text_sunset")), state.sunset, this), 1);
}

// An empty callback makes a plain row with no hand cursor, chevron or reaction to taps. The checks
// use the member, since the parameter has already been moved from.
SunEventRow::SunEventRow(const char* icon, const QString& label, const QString& value, std::function<void()> onTap,
                         QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  const Theme& theme = Theme::of(parent);
  setObjectName(QStringLiteral("sunEventRow"));
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 10, 0, 10);
  row->setSpacing(10);
  auto* ring = iconLabel(icon, 19, theme.colors().accent, this);
  ring->setFixedSize(38, 38);
  QColor outline = theme.colors().accent;
  outline.setAlphaF(0.62);
  // Setting a style sheet replaces the old one, so the border is appended to keep the icon's
  // colour. A radius of 19 on a 38-pixel square gives a circle.
  ring->setStyleSheet(ring->styleSheet() +
                      QStringLiteral("border: 1px solid %1; border-radius: 19px;").arg(outline.name(QColor::HexArgb)));
  row->addWidget(ring);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(styledLabel(label, theme.font(1.0, 700), theme.colors().text, this));
  const common::widgets::TextStyle caption = common::widgets::captionTextStyle(parent);
  auto* valueLabel = styledLabel(value, caption.font, caption.color, this);
  valueLabel->setObjectName(QStringLiteral("sunEventValue"));
  valueLabel->setWordWrap(true);
  column->addWidget(valueLabel);
  row->addLayout(column, 1);
  if (onTap_) {
    auto* chevron = iconLabel("chevron_right", 20, theme.colors().dimText, this);
    chevron->setObjectName(QStringLiteral("sunEventChevron"));
    row->addWidget(chevron);
  }
}

// Acts on release and only if the pointer is still inside the row, so a press can be cancelled by
// dragging away.
void SunEventRow::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

SunPositionPanel::SunPositionPanel(const SolarSkyState& state, QWidget* parent) : QFrame(parent) {
  panelStyle(this, "sunPositionPanel", 0.54);
  const auto cards = common::appLocalizationsOf(parent);
  const Theme& theme = Theme::of(parent);
  const auto text = [&](const char* key) { return qs(cards->message(key)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 11);
  column->setSpacing(0);
  // Adds a divider after each part except the one marked as last, so a part added at the end must
  // take over that flag.
  const auto part = [&](QWidget* widget, bool last = false) {
    column->addWidget(widget);
    if (!last) column->addWidget(divider(theme.colors().border, 17, this));
  };
  part(new SunInfoItem(text("text_distance"), qs(common::formatKmOrMiles(state.position.distanceKm, true)), this));
  part(pair(new SunInfoItem(text("calx_bartels_day"), qs(sunCycleDayText(state.time.millisecondsSinceEpoch())), this),
            new SunInfoItem(text("text_apparent_size"), qs(sunApparentSizeText(state.diameter)), this), this));
  part(pair(new SunInfoItem(text("text_altitude"), qs(sunSignedDegreesText(state.position.altitude)), this),
            new SunInfoItem(text("text_azimuth"), qs(sunDegreesText(state.position.azimuth)), this), this));
  // Script and region are optional in a locale name; a missing one is passed on as an empty
  // string.
  const common::LocaleParts locale = common::parseLocaleName(common::formatContextOf(parent).localeName);
  part(new SunInfoItem(text("text_constellation"),
                       qs(sunZodiacName(locale.language, locale.script.value_or(""), locale.region.value_or(""),
                                        state.constellationSymbol, state.constellationName)),
                       this));
  part(new SunEventTimesRow(state, this), true);
}

// The callback goes to the eclipse row alone; the perihelion row gets nullptr and so cannot be
// tapped. If the callback is empty, the eclipse row is plain as well.
SunEventsPanel::SunEventsPanel(const SolarSkyState& state, std::function<void()> openEclipses, QWidget* parent)
    : QFrame(parent) {
  panelStyle(this, "sunEventsPanel", 0.42);
  const auto cards = common::appLocalizationsOf(parent);
  const Theme& theme = Theme::of(parent);
  const common::FormatContext format = common::formatContextOf(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 10);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(iconLabel("calendar_month", 20, theme.colors().accent, this));
  header->addWidget(styledLabel(qs(cards->message("live_sun_upcoming")), theme.font(1.0, 800), theme.colors().text, this),
                    1);
  column->addLayout(header);
  column->addSpacing(4);
  const std::string perihelion = common::formatDisplayDate(format, localOf(state.nextPerihelion.time)) + " · " +
                                 sunAstronomicalUnitsText(state.nextPerihelion.distanceAu);
  column->addWidget(new SunEventRow("public", qs(cards->message("text_perihelion")), qs(perihelion), nullptr, this));
  // Height 1 adds no spacing, as the rows bring their own 10-pixel margins above and below.
  column->addWidget(divider(theme.colors().border, 1, this));
  // The label function receives a lookup into this view's messages, so the eclipse kind appears in
  // the same language as the rest of the panel.
  const std::string eclipse =
      common::formatDisplayDate(format, localOf(state.nextSolarEclipse.peak)) + " · " +
      astro::eclipseKindLabel([&](std::string_view key) { return cards->message(key); }, state.nextSolarEclipse.kind);
  column->addWidget(new SunEventRow("brightness_2", qs(cards->message("live_sun_next_eclipse")), qs(eclipse),
                                    std::move(openEclipses), this));
}

}  // namespace orvane::weather
