/*
 * Builds the widgets around a cloud-profile chart: the pills that choose date and subject, the
 * score tiles, the hint chip, the text that stands in for a chart, and the slider section of a
 * time subject. Each reads its texts from the state or the forecast hour when it is built, and
 * only the slider section can refresh them later in place. What the user picks or drags goes back
 * through the state's handlers. The two pickers run as detached coroutines, so they check that the
 * state still exists before they report a choice.
 */
#include "weather/cloud_profile/ui/cloud_profile_controls.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "weather/forecast/ports.h"

namespace orvane::weather {
namespace {

using base::DateTime;

QString clockText(const QObject* context, const DateTime& time) {
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(context), time));
}

QDate dateOf(const DateTime& t) {
  return QDate(static_cast<int>(t.year()), t.month(), t.day());
}

// The state comes as a raw pointer and must be alive at the call. The token is taken before the
// wait, because afterwards the state may no longer be there to ask for one.
QCoro::Task<> pickProfileDate(QPointer<QWidget> host, CloudProfileState* state) {
  const DateTime today = state->todayInDisplayZone();
  const QDate first = dateOf(today).addDays(-1);
  const QDate last = dateOf(today).addDays(8);
  // The picker needs a start date within its range. If today is the 10th, the range is the 9th to
  // the 18th, and a base time on the 25th opens it at the 18th.
  const QDate initial = std::clamp(dateOf(state->profileBaseTime()), first, last);
  // The controls are rebuilt whenever the card changes; the pick counts
  // while the card itself is still shown.
  const std::weak_ptr<const bool> alive = state->aliveToken();
  const std::optional<QDate> picked = co_await common::showDatePickerDialog(host, initial, first, last);
  // The order matters: state->shown may be read only once the token has shown that the state still
  // exists. A picker that gives no date ends here too.
  if (!picked || alive.expired() || !state->shown) co_return;
  state->onProfileDatePicked(DateTime::local(picked->year(), picked->month(), picked->day()));
}

QCoro::Task<> pickProfileSubject(QPointer<QWidget> host, CloudProfileState* state) {
  const std::vector<CloudProfileSubject> subjects{CloudProfileSubject::sunrise, CloudProfileSubject::sunset,
                                                  CloudProfileSubject::sun, CloudProfileSubject::moon,
                                                  CloudProfileSubject::milkyWayCenter};
  const QWidget* context = host;
  common::ChoiceText<CloudProfileSubject> text{
      .labelOf = [context](const CloudProfileSubject& s) { return cloudProfileSubjectLabel(context, s); }};
  co_await common::showChoiceSheet<CloudProfileSubject>(
      host, state->subject, std::move(text),
      [alive = state->aliveToken(), state](const CloudProfileSubject& chosen) {
        // The choice arrives while the sheet is open, possibly after the state has gone, so the
        // token captured at opening is tested before the state pointer is used.
        if (!alive.expired() && state->shown) state->onProfileSubjectChanged(chosen);
      },
      common::viewMessage(host, "title_cloud_profile"), subjects);
}

}  // namespace

QString cloudProfileSubjectLabel(const QObject* context, CloudProfileSubject subject) {
  // There is no default case, so a compiler that checks enum switches can point out a subject
  // added without a label. A value outside the list falls through to the empty string.
  switch (subject) {
    case CloudProfileSubject::sunrise: return common::viewMessage(context, "text_sunrise");
    case CloudProfileSubject::sunset: return common::viewMessage(context, "text_sunset");
    case CloudProfileSubject::sun: return common::viewMessage(context, "body_sun");
    case CloudProfileSubject::moon: return common::viewMessage(context, "body_moon");
    case CloudProfileSubject::milkyWayCenter: return common::viewMessage(context, "text_milky_way_core");
  }
  return {};
}

