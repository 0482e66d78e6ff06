/*
 * Shows one station pass as a card whose heading stays visible and whose details fold away, and
 * provides the button that opens the pass's planner. rebuild() makes the whole content anew from
 * pass_, options_ and the synced clock; refreshClock() calls it when time has changed what is
 * shown, while setExpanded() alters the existing widgets. Arming, planning and tracking are
 * reached through the shared passShootHooks(), where an empty hook means the feature is absent.
 */
#include "aerospace/station_transits/ui/station_pass_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/backend/signed_in_user.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/widgets/controls/chevron_toggle_button.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/device/device_panels.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

std::int64_t ms(const base::DateTime& t) { return t.millisecondsSinceEpoch(); }

// A label over its value, 8 px kept free on its end side.
QWidget* labeledValue(const QString& label, const QString& value, const std::optional<QColor>& valueColour,
                      QWidget* parent) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* box = new QWidget(parent);
  box->setObjectName("labeledValue");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 8, 0);
  column->setSpacing(2);
  // One line each: the texts are short, and an unwrapped label gives the
  // details their true height for the opening ease.
  auto* caption = common::wrappedLabel(label, theme.font(0.72), theme.colors().dimText, box);
  caption->setWordWrap(false);
  column->addWidget(caption);
  auto* shown = common::wrappedLabel(value, theme.font(0.85, 700), valueColour.value_or(theme.colors().text), box);
  shown->setWordWrap(false);
  shown->setObjectName("labeledValueText");
  column->addWidget(shown);
  column->addStretch(1);
  return box;
}

// The date and period, underlined at half opacity; a tap runs the action.
class PlanningTimeLink : public QLabel {
 public:
  PlanningTimeLink(const QString& text, const QColor& colour, std::function<void()> action, QWidget* parent)
      : QLabel(parent), action_(std::move(action)) {
    setObjectName("planningTimeLink");
    QColor underline = colour;
    underline.setAlphaF(0.5);
    setTextFormat(Qt::RichText);
    // The text is escaped because the label renders rich text; a "<" in it would otherwise be read
    // as markup. The unescaped text is kept in plain_ for plainText().
    setText(QStringLiteral("<span style=\"text-decoration: underline; text-decoration-color: %1;\">%2</span>")
                .arg(underline.name(QColor::HexArgb), text.toHtmlEscaped()));
    plain_ = text;
    setFont(platform::ui::Theme::of(parent).font(0.85, 600));
    setWordWrap(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
  }
  const QString& plainText() const { return plain_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (action_ && rect().contains(event->position().toPoint())) action_();
    // Accepting the release keeps it from travelling on to the card, which would run its own tap
    // action as well.
    event->accept();
  }

 private:
  std::function<void()> action_;
  QString plain_;
};

}  // namespace

PassShootHooks& passShootHooks() {
  // One instance for the whole process, created on first use with its members at their defaults.
  static PassShootHooks hooks;
  return hooks;
}

QColor passQualityColour(const QWidget* context, double peakElevationDeg) {
  const auto& colours = platform::ui::Theme::of(context).colors();
  // These limits are the same as in passRating(), so colour and stars agree; change them together.
  // A peak of 30 degrees is good, 29.9 is caution, and 14.9 is dim.
  if (peakElevationDeg >= 30) return colours.statusGood;
  if (peakElevationDeg >= 15) return colours.statusCaution;
  return colours.dimText;
}

int passRating(double peakElevationDeg) {
  if (peakElevationDeg >= 30) return 3;
  if (peakElevationDeg >= 15) return 2;
  return 1;
}

std::string passStatusText(const QWidget* context, const StationPass& pass, const base::DateTime& now) {
  const VisiblePassSummary& s = pass.visibleSummary;
  const l10n::cards::Messages messages(*common::appLocalizationsOf(context));
  // Both ends are inclusive: at the exact start the text is already "now", and at the exact end it
  // is already "passed". Before the start it is the time left, in compact form.
  if (ms(s.visibleStart) <= ms(now)) {
    return ms(s.visibleEnd) <= ms(now) ? messages.stationPassesPassed() : messages.stationPassesNow();
  }
  return common::formatCompactDuration(s.visibleStart.difference(now), common::appMessagesOf(context)->localeName());
}

