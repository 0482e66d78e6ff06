/*
 * Shows a surface's running background work as a small pill with a progress line and an optional
 * cancel button. The host asks the centre for the running activities of its owners, gives the
 * first one and the number of the others to a new strip, and shrinks to nothing when there are
 * none. It throws the strip away and builds another on each notification, so a strip never updates
 * its activity. A tap on the strip opens the sheet for the same owners, whose rows reuse the
 * progress line and the cancel button defined here. Localised texts are filled in on show and
 * again when the language changes.
 */
#include "common/widgets/background_work/background_work_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

#include "common/l10n/message_lookup.h"
#include "common/widgets/background_work/background_work_sheet.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The share of the track the sweeping bar of an unknown progress covers.
constexpr double kSweepWidth = 0.3;
// The time of one sweep, from just outside the left end of the track to just outside the right
// end.
constexpr std::chrono::milliseconds kSweepPeriod{1400};

// Theme::font is given a factor of the base size, hence the division: at a base of 16, 12 pixels
// become 0.75.
QFont pixelFont(const QWidget* widget, double pixels, int weight) {
  const Theme& theme = Theme::of(widget);
  return theme.font(pixels / theme.baseFontSize(), weight);
}

}  // namespace

BackgroundWorkProgressLine::BackgroundWorkProgressLine(std::optional<double> progress, int height,
                                                       double trackOpacity, QWidget* parent)
    : QWidget(parent), progress_(progress), trackOpacity_(trackOpacity) {
  setObjectName(QStringLiteral("bgw-progress"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (!progress_) {
    // A plain timer rather than the animation clock: the sweep never ends,
    // and views that wait for their animations to settle must not wait on it.
    sweep_ = new QTimer(this);
    // About 30 repaints a second. The timer only asks for repaints; paintEvent works out the bar's
    // position from the clock, so a late tick makes the sweep jump but not slow down.
    sweep_->setInterval(33);
    connect(sweep_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  }
}

// The timer runs only while the line is shown, so a hidden line causes no wake-ups. With a known
// progress there is no timer, hence the null checks here and in hideEvent.
void BackgroundWorkProgressLine::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (sweep_) sweep_->start();
}

void BackgroundWorkProgressLine::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (sweep_) sweep_->stop();
}

void BackgroundWorkProgressLine::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  const QRectF track(rect());
  painter.fillRect(track, platform::ui::withAlpha(colors.border, trackOpacity_));
  if (progress_) {
    // Clamped so that a fraction outside 0 to 1 cannot draw a negative width or run past the
    // track.
    painter.fillRect(QRectF(track.left(), track.top(), track.width() * std::clamp(*progress_, 0.0, 1.0),
                            track.height()),
                     colors.accent);
    return;
  }
  // Taken from the steady clock instead of a stored start time: lines on screen together sweep in
  // step, and a line rebuilt after a notification goes on where the old one was.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  const double phase = static_cast<double>(now.count() % kSweepPeriod.count()) / kSweepPeriod.count();
  // The start runs from -0.3 to 1 times the track's width, so the bar slides in and out
  // completely. Halfway through, at 700 ms, it is 0.5 × 1.3 - 0.3 = 0.35, and the bar covers 35 %
  // to 65 % of the track. The intersection below cuts off what hangs over either end.
  const double start = (phase * (1 + kSweepWidth) - kSweepWidth) * track.width();
  const QRectF bar = QRectF(track.left() + start, track.top(), track.width() * kSweepWidth, track.height()) & track;
  painter.fillRect(bar, colors.accent);
}

// Holds the activity's id, not its callback; cancel() looks the callback up at the moment of the
// click.
ActivityCancelButton::ActivityCancelButton(std::string id, BackgroundWorkCentre& centre, QWidget* parent)
    : QAbstractButton(parent), id_(std::move(id)), centre_(centre) {
  setObjectName(QStringLiteral("bgw-cancel"));
  setFixedSize(24, 24);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { cancel(); });
  Theme::repaintOnChange(this);
}

void ActivityCancelButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  applyTexts();
}

void ActivityCancelButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) applyTexts();
}

// Does nothing outside a localisation scope, so a tooltip set by the creator, as BackgroundWorkRow
// does, stays until a scope is found.
void ActivityCancelButton::applyTexts() {
  if (LocalizationScope::nearest(this) == nullptr) return;
  setToolTip(qStr(orvane::l10n::cards::Messages(*appLocalizationsOf(this)).actionCancel()));
}

void ActivityCancelButton::cancel() {
  // Held in a local so that the callable stays alive while it runs, whatever it changes in the
  // centre.
  const std::function<void()> callback = cancelCallbackOf(centre_, id_);
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    // The work could not stop: it keeps running and says so in the log.
    platform::logLine("[background-work] cancelling " + id_ + " failed: " + error.what());
    return;
  }
  // Reached only when the callback returned normally, so work that refused to stop is not marked
  // as canceled.
  cancelActivity(centre_, id_);
}

void ActivityCancelButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    painter.setPen(Qt::NoPen);
    // A press is tinted twice as strongly as a hover; isDown() decides because both usually hold
    // during a press.
    painter.setBrush(platform::ui::withAlpha(colors.dimText, isDown() ? 0.24 : 0.12));
    painter.drawEllipse(QRectF(rect()).center(), 16, 16);
  }
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "close", colors.dimText, 18);
}

