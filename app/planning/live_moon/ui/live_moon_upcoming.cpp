/*
 * Lists what comes next for a snapshot: four phases on a time strip, then the perigee and the next
 * eclipse as rows. All contents are fixed at construction, so another snapshot needs a new widget.
 * The strip's line is a separate child outside the layout and has to be fitted by hand on resize.
 * Event rows react to the mouse only if they were given an action, which for the eclipse depends
 * on what the home port offers.
 */
#include "planning/live_moon/ui/live_moon_upcoming.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "astronomy/engine/eclipse_labels.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "planning/live_moon/core/live_moon_readouts.h"
#include "planning/live_moon/ports.h"
#include "planning/live_moon/ui/live_moon_view_texts.h"
#include "planning/live_moon/ui/lunar_disc_painters.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

constexpr int kPhaseIconSize = 34;
// Height of the time line from the top of the strip: 34 for the icon plus 10 gives 44. The line's
// painting and the spacing in the columns both use it, so they move together.
constexpr int kStripLineY = kPhaseIconSize + 10;

class PhaseIcon : public QWidget {
 public:
  // Entry and orientation are copied, so the icon can repaint without the snapshot it came from.
  PhaseIcon(const LiveMoonPhaseEntry& entry, const LunarDiscOrientation& orientation, QWidget* parent)
      : QWidget(parent), entry_(entry), orientation_(orientation) {
    setFixedSize(kPhaseIconSize, kPhaseIconSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PhaseIconPainter{&entry_, &orientation_}.paint(painter, size());
  }

 private:
  LiveMoonPhaseEntry entry_;
  LunarDiscOrientation orientation_;
};

// The strip's time line and its four ringed dots, under the columns.
class StripLine : public QWidget {
 public:
  // Spans the whole strip, so it lets mouse events through instead of taking them itself.
  explicit StripLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    // Works in quarters of the width: at 400 the dots sit at 50, 150, 250 and 350, and the line
    // runs from the first centre to the last.
    const double column = width() / 4.0;
    painter.setPen(QPen(colors.border, 1.5));
    painter.drawLine(QPointF(column / 2, kStripLineY), QPointF(width() - column / 2, kStripLineY));
    for (int i = 0; i < 4; ++i) {
      painter.setPen(QPen(liveMoonColour(), 1.5));
      // Filling with the surface colour hides the line inside each dot, which leaves an open ring.
      painter.setBrush(colors.surface);
      painter.drawEllipse(QPointF(column * (i + 0.5), kStripLineY), 4, 4);
    }
  }
};

}  // namespace

std::string perigeeSubtitle(const QObject* context, const LiveMoonSnapshot& snapshot) {
  const astro::ApsisInfo& apsis = shownPerigee(snapshot.apsides);
  const std::string locale = common::formatContextOf(context).localeName;
  // An empty locale name falls back to the default QLocale instead of being passed on as a name.
  const QLocale numbers = locale.empty() ? QLocale() : QLocale(QString::fromStdString(locale));
  // The distance is rounded to a whole number before formatting, so the locale adds its digit
  // grouping but no decimals: 363300.6 is shown as 363,301 in US English.
  return liveMoonUtcDateText(context, apsis.time, "MMMd") + " · " +
         numbers.toString(static_cast<qlonglong>(std::llround(apsis.distanceKm))).toStdString() + " km";
}

// Unlike the perigee line, the date pattern here includes the year.
std::string eclipseSubtitle(const QObject* context, const common::AppLocalizations& cards,
                            const LiveMoonSnapshot& snapshot) {
  return liveMoonUtcDateText(context, snapshot.nextEclipse.peak, "yMMMd") + " · " +
         cards.message(astro::eclipseKindLabelKey(snapshot.nextEclipse.kind));
}

// Builds one column per phase in the order of the array; nothing is sorted here. Equal stretch
// keeps the columns even, and a long phase name wraps inside its own column.
MoonPhaseStrip::MoonPhaseStrip(const std::array<LiveMoonPhaseEntry, 4>& entries,
                               const LunarDiscOrientation& orientation, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonPhaseStrip"));
  const auto cards = common::appLocalizationsOf(parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* line = new StripLine(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("liveMoonPhase%1").arg(i));
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new PhaseIcon(entries[i], orientation, column), 0, Qt::AlignHCenter);
    // Leaves the gap in which the line runs: 44 - 34 + 8 = 18, so the name starts at 52. The dots
    // reach down to about 49 and stay clear of it.
    stack->addSpacing(kStripLineY - kPhaseIconSize + 8);
    auto* name = liveMoonLabel(qs(cards->message(principalPhaseKey(entries[i].targetDegrees))), theme.font(0.85, 600),
                               theme.colors().text, column);
    name->setAlignment(Qt::AlignHCenter);
    name->setWordWrap(true);
    stack->addWidget(name);
    auto* date = liveMoonLabel(qs(liveMoonDateText(this, entries[i].time)), theme.font(0.8),
                               theme.colors().dimText, column);
    date->setAlignment(Qt::AlignHCenter);
    stack->addWidget(date);
    row->addWidget(column, 1);
  }
  // Keeps the line beneath the columns in the stacking order, so icons and texts are painted over
  // it.
  line->lower();
  line_ = line;
}

void MoonPhaseStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The line is in no layout, so nothing else would size it. It covers the whole strip, which lets
  // it paint in the strip's own coordinates.
  line_->setGeometry(rect());
}

// An empty onTap makes a plain row: no pointing hand, no chevron, and mouse events go on to the
// base class.
UpcomingEventTile::UpcomingEventTile(const char* icon, const QString& title, const QString& subtitle,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  auto* ring = liveMoonLabel(platform::ui::materialIcon(icon), platform::ui::materialIconFont(18), liveMoonColour(), this);
  ring->setFixedSize(34, 34);
  ring->setAlignment(Qt::AlignCenter);
  // A radius of 17 is half of the fixed 34, which turns the square border into a circle.
  ring->setStyleSheet(QStringLiteral("border: 1.5px solid %1; border-radius: 17px;").arg(liveMoonColour().name()));
  row->addWidget(ring);
  auto* column = new QVBoxLayout();
  column->setSpacing(1);
  column->addWidget(liveMoonLabel(title, theme.font(1.0, 700), theme.colors().text, this));
  auto* sub = liveMoonLabel(subtitle, theme.font(0.85), theme.colors().dimText, this);
  sub->setObjectName(QStringLiteral("upcomingEventSubtitle"));
  column->addWidget(sub);
  row->addLayout(column, 1);
  if (onTap_) {
    row->addWidget(liveMoonLabel(platform::ui::materialIcon("chevron_right"), platform::ui::materialIconFont(20),
                                 theme.colors().dimText, this));
  }
}

// Accepting the press makes Qt send the matching release to this tile. Without an action the base
// class handles it, so the event can pass on to the parent.
void UpcomingEventTile::mousePressEvent(QMouseEvent* event) {
  if (onTap_) event->accept();
  else QWidget::mousePressEvent(event);
}

void UpcomingEventTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!onTap_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  // The action runs only if the release is still over the tile, so dragging off before letting go
  // cancels the tap.
  if (rect().contains(event->position().toPoint())) onTap_();
}

LiveMoonUpcoming::LiveMoonUpcoming(const LiveMoonSnapshot& snapshot, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveMoonUpcoming"));
  const auto cards = common::appLocalizationsOf(parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  titleRow->addWidget(liveMoonLabel(platform::ui::materialIcon("calendar_month"), platform::ui::materialIconFont(20),
                                    theme.colors().accent, this));
  titleRow->addWidget(liveMoonLabel(qs(cards->message("live_moon_next_moon")), theme.font(1.0, 700),
                                    theme.colors().text, this),
                      1);
  column->addLayout(titleRow);
  column->addWidget(new MoonPhaseStrip(snapshot.nextPhases, snapshot.orientation, this));
  column->addWidget(new common::ToolDivider(this));
  // The empty braces are an empty function, so the perigee row cannot be tapped.
  auto* perigee = new UpcomingEventTile("zoom_in_map", qs(cards->message("live_moon_perigee")),
                                        qs(perigeeSubtitle(this, snapshot)), {}, this);
  perigee->setObjectName(QStringLiteral("liveMoonPerigee"));
  column->addWidget(perigee);
  column->addWidget(new common::ToolDivider(this));
  std::function<void()> openEclipses;
  const LiveMoonHomePort& home = liveMoonHomePort.get();
  // Each function is checked for being set before it is used, and the home page must report that
  // it exists. If one of these fails, openEclipses stays empty and the eclipse row is shown
  // without an action.
  if (home.homePageExists && home.homePageExists() && home.openEclipses) {
    // Copies the port's function into the closure, so a later change of the port does not affect
    // this row. Capturing this is fine because the tile holding the closure is a child of this
    // widget and goes with it.
    openEclipses = [this, open = home.openEclipses] { open(this); };
  }
  auto* eclipse = new UpcomingEventTile("brightness_2", qs(cards->message("live_moon_next_eclipse")),
                                        qs(eclipseSubtitle(this, *cards, snapshot)), std::move(openEclipses), this);
  eclipse->setObjectName(QStringLiteral("liveMoonNextEclipse"));
  column->addWidget(eclipse);
}

}  // namespace orvane::planning