StationPassCard::StationPassCard(StationPass pass, Options options, QWidget* parent)
    : QWidget(parent), pass_(std::move(pass)), options_(std::move(options)), expanded_(options_.initiallyExpanded) {
  setObjectName("stationPassCard");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, options_.embedded ? 0 : 10);
  rebuild();
}

void StationPassCard::setExpanded(bool expanded) {
  // Stored as well as passed on, because rebuild() creates the next chevron and details from
  // expanded_ and so keeps the card open or closed.
  expanded_ = expanded;
  if (chevron_) chevron_->setExpanded(expanded);
  if (details_) details_->setExpanded(expanded);
}

QString StationPassCard::titleText() const { return title_ ? title_->text() : QString(); }
QString StationPassCard::linkText() const {
  // The cast holds because rebuild() stores a PlanningTimeLink in link_.
  return link_ ? static_cast<const PlanningTimeLink*>(link_)->plainText() : QString();
}

void StationPassCard::rebuild() {
  if (content_) {
    // Out of the tree at once, freed later: the chevron's tap may still be running.
    column_->removeWidget(content_);
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const auto format = common::formatContextOf(this);
  const VisiblePassSummary& s = pass_.visibleSummary;
  // Read once per rebuild, so the dimmed title and the countdown in the details refer to the same
  // moment.
  const base::DateTime now = common::syncedNowUtc();
  const QColor quality = passQualityColour(this, s.peakElevation);
  const auto clock = [&](const base::DateTime& t) {
    return QString::fromStdString(common::formatTimeWithSeconds(format, t.toLocal()));
  };

  auto* content = new QWidget(this);
  content_ = content;
  content->setObjectName("stationPassCardBox");
  auto* col = new QVBoxLayout(content);
  const int padding = options_.embedded ? 0 : 10;
  col->setContentsMargins(padding, padding, padding, padding);
  col->setSpacing(0);
  if (!options_.embedded) {
    content->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the box by its object name, so the border and background do not spread to
    // the child widgets. The attribute above lets a plain QWidget paint the style sheet's
    // background.
    content->setStyleSheet(QStringLiteral("#stationPassCardBox { background: %1; border: 1px solid %2; border-radius: 8px; }")
                               .arg(platform::ui::withAlpha(colours.surfaceAlt, 0.45).name(QColor::HexArgb),
                                    platform::ui::withAlpha(colours.border, 0.55).name(QColor::HexArgb)));
  }

  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  auto* eye = common::iconLabel("visibility", 22, quality, content);
  eye->setFixedSize(34, 34);
  eye->setAlignment(Qt::AlignCenter);
  header->addWidget(eye, 0, Qt::AlignTop);
  auto* heading = new QVBoxLayout();
  heading->setSpacing(0);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(8);
  const std::string title = messages.stationPassesRowTitle(pass_.objectName, passAltitudeClassLabel(*catalogue, pass_));
  // Remembered so that refreshClock() can tell when the pass has ended since the title was drawn.
  shownEnded_ = ms(s.visibleEnd) <= ms(now);
  title_ = common::wrappedLabel(QString::fromStdString(title), theme.font(1.0, 800), shownEnded_ ? colours.dimText : colours.text,
                     content);
  title_->setObjectName("stationPassTitle");
  titleRow->addWidget(title_, 1);
  titleRow->addWidget(new common::ThreeStarRating(passRating(s.peakElevation), quality, content), 0, Qt::AlignTop);
  heading->addLayout(titleRow);
  heading->addSpacing(2);
  auto* linkRow = new QHBoxLayout();
  const base::DateTime start = s.visibleStart.toLocal();
  const std::string period = messages.stationPassesPeriod(clock(s.visibleStart).toStdString(),
                                                          clock(s.visibleEnd).toStdString());
  // The date is that of the local start, so a pass that crosses midnight shows only its first day.
  // The tap uses the copied start and does not depend on pass_.
  link_ = new PlanningTimeLink(QString::fromStdString(common::formatDisplayDate(format, start) + " " + period), quality,
                               [start] { common::setPlanningTime(start, true); }, content);
  linkRow->addWidget(link_, 1);
  // The chevron calls the card's setExpanded(), which updates the details too, so both stay in
  // step.
  chevron_ = new common::ChevronToggleButton(
      expanded_, [this] { setExpanded(!expanded_); }, theme.font(0.85, 600), content);
  linkRow->addWidget(chevron_, 0, Qt::AlignTop);
  heading->addLayout(linkRow);
  if (s.timeOfDay == PassTimeOfDay::twilight) {
    heading->addSpacing(6);
    auto* caution = new QHBoxLayout();
    caution->setSpacing(5);
    caution->addWidget(common::iconLabel("warning_amber", 16, colours.statusCaution, content));
    auto* text = common::wrappedLabel(QString::fromStdString(messages.stationPassesTwilightCaution()), theme.font(0.72, 600),
                           colours.statusCaution, content);
    text->setObjectName("stationPassTwilightCaution");
    caution->addWidget(text, 1);
    heading->addLayout(caution);
  }
  header->addLayout(heading, 1);
  col->addLayout(header);

  {
    // The details are built even while collapsed, so opening the card needs no rebuild.
    auto* details = new QWidget(content);
    details->setObjectName("stationPassDetails");
    auto* rows = new QVBoxLayout(details);
    rows->setContentsMargins(0, 10, 0, 10);
    rows->setSpacing(8);
    auto row = [&](std::initializer_list<QWidget*> cells) {
      auto* line = new QHBoxLayout();
      line->setSpacing(0);
      // Equal stretch gives the cells of a line the same share of the width, so the three-cell
      // lines below align as columns.
      for (QWidget* cell : cells) line->addWidget(cell, 1);
      rows->addLayout(line);
    };
    // This line shows the whole predicted pass; the next one shows the visible part, from which
    // the status, rating and heading are taken.
    const SatellitePass& predicted = pass_.predictedPass;
    row({labeledValue(QString::fromStdString(messages.textStart()), clock(predicted.start), {}, details),
         labeledValue(QString::fromStdString(messages.textEnd()), clock(predicted.end), {}, details),
         labeledValue(QString::fromStdString(messages.stationPassesCountdown()),
                      QString::fromStdString(passStatusText(this, pass_, now)), {}, details)});
    row({labeledValue(QString::fromStdString(messages.stationPassesLitStart()), clock(s.visibleStart), {}, details),
         labeledValue(QString::fromStdString(messages.stationPassesLitEnd()), clock(s.visibleEnd), {}, details),
         labeledValue(QString::fromStdString(messages.stationPassesBestAltTime()), clock(s.peakTime), {}, details)});
    const std::string direction = common::compassPointName(
        [&catalogue](const std::string& key) { return catalogue->message(key); }, s.peakAzimuth);
    char magnitude[32];
    std::snprintf(magnitude, sizeof magnitude, "%.1f", s.brightestMagnitude);
    // Rounded for the text only. A peak of 29.6 degrees reads as 30 but still gets two stars and
    // the caution colour, because those use the unrounded value.
    row({labeledValue(QString::fromStdString(messages.stationPassesMaxAltitude()),
                      QString::fromStdString(messages.stationPassesAltDir(
                          static_cast<std::int64_t>(std::round(s.peakElevation)), direction)),
                      {}, details),
         labeledValue(QString::fromStdString(messages.stationNowRange()),
                      QString::fromStdString(common::formatKmOrMiles(s.peakRange)), {}, details),
         labeledValue(QString::fromStdString(messages.stationPassesMagnitudeLabel()), QString::fromUtf8(magnitude),
                      quality, details)});
    // The actions need both the option and a staff user; both are checked at each rebuild, so a
    // change of user shows after the next one.
    if (options_.withActions && common::isStaffUser()) {
      rows->addWidget(new PassAutoShootButton(pass_, title, details));
      if (const auto& build = passShootHooks().buildTrackingButton) {
        // The hook may decline by returning null; the extra space is then left out too.
        if (QWidget* tracking = build(pass_, title, details)) {
          rows->addSpacing(8);
          rows->addWidget(tracking);
        }
      }
    }
    details_ = new common::CollapsibleContent(expanded_, details, nullptr, content);
    col->addWidget(details_);
  }
  column_->addWidget(content);
}

void StationPassCard::refreshClock() {
  const bool ended = ms(pass_.visibleSummary.visibleEnd) <= ms(common::syncedNowUtc());
  // An open card is rebuilt on each call because its countdown moves. A closed one shows nothing
  // that depends on time but the title's colour, so it is rebuilt only when the pass has crossed
  // its end.
  if (expanded_ || ended != shownEnded_) rebuild();
}

void StationPassCard::mouseReleaseEvent(QMouseEvent* event) {
  // An embedded card ignores taps even when onTap is set.
  if (!options_.embedded && options_.tappable && options_.onTap && rect().contains(event->position().toPoint())) {
    options_.onTap();
  }
  QWidget::mouseReleaseEvent(event);
}

PassAutoShootButton::PassAutoShootButton(StationPass pass, std::string title, QWidget* parent)
    : QWidget(parent), pass_(std::move(pass)), title_(std::move(title)) {
  setObjectName("passAutoShootButton");
  setCursor(Qt::PointingHandCursor);
  // The hook is read once, here, so it must be in place before the button is made; otherwise a
  // change of the armed state does not repaint it. The handle is kept as a member to hold the
  // subscription.
  if (platform::Listenable* changes = passShootHooks().armedChanges) {
    armedListener_ = changes->addListener([this] { update(); });
  }
}

bool PassAutoShootButton::isArmed() const {
  const auto& isArmed = passShootHooks().isArmed;
  return isArmed && isArmed(pass_);
}

bool PassAutoShootButton::isEnabledNow() const {
  // At the exact end the button is still enabled, though the status text already says passed. An
  // armed pass keeps it enabled after that, so its planner can still be opened.
  return ms(pass_.visibleSummary.visibleEnd) >= ms(common::syncedNowUtc()) || isArmed();
}

QSize PassAutoShootButton::sizeHint() const {
  // A card taken out of its list by a rebuild still gets layout requests.
  if (common::LocalizationScope::nearest(this) == nullptr) return {};
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(1.0, 700));
  // 26 is the 18 px icon plus its 8 px gap, and 28 leaves 14 px on each side. A text 100 px wide
  // asks for 154 px, and paintEvent() then starts the icon at (154 - 126) / 2 = 14.
  return {metrics.horizontalAdvance(QString::fromStdString(
              l10n::cards::Messages(*common::appLocalizationsOf(this)).stationPassesAutoShootWide())) + 26 + 28,
          std::max(metrics.height(), 18) + 22};
}