// The label starts with the bare message; applyTexts() adds the count of further activities once
// the strip is shown. The message is kept for that, as the label's own text changes.
BackgroundWorkStrip::BackgroundWorkStrip(BackgroundWorkOwners owners, BackgroundWorkEntry first, int furtherCount,
                                         BackgroundWorkCentre& centre, QWidget* parent)
    : QAbstractButton(parent),
      owners_(std::move(owners)),
      centre_(centre),
      message_(first.message.value_or("")),
      furtherCount_(furtherCount) {
  setObjectName(QStringLiteral("bgw-strip"));
  // With the minimum below this fixes the height at 42, while the width may shrink under 360 in a
  // narrow host.
  setMaximumSize(kMaxWidth, kHeight);
  setMinimumHeight(kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 5, 8, 5);
  row->setSpacing(6);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  text_ = new QLabel(qStr(message_), this);
  text_->setObjectName(QStringLiteral("bgw-strip-text"));
  text_->setFont(pixelFont(this, 12, 600));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setContentsMargins(10, 0, 10, 0);
  // Two wrapped lines at most; the rest of a longer message is cut off.
  text_->setMaximumHeight(QFontMetrics(text_->font()).lineSpacing() * 2);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, colors.text);
  text_->setPalette(palette);
  text_->setTextFormat(Qt::PlainText);
  // Inside a button a label would take the button's text role.
  text_->setForegroundRole(QPalette::WindowText);
  // Lets clicks on the label fall through to the strip, which opens the sheet; the progress line
  // gets the same. The cancel button does not, so it takes its own clicks.
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(text_);
  line_ = new BackgroundWorkProgressLine(first.progress, 2, 0.55, this);
  line_->setContentsMargins(10, 0, 10, 0);
  line_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* lineRow = new QHBoxLayout;
  lineRow->setContentsMargins(10, 0, 10, 0);
  lineRow->addWidget(line_);
  column->addLayout(lineRow);
  row->addLayout(column, 1);
  if (first.cancellable) {
    cancel_ = new ActivityCancelButton(first.id, centre_, this);
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
  }
  // A click handler cannot await the sheet's task, so it runs detached and its result is not used
  // here. The sheet receives all the owners, not just the activity named on the strip.
  connect(this, &QAbstractButton::clicked, this,
          [this] { platform::runDetached(showBackgroundWorkSheet(this, owners_, centre_)); });
  Theme::repaintOnChange(this);
}

void BackgroundWorkStrip::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  applyTexts();
}

void BackgroundWorkStrip::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) applyTexts();
}

// With three running activities furtherCount_ is 2 and the text gains its suffix; with one it is 0
// and the bare message stays. The text is always composed from message_, so repeated shows do not
// stack suffixes. The tooltip carries the whole text, which the label may cut off.
void BackgroundWorkStrip::applyTexts() {
  if (furtherCount_ <= 0 || LocalizationScope::nearest(this) == nullptr) return;
  const orvane::l10n::viviz::Messages texts(*appMessagesOf(this));
  const QString text = qStr(texts.bgwMoreSuffix(message_, std::to_string(furtherCount_)));
  text_->setText(text);
  text_->setToolTip(text);
}

QSize BackgroundWorkStrip::sizeHint() const { return QSize(kMaxWidth, kHeight); }

void BackgroundWorkStrip::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side keeps the antialiased edge inside the widget. A strip 42 high
  // gives a body of 41 and a radius of 20.5, so the ends are half circles.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = body.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.92));
  painter.drawRoundedRect(body, radius, radius);
  if (isDown()) {
    painter.setBrush(colors.accentSoft);
    painter.drawRoundedRect(body, radius, radius);
  }
}

BackgroundWorkStripHost::BackgroundWorkStripHost(BackgroundWorkOwners owners, BackgroundWorkCentre& centre,
                                                 QWidget* parent)
    : QWidget(parent), owners_(std::move(owners)), centre_(centre) {
  setObjectName(QStringLiteral("bgw-strip-host"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  listening_ = centre_.addListener([this] { rebuild(); });
  rebuild();
}

// Deleting the strip also takes it out of the layout, so there is at most one strip at a time.
void BackgroundWorkStripHost::rebuild() {
  delete strip_;
  strip_ = nullptr;
  const std::vector<BackgroundWorkEntry> running = runningActivitiesOf(centre_, owners_);
  if (running.empty()) {
    setFixedSize(0, 0);
    return;
  }
  // setFixedSize(0, 0) set both the minimum and the maximum; without lifting them the host would
  // stay invisible after its first empty spell.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The list is not empty here, so the count of further activities is 0 or more.
  strip_ = new BackgroundWorkStrip(owners_, running.front(), static_cast<int>(running.size()) - 1, centre_, this);
  layout()->addWidget(strip_);
  // A child created under a visible parent starts hidden, and layouts leave hidden widgets out of
  // their size, so this must come before adjustSize().
  strip_->show();
  // Placed by hand (the viewfinder's overlay), the host takes the strip's size.
  if (parentWidget() == nullptr || parentWidget()->layout() == nullptr) adjustSize();
}

// The order matters to the caller: the host names the first entry on the strip and only counts the
// others.
std::vector<BackgroundWorkEntry> runningActivitiesOf(const BackgroundWorkCentre& centre,
                                                     const BackgroundWorkOwners& owners) {
  return activitiesOfOwners(runningActivities(centre), owners);
}

}  // namespace orvane::common::widgets
