/*
 * Builds the panel from which a corridor analysis is requested, with its button and status line,
 * all reading their state from the one shared controller. A controller notification queues a
 * single microtask that empties the body and creates the button and status anew, and their
 * constructors read the current state. Clicks go the other way, as detached controller tasks whose
 * outcome comes back as further notifications. Building waits until a localization scope is above
 * the panel, and release() ends the listening and the page attachment exactly once.
 */
#include "aerospace/corridors/ui/corridor_request_panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/core/corridor_request_schedule.h"
#include "aerospace/corridors/corridor_status_message.h"
#include "aerospace/corridors/ui/corridor_panel_surface.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {


AircraftCorridorController& controller() { return AircraftCorridorController::instance(); }

QString message(const QObject* context, const char* key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments);
}

// Gives nothing while no site result is loaded, so callers must handle the empty case.
std::optional<base::DateTime> loadedSiteEnd() {
  const auto& site = controller().siteResult();
  return site ? std::optional<base::DateTime>(site->end) : std::nullopt;
}

// The day shown in the snack message, in the locale's "yMMMd".
std::string requestDayText(const QWidget* context, const base::DateTime& day) {
  // The day is taken in local time: an instant of 31 May 23:30 UTC reads as 1 June at UTC+2. Only
  // year, month and day go into the pattern.
  const base::DateTime local = day.toLocal();
  const icu::Locale locale = common::icuLocale(common::formatContextOf(context).localeName);
  return common::formatWallClock(locale, common::skeletonPattern(locale, "yMMMd"),
                                 base::WallClock{.year = local.year(), .month = local.month(), .day = local.day()});
}

}  // namespace

// The button's text is set here and not in rebuild(). A language change reaches it because the
// panel then creates a new button.
CorridorRequestButton::CorridorRequestButton(QWidget* parent)
    : QWidget(parent), button_(common::accentButton(message(this, "aircraft_corridors_request_center"), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  button_->setObjectName(QStringLiteral("corridor-request-center"));
  column->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [] {
    // Read at the moment of the click, not when the button was built: with no result loaded the
    // request goes out unforced, with one loaded it is forced.
    const bool loaded = controller().siteResult() != nullptr;
    platform::runDetached(controller().refreshCorridors({.force = loaded, .userRequest = true}));
  });
  rebuild();
}

void CorridorRequestButton::rebuild() {
  const AircraftCorridorController& c = controller();
  // limited_ is a snapshot against the current time. It stays as computed until the next
  // rebuild(), even if the next request time passes meanwhile.
  limited_ = corridorRequestLimited(corridorNextRequestTime(c.nextRequestAt(), loadedSiteEnd()), c.status(),
                                    base::DateTime::now());
  button_->setEnabled(!c.refreshing() && c.status() != kCorridorStatusPending && !limited_);
  // A disabled button takes no taps: while held back they reach this widget.
  button_->setAttribute(Qt::WA_TransparentForMouseEvents, limited_);
}

void CorridorRequestButton::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Answers only while the request is held back, and only when the release lies inside the widget,
  // so dragging off before letting go cancels the tap.
  if (!limited_ || !rect().contains(event->position().toPoint())) return;
  // The status can hold the request back without a known time, in which case the first of the next
  // month is named instead.
  const base::DateTime day = corridorNextRequestTime(controller().nextRequestAt(), loadedSiteEnd())
                                 .value_or(corridorFirstOfNextMonth(base::DateTime::now()));
  common::showSnackMessage(this, message(this, "aircraft_corridors_next_request", {{"date", requestDayText(this, day)}}));
}

CorridorRequestStatus::CorridorRequestStatus(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(8);
  rebuild();
}

