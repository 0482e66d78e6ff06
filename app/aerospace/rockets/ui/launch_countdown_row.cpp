/*
 * Shows a launch's time as a tappable line beside a pill with its countdown. build() creates the
 * widgets once; after that refresh() rewrites only the pill's text, using formatLaunchCountdown().
 * Refreshes come from the constructor, from each show, from setShowSeconds() and, with seconds on,
 * from a one-second timer. Without seconds no timer exists, so a row that stays on screen changes
 * only when someone calls refresh().
 */
#include "aerospace/rockets/ui/launch_countdown_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "aerospace/rockets/core/launch_countdown.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// A button sized by the layout of its child labels; taps on them reach it.
class LayoutButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // QPushButton measures its own text and icon, and these buttons have neither, so its hint would
  // leave no proper room for the child labels.
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
  QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint(); }
};

// Border, background and padding are removed so that only the child labels show and the inner
// layout alone sets the margins.
QPushButton* contentButton(QWidget* parent) {
  auto* button = new LayoutButton(parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
  return button;
}

}  // namespace

std::string formatLaunchCountdown(const common::AppLocalizations& messages, const std::optional<base::DateTime>& net,
                                  bool showSeconds, const base::DateTime& now) {
  const l10n::cards::Messages cards(messages);
  const LaunchCountdown countdown = launchCountdown(net, now, showSeconds);
  // The first three kinds are fixed translated words; only a running count uses the text made by
  // launchCountdown().
  switch (countdown.kind) {
    case LaunchCountdownKind::tbd: return cards.rocketTbd();
    case LaunchCountdownKind::inFlight: return cards.rocketInFlight();
    case LaunchCountdownKind::launched: return cards.rocketLaunched();
    case LaunchCountdownKind::counting: return countdown.text;
  }
  // Reached only if the kind is none of the cases above.
  return countdown.text;
}

LaunchCountdownRow::LaunchCountdownRow(RocketLaunch launch, std::function<void()> onTap, bool showSeconds, bool large,
                                       QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), onTap_(std::move(onTap)), showSeconds_(showSeconds), large_(large) {
  setObjectName("launchCountdownRow");
  // build() comes first because it creates pillText_, which every tick writes to. It also sets the
  // first text, as the ticker fires only after a full second.
  build();
  restartCountdownTicker(*this);
}

LaunchCountdownRow::~LaunchCountdownRow() = default;

void LaunchCountdownRow::build() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const double scale = large_ ? 1.15 : 0.9;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  // The click handler below reads launch_.net without a check. That holds because it is connected
  // only in this branch and launch_ is not replaced after construction.
  if (launch_.net) {
    timeLine_ = contentButton(this);
    timeLine_->setObjectName("launchTimeLine");
    auto* line = new QHBoxLayout(timeLine_);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(4);
    line->addWidget(common::iconLabel("schedule", large_ ? 18 : 15, theme.colors().dimText, timeLine_));
    // The local time is written once here; refresh() does not touch this label.
    const base::DateTime local = launch_.net->toLocal();
    QLabel* time = common::themedLabel(QString::fromStdString(common::formatDateAndClockTime(common::viewFormatContext(this), local)), timeLine_, scale, 400,
                                       theme.colors().dimText, false);
    QFont underlined = time->font();
    underlined.setUnderline(true);
    time->setFont(underlined);
    line->addWidget(time);
    // A launch without any precision value gets no warning icon; imprecision_ then stays null.
    if (launch_.netPrecision && isLaunchTimeImprecise(std::string_view(*launch_.netPrecision))) {
      imprecision_ = common::iconLabel("warning_amber", large_ ? 16 : 13, theme.colors().statusCaution, timeLine_);
      imprecision_->setObjectName("launchTimeImprecise");
      line->addWidget(imprecision_);
    }
    line->addStretch(1);
    // The map and sky views jump to the liftoff moment.
    connect(timeLine_, &QPushButton::clicked, this, [this] { common::setPlanningTime(launch_.net->toLocal(), true); });
    // The time line takes all spare width and the pill only what it needs. The stretch in the
    // other branch keeps the pill at the right edge when there is no time.
    row->addWidget(timeLine_, 1);
  } else {
    row->addStretch(1);
  }

  pill_ = contentButton(this);
  pill_->setObjectName("launchCountdownPill");
  // Replaces the borderless style set by contentButton(). HexArgb keeps the alpha of the theme
  // colours, which a plain name() would drop.
  pill_->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:12px;background:%2;padding:0;}")
                           .arg(theme.colors().border.name(QColor::HexArgb), theme.colors().surfaceAlt.name(QColor::HexArgb)));
  auto* pillRow = new QHBoxLayout(pill_);
  pillRow->setContentsMargins(10, 3, 6, 3);
  pillRow->setSpacing(2);
  // Starts empty; refresh() at the end of build() fills it, or the first show does if there is no
  // message scope yet.
  pillText_ = common::themedLabel({}, pill_, scale, 700, theme.colors().accent, false);
  // Qt 6.4 sets no OpenType features; the theme's font has tabular digits by default.
  pillRow->addWidget(pillText_);
  pillRow->addWidget(common::iconLabel("chevron_right", large_ ? 20 : 16, theme.colors().accent, pill_));
  connect(pill_, &QPushButton::clicked, this, [this] {
    // An empty onTap is allowed: the pill then does nothing.
    if (onTap_) onTap_();
  });
  row->addWidget(pill_, 0);
  refresh();
}

void LaunchCountdownRow::refresh() {
  // Made before it is placed under the message scope: the first show reads it.
  if (!common::LocalizationScope::nearest(this)) return;
  const auto messages = common::appLocalizationsOf(this);
  // The default "now" is evaluated at each call, so every refresh counts from the current moment.
  pillText_->setText(QString::fromStdString(formatLaunchCountdown(*messages, launch_.net, showSeconds_)));
}

void LaunchCountdownRow::showEvent(QShowEvent* event) {
  // Ticks are skipped while the row is hidden, so the text may be old by the time it is shown
  // again.
  refresh();
  QWidget::showEvent(event);
}

QString LaunchCountdownRow::countdownText() const { return pillText_->text(); }

void LaunchCountdownRow::setShowSeconds(bool showSeconds) {
  // An unchanged value leaves a running ticker and its rhythm alone.
  if (showSeconds == showSeconds_) return;
  showSeconds_ = showSeconds;
  restartCountdownTicker(*this);
  // Needed above all when seconds are switched off: no tick follows that would remove them from
  // the text.
  refresh();
}

void restartCountdownTicker(LaunchCountdownRow& row) {
  // Dropping the old timer first keeps a row from ever having two, and leaves none when seconds
  // are off.
  row.ticker_.reset();
  if (!row.showSeconds_) return;
  row.ticker_ = std::make_unique<QTimer>();
  row.ticker_->setInterval(1000);
  // The timer belongs to the row: no tick outlives it.
  QObject::connect(row.ticker_.get(), &QTimer::timeout, &row, [&row] {
    if (row.isVisible()) row.refresh();
  });
  row.ticker_->start();
}

}  // namespace orvane::aerospace