// The texts are fixed when the box is built, so a change of date, subject or event needs a new
// box. The box is a child of the parent but in no layout yet; the caller places it.
QWidget* buildProfileControls(QWidget* parent, CloudProfileState& state) {
  auto* box = new QWidget(parent);
  box->setObjectName("cloudProfileControls");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // The pickers hang on the parent and not on the box, which may be replaced while one is open.
  // The QPointer becomes null if the parent is destroyed.
  const QPointer<QWidget> host(parent);
  CloudProfileState* s = &state;
  const QString date = common::viewMessage(parent, "text_date") + ": " +
                       QString::fromStdString(common::formatLongDate(common::formatContextOf(parent), state.profileBaseTime()));
  auto* datePill = new common::DropdownPill(
      {.label = date,
       .onTap = [host, s] { platform::runDetached(pickProfileDate(host, s)); },
       .expand = true,
       .leadingIcon = "calendar_month_rounded"},
      box);
  datePill->setObjectName("cloudProfileDate");
  QString subject = common::viewMessage(parent, "weather_range_target") + ": " +
                    cloudProfileSubjectLabel(parent, state.subject);
  // The event belongs to profileSubject, which can differ from the chosen subject. Without the
  // comparison the pill could show a sunrise time beside the sunset label.
  if (!isTimeSubject(state.subject) && state.event && state.profileSubject == state.subject)
    subject += " · " + clockText(parent, state.event->localTime);
  auto* subjectPill = new common::DropdownPill(
      {.label = subject,
       .onTap = [host, s] { platform::runDetached(pickProfileSubject(host, s)); },
       .expand = true,
       .leadingIcon = "photo_camera_outlined"},
      box);
  subjectPill->setObjectName("cloudProfileSubject");
  column->addWidget(datePill);
  column->addWidget(subjectPill);
  return box;
}

// The limits belong to the upper level: 34 is bad, 35 and 59 are caution, 60 is good.
QColor profileScoreColour(const platform::ui::ThemeColors& colors, std::optional<int> score) {
  if (!score) return colors.dimText;
  if (*score < 35) return colors.statusBad;
  if (*score < 60) return colors.statusCaution;
  return colors.statusGood;
}

QWidget* buildProfileIndicesRow(QWidget* parent, const ForecastHour& hour) {
  const PhotographyRowValuesPort& port = photographyRowValuesPort.get();
  // Without a provider in the port the row is still built, from default values.
  const PhotographyRowValues values = port.valuesOf ? port.valuesOf(hour) : PhotographyRowValues{};
  const auto score = [](std::optional<double> v) -> std::optional<int> {
    if (!v) return std::nullopt;
    // Clamping comes before rounding, so 104.2 shows as 100. The colour is chosen from the rounded
    // number too, so that it agrees with the text: 34.6 shows as 35 and counts as caution.
    return static_cast<int>(std::lround(std::clamp(*v, 0.0, 100.0)));
  };
  // A missing score gets the dash, which keeps it apart from a real score of 0.
  const auto valueText = [](std::optional<int> v) { return v ? QString::number(*v) : QStringLiteral("—"); };
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  const std::optional<int> vibrancy = score(values.colourVibrancy);
  const std::optional<int> instability = score(values.cloudInstability);
  auto* vibrancyTile = new common::StatTile(common::viewMessage(parent, "weather_cp_vibrancy"), valueText(vibrancy),
                                            profileScoreColour(colors, vibrancy));
  vibrancyTile->setToolTip(common::viewMessage(parent, "weather_row_vibrancy"));
  vibrancyTile->setObjectName("cloudProfileVibrancy");
  auto* instabilityTile = new common::StatTile(common::viewMessage(parent, "weather_cp_instability"),
                                               valueText(instability), colors.text);
  instabilityTile->setToolTip(common::viewMessage(parent, "weather_row_instability"));
  instabilityTile->setObjectName("cloudProfileInstability");
  QWidget* row = common::buildEvenRow({vibrancyTile, instabilityTile}, parent);
  row->setObjectName("cloudProfileIndices");
  return row;
}

namespace {

// A rounded dark chip that is one tap target.
class HintChip : public QWidget {
 public:
  HintChip(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 61), 1));
    painter.setBrush(QColor(0, 0, 0, 140));
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole border
    // inside the widget instead of clipping its outer half.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The tap counts on release, and only inside the chip, so sliding the finger or mouse off
    // before letting go cancels it. An empty callback is allowed.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// The chip is owned by the parent but not positioned here; the caller has to place it.
QWidget* buildProfileHintChip(QWidget* parent, std::function<void()> onTap) {
  auto* chip = new HintChip(std::move(onTap), parent);
  chip->setObjectName("cloudProfileHint");
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(6);
  row->addWidget(common::iconLabel("open_in_full", 13, Qt::white, chip));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* label = new QLabel(common::viewMessage(parent, "weather_cp_tap_fullscreen"), chip);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(std::lround(theme.textSize(0.85))));
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setStyleSheet("color: white; background: transparent;");
  // Presses on the text pass through the label to the chip, which handles the tap.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label);
  return chip;
}