// Both parts can show at once: during a refresh the spinner comes first and any earlier status
// message stays below it.
void CorridorRequestStatus::rebuild() {
  common::clearLayout(column_);
  const AircraftCorridorController& c = controller();
  const auto& colours = platform::ui::Theme::of(this).colors();
  if (c.refreshing()) {
    column_->addWidget(common::themedLabel(message(this, "aircraft_corridors_request_connecting"), this));
    column_->addWidget(new common::LoadingSpinner(24, 3, {}, this), 0, Qt::AlignHCenter);
  }
  const std::optional<std::string>& status = c.status();
  // The optional is tested before it is read. A used-up monthly request is left out here because
  // the request button already explains it when tapped.
  if (status && *status != kCorridorStatusNoData && *status != kCorridorStatusMonthlyLimit) {
    QLabel* text = common::themedLabel(
        QString::fromStdString(corridorStatusMessage(*common::appMessagesOf(this), *status)), this, 1.0, 400,
        *status == kCorridorStatusPending ? colours.text : colours.statusBad);
    text->setObjectName(QStringLiteral("corridor-request-status"));
    column_->addWidget(text);
  }
}

CorridorRequestPanel::CorridorRequestPanel(std::function<void()> closeAction, QWidget* parent)
    : QWidget(parent), closeAction_(std::move(closeAction)) {
  setObjectName(QStringLiteral("corridor-request-panel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 8, 0);
  column->setSpacing(0);
  // The title row must stay the first item of the column: rebuild() and sizeHint() both fetch it
  // with itemAt(0). It stays empty until the first rebuild() adds the title and close button.
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(20, 0, 0, 0);
  column->addLayout(titleRow);

  auto* content = new QWidget;
  // body_ is the layout of `content`, which is why later code can get that widget back through
  // body_->parentWidget().
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(20, 8, 12, 20);
  body_->setSpacing(0);
  column->addWidget(corridorPanelScrollArea(content, this), 1);

  // The callback holds a bare `this`, so the listener has to be removed before the panel goes;
  // release() does that.
  controllerListener_ = controller().addListener([this] { scheduleRebuild(); });
  controller().attachCorridorPage();
  // Without a scope there are no messages to build from, and showEvent() does the first build
  // instead.
  if (common::LocalizationScope::nearest(this) != nullptr) rebuild();
}

CorridorRequestPanel::~CorridorRequestPanel() { release(); }

// Setting released_ first makes a second call do nothing, so an explicit release followed by the
// destructor still detaches once for the one attach in the constructor. Raising generation_ turns
// a rebuild that is already queued into a no-op.
void CorridorRequestPanel::release() {
  if (released_) return;
  released_ = true;
  ++generation_;
  controllerListener_.remove();
  controller().detachCorridorPage();
}

void CorridorRequestPanel::scheduleRebuild() {
  // The controller notifies several times in a row; the panel rebuilds once.
  if (rebuildScheduled_) return;
  // Three notifications before the microtask runs give one rebuild: the first sets the flag and
  // the other two return above.
  rebuildScheduled_ = true;
  // The microtask may run after the panel is destroyed, so it holds a guarded pointer, and a copy
  // of the generation to notice a release in between.
  const QPointer<CorridorRequestPanel> self(this);
  platform::scheduleMicrotask([self, generation = generation_] {
    if (!self || self->generation_ != generation) return;
    // Cleared before rebuilding, so that a notification arriving during the rebuild can queue
    // another one.
    self->rebuildScheduled_ = false;
    // Before the first build there is nothing to refresh, and that build will read the
    // controller's state itself.
    if (self->title_ != nullptr) self->rebuild();
  });
}

void CorridorRequestPanel::rebuild() {
  // A null title_ means that nothing was built yet. Title and close button are created once and
  // kept; later passes only renew their texts, while the body is replaced as a whole.
  if (title_ == nullptr) {
    auto* titleRow = static_cast<QHBoxLayout*>(layout()->itemAt(0)->layout());
    title_ = common::themedLabel({}, this, 1.15, 600);
    titleRow->addWidget(title_, 1);
    close_ = new common::CompactIconButton(
        "close",
        [this] {
          if (closeAction_) closeAction_();
        },
        {}, this);
    close_->setObjectName(QStringLiteral("corridor-request-close"));
    titleRow->addWidget(close_);
  }
  title_->setText(message(this, "aircraft_corridors_title"));
  close_->setToolTip(message(this, "action_close"));
  common::clearLayout(body_);
  QWidget* content = body_->parentWidget();
  const auto& colours = platform::ui::Theme::of(this).colors();
  QLabel* warning = common::themedLabel(message(this, "aircraft_corridors_request_warning"), content, 1.0, 400,
                                        colours.statusCaution);
  body_->addWidget(warning);
  body_->addSpacing(12);
  body_->addWidget(new CorridorRequestButton(content));
  // The two further buttons exist only with a loaded result; the rebuild after a finished refresh
  // is what brings them in.
  if (controller().siteResult()) {
    body_->addSpacing(8);
    QPushButton* load = common::accentButton(message(this, "aircraft_corridors_load"), content);
    load->setObjectName(QStringLiteral("corridor-request-load"));
    load->setEnabled(!controller().refreshing());
    connect(load, &QPushButton::clicked, this, [] { platform::runDetached(controller().showCorridorsOnMap()); });
    body_->addWidget(load);
    body_->addSpacing(8);
    QPushButton* windows = common::accentButton(message(this, "aircraft_corridors_opportunities"), content);
    windows->setObjectName(QStringLiteral("corridor-request-windows"));
    connect(windows, &QPushButton::clicked, this, [this] { openTransitWindowsPage(this); });
    body_->addWidget(windows);
  }
  body_->addWidget(new CorridorRequestStatus(content));
  body_->addStretch(1);
  // Tells the layout above that the size hint may have changed, for example when the two extra
  // buttons came or went.
  updateGeometry();
  // The new rows show once the loop turns (the layout shows added widgets
  // queued); then the overlay lays out its entry (the frame around the
  // panel) again, on a layout request of that entry.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The panel may have no parent by the time this queued call runs. If the panel itself is
        // destroyed first, Qt drops the call, since the panel is its context object.
        if (parentWidget() == nullptr) return;
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(parentWidget(), &request);
      },
      Qt::QueuedConnection);
}