void PassAutoShootButton::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const bool enabled = isEnabledNow();
  // The icon font has no outlined remote: armed shows in a filled accent tint.
  const bool armed = isArmed();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset puts the 1 px outline on pixel centres, so antialiasing does not smear it
  // over two rows.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  // The fill tells whether the pass is armed; the outline and the ink tell whether the button can
  // be used. The two vary independently.
  painter.fillPath(shape, armed ? platform::ui::withAlpha(colours.accent, 0.25) : colours.accentSoft);
  painter.setPen(QPen(enabled ? colours.accentBorder : colours.border, 1));
  painter.drawPath(shape);
  const QColor ink = enabled ? colours.accent : colours.dimText;
  const QString text = QString::fromStdString(
      l10n::cards::Messages(*common::appLocalizationsOf(this)).stationPassesAutoShootWide());
  const QFont font = theme.font(1.0, 700);
  const int textWidth = QFontMetrics(font).horizontalAdvance(text);
  const int left = (width() - (18 + 8 + textWidth)) / 2;
  painter.setPen(ink);
  painter.setFont(platform::ui::materialIconFont(18));
  painter.drawText(QRect(left, 0, 18, height()), Qt::AlignCenter,
                   platform::ui::materialIcon("settings_remote"));
  painter.setFont(font);
  // The 2 px of slack keep the last glyph from being clipped.
  painter.drawText(QRect(left + 26, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void PassAutoShootButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Checked again at the tap because the pass may have ended since the last paint: nothing here
  // repaints the button as time goes by. The release is accepted before this check, so even a
  // refused tap does not reach the card.
  if (!rect().contains(event->position().toPoint()) || !isEnabledNow() || !common::isStaffUser()) return;
  if (const auto& open = passShootHooks().openPlanner) open(this, pass_, title_);
}

}  // namespace orvane::aerospace