// A missing event means that the date is out of reach only when the profile is for the chosen
// subject, no load is running and the issue log is empty. In the other cases the event may be
// missing for another reason, so the text falls back to no data unless the profile already ends
// too early.
QString profileMessageText(const QObject* context, const CloudProfileState& state) {
  // A forecast that loaded without an event for the day ends before it.
  const bool eventlessDay = !state.event && state.profileSubject == state.subject && !state.loading &&
                            state.issueLog.issueLogEntries().empty();
  return common::viewMessage(context, state.beyondForecast() || eventlessDay ? "weather_cp_no_forecast_date"
                                                                             : "weather_no_data");
}

// The section keeps a reference to the state, which must outlive it: the slider callbacks and
// refresh both go through it. The widgets are made once here, and their changing texts are left to
// refresh.
CloudProfileTimeSection::CloudProfileTimeSection(CloudProfileState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  setObjectName("cloudProfileTimeSection");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  header_ = new QLabel(this);
  QFont bold = header_->font();
  bold.setPixelSize(static_cast<int>(std::lround(theme.textSize(1.15))));
  bold.setWeight(QFont::Bold);
  header_->setFont(bold);
  position_ = new QLabel(this);
  QFont caption = position_->font();
  caption.setPixelSize(static_cast<int>(std::lround(theme.textSize(0.85))));
  position_->setFont(caption);
  // With no place set, a default GeoPoint stands in, here and in refresh.
  const common::GeoPoint at = state_.place().value_or(common::GeoPoint{});
  // The slider is a child of this section, so its callbacks cannot outlive the captured pointer.
  // Previews and the final value go to separate handlers of the state.
  slider_ = new CloudProfileTimeSlider(
      {.time = state_.selectedProfileTime(),
       .latitude = at.latitude,
       .longitude = at.longitude,
       .instantOfWallClock = state_.services().instantOfWallClock,
       .onPreview = [this](const DateTime& t) { state_.onProfileSliderChanged(t); },
       .onCommit = [this](const DateTime& t) { state_.onProfileSliderEnd(t); }},
      this);
  auto* ticks = new QHBoxLayout;
  ticks->setContentsMargins(24, 0, 24, 0);
  for (const char* hour : {"00", "06", "12", "18", "24"}) {
    auto* tick = new QLabel(QString::fromLatin1(hour), this);
    tick->setFont(caption);
    tick->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    ticks->addWidget(tick);
    // The four equal stretches lie between the five labels and push 00 and 24 to the ends of the
    // row; one more after 24 would pull it inwards. The std::string makes this a comparison of
    // text, not of pointers.
    if (std::string(hour) != "24") ticks->addStretch(1);
  }
  caption_ = new QLabel(this);
  caption_->setObjectName("cloudProfileHourlyFrame");
  caption_->setFont(caption);
  caption_->setWordWrap(true);
  column->addWidget(header_);
  column->addWidget(position_);
  column->addWidget(slider_);
  column->addLayout(ticks);
  column->addSpacing(2);
  column->addWidget(caption_);
  // This comes last because refresh writes to the header, position, slider and caption, which must
  // all exist by then.
  refresh();
}

void CloudProfileTimeSection::refresh() {
  const DateTime time = state_.selectedProfileTime();
  slider_->setTime(time);
  header_->setText(cloudProfileSubjectLabel(this, state_.subject) + " · " + clockText(this, time));
  const common::GeoPoint at = state_.place().value_or(common::GeoPoint{});
  // The selected time is a wall-clock time, so it is converted to an instant before the position
  // is computed, while the header shows it unconverted.
  const auto [altitude, azimuth] =
      subjectAltAz(state_.subject, state_.services().instantOfWallClock(time), at.latitude, at.longitude);
  position_->setText(common::viewMessage(this, "text_altitude") + ": " + QString::number(altitude, 'f', 1) + "° · " +
                     common::viewMessage(this, "text_azimuth") + ": " + QString::number(azimuth, 'f', 1) + "°");
  // The caption describes the event, so it shows only when there is one and it belongs to the
  // chosen subject. Its text is set inside the same condition, which also guards the reads of the
  // event.
  const bool framed = state_.event && state_.profileSubject == state_.subject;
  caption_->setVisible(framed);
  if (framed) {
    caption_->setText(common::viewMessage(
        this, "weather_cp_hourly_frame",
        {{"time", clockText(this, state_.event->localTime).toStdString()},
         {"bearing", QString::number(state_.event->azimuth, 'f', 1).toStdString()}}));
  }
}

}  // namespace orvane::weather