QSize CorridorRequestPanel::sizeHint() const {
  // Not the scroll area's own hint, which keeps the body's first size.
  constexpr int kWidestPanel = 640;
  const QMargins margins = layout()->contentsMargins();
  const QSize title = layout()->itemAt(0)->sizeHint();
  const QWidget* content = body_->parentWidget();
  // At the width the panel gets (at most 640, within the window's overlay),
  // not its width now, so that the hint does not change once it is laid out.
  const platform::ui::OverlayHost* host = platform::ui::OverlayHost::rootOf(this);
  // With a 500 wide host the panel counts as 500 and the inner width is 500 - 0 - 8 = 492; with a
  // 1000 wide host it is 640 - 8 = 632.
  const int panelWidth = host != nullptr ? std::min(kWidestPanel, host->width()) : kWidestPanel;
  const int inner = panelWidth - margins.left() - margins.right();
  // Wrapped labels grow taller as they get narrower, so the height is asked for at the inner width
  // where the layout supports that.
  const int body = content->hasHeightForWidth() ? content->heightForWidth(inner) : content->sizeHint().height();
  // The width comes from the natural hints, the height from the wrapped body: a title of 30 and a
  // body of 300 give 30 + 300 + 12 + 0 = 342.
  return {std::max(title.width(), content->sizeHint().width()) + margins.left() + margins.right(),
          title.height() + body + margins.top() + margins.bottom()};
}

void CorridorRequestPanel::paintEvent(QPaintEvent*) { paintCorridorPanelSurface(*this); }

void CorridorRequestPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Before the first build there are no texts to translate, so the event is ignored then.
  if (event->type() == QEvent::LanguageChange && title_ != nullptr) rebuild();
}

void CorridorRequestPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Made without a parent, the panel builds once it shows under the messages.
  if (title_ == nullptr && common::LocalizationScope::nearest(this) != nullptr) rebuild();
}

}  // namespace orvane::aerospace
