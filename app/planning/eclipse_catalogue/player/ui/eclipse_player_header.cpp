/*
 * Turns a playback position into the texts above the controls: the name of the eclipse phase and
 * the instant in the selected time zone. The phase comes from the sampled frames through
 * eclipsePhaseText, which adds a percentage for the partial and penumbral phases. The header's
 * show() is called again for every new position, and it touches the time chip only when its text
 * differs. The player's title is a separate small widget that is set once.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_player_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_phase.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Digits of one width, so that the running time keeps its place. Qt before
// 6.7 cannot switch the OpenType feature; the fonts in use draw their digits
// at one width already.
QFont tabularFont(QFont font) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  // The font was passed by value, so the feature is set on this copy and the caller's font keeps
  // its digits.
  font.setFeature(QFont::Tag("tnum"), 1);
#endif
  return font;
}

QLabel* styledLabel(const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(font);
  // Starts from the label's own palette and replaces one role, so the other colours stay as they
  // were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

std::string phasePercentText(const std::string& label, double fraction) {
  // Clamping comes first, so 1.07 reads 100%. Halves round up: 0.424 gives 42 and 0.425 gives 43.
  // From 0.995 on the text reads 100%, so a partial phase can show that without being total.
  const long long percent = std::llround(std::clamp(fraction, 0.0, 1.0) * 100);
  return label + " · " + std::to_string(percent) + "%";
}

std::string eclipsePhaseText(const common::AppLocalizations& messages, const planning::EclipseEntry& entry,
                             const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
                             const std::optional<std::vector<SolarEclipseFrame>>& solarFrames, double position) {
  // The fraction is used only for the partial and penumbral kinds; the others are named by their
  // message alone.
  const EclipsePlayerPhase phase = eclipsePlayerPhaseAt(entry.kind, lunarFrames, solarFrames, position);
  switch (phase.kind) {
    case EclipsePlayerPhaseKind::none:
      return {};
    case EclipsePlayerPhaseKind::totality:
      return messages.message("eclipse_player_totality");
    case EclipsePlayerPhaseKind::annularity:
      return messages.message("eclipse_player_annularity");
    case EclipsePlayerPhaseKind::partial:
      return phasePercentText(messages.message("eclipse_player_partial_phase"), phase.fraction);
    case EclipsePlayerPhaseKind::penumbral:
      return phasePercentText(messages.message("eclipse_player_penumbral_phase"), phase.fraction);
    case EclipsePlayerPhaseKind::belowHorizon:
      return messages.message("meteor_below_horizon");
    case EclipsePlayerPhaseKind::noEclipse:
      return messages.message("eclipse_player_no_eclipse");
  }
  // The switch has no default, so a compiler can warn when a new kind is left out. A value outside
  // the listed kinds ends here with an empty text.
  return {};
}

EclipsePlayerTitle::EclipsePlayerTitle(QString title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipsePlayerTitle"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Font and colour come from the parent's theme at construction and are not read again.
  label_ = styledLabel(theme.font(1.0, 700), theme.colors().text, this);
  label_->setText(title);
  row->addWidget(label_);
}

QString EclipsePlayerTitle::text() const { return label_->text(); }

EclipsePlayerTimeChip::EclipsePlayerTimeChip(std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("eclipsePlayerTimeChip"));
  setCursor(Qt::PointingHandCursor);
  // The connection keeps the callback for the chip's lifetime. An empty one makes a tap do
  // nothing.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// Both sizeHint and paintEvent take the font from here, so the text is measured with the font it
// is drawn in.
QFont EclipsePlayerTimeChip::chipFont() const { return tabularFont(platform::ui::Theme::of(this).font(0.85)); }

QSize EclipsePlayerTimeChip::sizeHint() const {
  const QFontMetrics metrics(chipFont());
  // The 12 pixels are the 6 left free on each side in paintEvent. The 8 extra in height end up as
  // 4 above and 4 below, since the text is centred vertically.
  return {metrics.horizontalAdvance(text()) + 12, metrics.height() + 8};
}

void EclipsePlayerTimeChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(chipFont());
  painter.setPen(platform::ui::Theme::of(this).colors().dimText);
  // Right alignment keeps the text at the far end of the row if the chip is wider than it needs to
  // be.
  painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight, text());
}

EclipsePlayerHeader::EclipsePlayerHeader(std::function<void()> onTimeTap, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipsePlayerHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  phase_ = styledLabel(theme.font(0.85, 700), theme.colors().accent, this);
  phase_->setObjectName(QStringLiteral("eclipsePlayerPhase"));
  // The stretch gives the phase all the spare width, which pushes the chip to the far end.
  row->addWidget(phase_, 1);
  chip_ = new EclipsePlayerTimeChip(std::move(onTimeTap), this);
  row->addWidget(chip_);
}

void EclipsePlayerHeader::show(const planning::EclipseEntry& entry, const base::DateTime& time,
                               const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
                               const std::optional<std::vector<SolarEclipseFrame>>& solarFrames, double position) {
  // Messages and formats are looked up from this widget at each call, not stored, so each text is
  // made with what applies at that moment.
  const auto messages = common::appLocalizationsOf(this);
  phase_->setText(QString::fromStdString(eclipsePhaseText(*messages, entry, lunarFrames, solarFrames, position)));
  const common::FormatContext format = common::formatContextOf(this);
  // Converted once, so that the date and the time of day are formatted from the same wall clock,
  // also around midnight.
  const base::DateTime shown = platform::toSelectedTimeZoneWallClock(time);
  const QString text = QString::fromStdString(common::formatDisplayDate(format, shown) + " " +
                                              common::formatTimeWithSeconds(format, shown));
  // Several positions can fall within one displayed second. Comparing first spares the layout work
  // for those.
  if (chip_->text() != text) {
    chip_->setText(text);
    // The chip's width follows its text, so the layout has to ask sizeHint again.
    chip_->updateGeometry();
  }
}

QString EclipsePlayerHeader::phaseText() const { return phase_->text(); }
QString EclipsePlayerHeader::timeText() const { return chip_->text(); }

}  // namespace orvane::planning
