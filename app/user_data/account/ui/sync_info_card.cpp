/*
 * Draws the cloud-sync card: a switch, a sync button, a status line, nine counters and a progress
 * bar, with values read from the backend's snapshot. build() creates the widgets once, subscribes
 * refresh() to the backend and to the optional key count, then calls it for the first values. A
 * tap on the button runs syncNow() and a hold runs resetMarkers(); both ask through a dialog
 * before they await syncAll(). Progress returns through the listener, while resetBusy_ also locks
 * the button for the whole reset. Both coroutines keep a QPointer to notice a card destroyed while
 * they waited.
 */
#include "user_data/account/ui/sync_info_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_error_text.h"
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"
#include "user_data/account/ui/form_label.h"
#include "user_data/account_page/account_page_hooks.h"
#include "user_data/account_sheet/account_sheet_backend.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// How long the button must stay pressed before the press counts as a marker reset instead of a
// sync.
constexpr auto kLongPress = std::chrono::milliseconds(500);

// Returns a message key, not a text; refresh() looks it up for the card. The return after the
// switch covers a value outside the listed stages and falls back to idle.
const char* stageKey(OrvaneUserDataSyncStage stage) {
  switch (stage) {
    case OrvaneUserDataSyncStage::idle:
      return "account_sync_idle";
    case OrvaneUserDataSyncStage::uploading:
      return "account_sync_uploading";
    case OrvaneUserDataSyncStage::downloadingPlans:
      return "account_sync_downloading_plans";
    case OrvaneUserDataSyncStage::downloadingMarkers:
      return "account_sync_downloading_markers";
    case OrvaneUserDataSyncStage::downloadingUserData:
      return "account_sync_downloading_user_data";
    case OrvaneUserDataSyncStage::failed:
      return "account_sync_failed";
  }
  return "account_sync_idle";
}

// Maps the tone to the theme at each refresh, so syncStatusView() needs no colours. A value
// outside the enumerators gets the plain text colour.
QColor toneColour(SyncStatusView::Tone tone, const platform::ui::ThemeColors& colors) {
  switch (tone) {
    case SyncStatusView::Tone::secondary:
      return colors.dimText;
    case SyncStatusView::Tone::error:
      return colors.statusBad;
    case SyncStatusView::Tone::accent:
      return colors.accent;
    case SyncStatusView::Tone::positive:
      return colors.statusGood;
  }
  return colors.text;
}


// The pixmap is drawn once, with the colour and pixel ratio `themed` has at that moment. The
// caller must put the label into a layout, which gives it a parent.
QLabel* iconLabel(const char* name, const QColor& color, const QWidget* themed) {
  auto* icon = new QLabel;
  icon->setPixmap(platform::ui::materialIconPixmap(name, color, 18, themed->devicePixelRatioF()));
  icon->setFixedSize(18, 18);
  return icon;
}

}  // namespace

// Decides in order of precedence: disabled, failed while offline, failed, then the plain stage. An
// offline failure gets the secondary tone and the last flag set, not the error tone. Example:
// enabled with stage uploading gives "account_sync_uploading", the accent tone and syncing true;
// enabled with stage idle gives "account_sync_idle" and the positive tone.
SyncStatusView syncStatusView(bool enabled, const UserDataSyncSnapshot& snapshot) {
  using Tone = SyncStatusView::Tone;
  const auto stage = snapshot.stage;
  const bool syncing = stage == OrvaneUserDataSyncStage::uploading ||
                       stage == OrvaneUserDataSyncStage::downloadingPlans ||
                       stage == OrvaneUserDataSyncStage::downloadingMarkers ||
                       stage == OrvaneUserDataSyncStage::downloadingUserData;
  const bool retryNotice = enabled && stage == OrvaneUserDataSyncStage::failed && snapshot.offline;
  // `syncing` is passed on although sync is off, so a run still in progress when the switch is
  // turned off keeps its progress bar under the paused text.
  if (!enabled) return {"account_sync_paused", Tone::secondary, syncing, false};
  if (retryNotice) return {"sync_error_toast", Tone::secondary, syncing, true};
  if (stage == OrvaneUserDataSyncStage::failed) return {stageKey(stage), Tone::error, false, false};
  return {stageKey(stage), syncing ? Tone::accent : Tone::positive, syncing, false};
}

SyncInfoCard::SyncInfoCard(AccountSheetBackend& backend, SyncInfoCardConfig config, QWidget* parent)
    : QWidget(parent), backend_(backend), config_(std::move(config)) {
  setObjectName(QStringLiteral("syncStatusCard"));
  // Single shot, so one hold starts one reset however long the button stays down.
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPress);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    // Set before the dialog opens, so the click that follows the release of this press is ignored
    // by the clicked handler.
    longPressed_ = true;
    platform::runDetached(resetMarkers());
  });
}

SyncInfoCard::~SyncInfoCard() = default;

// switch_ is null until build() has run and so keeps it from running twice. The localization scope
// is needed because build() looks up its texts at once.
bool SyncInfoCard::event(QEvent* event) {
  if (switch_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    build();
  }
  return QWidget::event(event);
}

void SyncInfoCard::build() {
  const auto& colors = Theme::of(this).colors();
  // A plain QWidget subclass doesn't paint a style sheet background without this attribute. The
  // selector below uses the object name set in the constructor, so the border applies to the card
  // and not to its child widgets.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#syncStatusCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(colors.surfaceAlt.name(), colors.border.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  icon_ = new QLabel;
  icon_->setFixedSize(18, 18);
  header->addWidget(icon_);
  header->addSpacing(8);
  QLabel* title = formLabel(this, 15, colors.text, 800);
  title->setText(common::viewMessage(this, "account_sync_title"));
  header->addWidget(title, 1);
  // The callback only passes the wish to the backend; the rest of the card follows when the
  // backend notifies and refresh() runs.
  switch_ = new common::CompactSwitch(backend_.syncEnabled(),
                                      [this](bool on) { platform::runDetached(backend_.setUserDataSyncEnabled(on)); });
  switch_->setObjectName(QStringLiteral("syncSwitch"));
  switch_->setFixedSize(switch_->sizeHint());
  switch_->setAccessibleName(common::viewMessage(this, "account_sync_enabled_label"));
  header->addWidget(switch_);
  syncButton_ = new QPushButton;
  syncButton_->setObjectName(QStringLiteral("syncActionButton"));
  syncButton_->setFlat(true);
  syncButton_->setCursor(Qt::PointingHandCursor);
  syncButton_->setIconSize(QSize(20, 20));
  syncButton_->setToolTip(common::viewMessage(this, "account_sync_now") + QStringLiteral(" · ") +
                          common::viewMessage(this, "account_sync_reset_action"));
  // A tap syncs; holding the button resets the markers instead.
  connect(syncButton_, &QPushButton::pressed, this, [this] {
    // Each press starts with a clean flag; otherwise the first tap after a hold would be ignored
    // too.
    longPressed_ = false;
    longPress_.start();
  });
  // A release before 500 ms stops the timer, so a short tap never reaches the reset. Qt emits
  // released before clicked, so a tap then goes on to syncNow().
  connect(syncButton_, &QPushButton::released, this, [this] { longPress_.stop(); });
  connect(syncButton_, &QPushButton::clicked, this, [this] {
    if (!longPressed_) platform::runDetached(syncNow());
  });
  header->addWidget(syncButton_);
  column->addLayout(header);

  column->addSpacing(8);
  QLabel* enabledLabel = formLabel(this, 13, colors.dimText);
  enabledLabel->setText(common::viewMessage(this, "account_sync_enabled_label"));
  column->addWidget(enabledLabel);
  column->addSpacing(8);

  auto* statusRow = new QHBoxLayout;
  statusRow->setSpacing(0);
  statusRow->addWidget(iconLabel("info_outline", colors.dimText, this), 0, Qt::AlignTop);
  statusRow->addSpacing(8);
  auto* statusColumn = new QVBoxLayout;
  statusColumn->setSpacing(3);
  status_ = new QPushButton;
  status_->setObjectName(QStringLiteral("syncStatusLine"));
  status_->setFlat(true);
  QFont statusFont = Theme::of(this).font(1.0, 700);
  statusFont.setPixelSize(13);
  status_->setFont(statusFont);
  connect(status_, &QPushButton::clicked, this, [this] {
    // The message is read at the click and not captured in build(), so the dialog shows the latest
    // failure.
    const auto& message = backend_.syncSnapshot().message;
    if (message && !message->empty()) platform::runDetached(showSyncFailureDialog(this, QString::fromStdString(*message)));
  });
  statusColumn->addWidget(status_, 0, Qt::AlignLeft);
  lastSync_ = formLabel(this, 13, colors.dimText);
  lastSync_->setObjectName(QStringLiteral("lastSyncLine"));
  statusColumn->addWidget(lastSync_);
  statusRow->addLayout(statusColumn, 1);
  column->addLayout(statusRow);
  column->addSpacing(10);

  struct Row {
    const char* icon;
    const char* key;
  };
  // The order must match the `shown` array in refresh(), which fills the values by index: row 0
  // gets the plan count, row 7 the key count and row 8 the conflicts. A row added here needs an
  // entry at the same position there, because the loop runs to the number of rows and would read
  // past the end of a shorter array.
  const Row rows[] = {{"article", "account_sync_plans"},
                      {"photo_camera", "account_sync_shots"},
                      {"place", "account_sync_markers"},
                      {"timeline", "account_sync_tracks"},
                      {"tune", "account_sync_marker_overrides"},
                      {"terrain", "account_sync_camera_elevations"},
                      {"settings", "action_settings"},
                      {"key", "account_sync_credentials"},
                      {"warning", "account_sync_conflicts"}};
  auto* summary = new QVBoxLayout;
  summary->setSpacing(8);
  for (const Row& row : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(iconLabel(row.icon, colors.dimText, this));
    line->addSpacing(8);
    QLabel* label = formLabel(this, 13, colors.dimText);
    label->setText(common::viewMessage(this, row.key));
    line->addWidget(label, 1);
    line->addSpacing(12);
    QLabel* value = formLabel(this, 14, colors.text, 700);
    // The message key also serves as the object name, so each value label can be found by its
    // row's key.
    value->setObjectName(QString::fromLatin1(row.key));
    line->addWidget(value);
    values_.push_back(value);
    summary->addLayout(line);
  }
  column->addLayout(summary);

  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("syncProgress"));
  progress_->setTextVisible(false);
  progress_->setFixedHeight(3);
  progress_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; }"
                                          "QProgressBar::chunk { background: %2; }")
                               .arg(colors.surface.name(), colors.accent.name()));
  column->addSpacing(12);
  column->addWidget(progress_);

  // Subscribed last, when all the widgets refresh() touches exist. The returned listeners are kept
  // in a member, and the key count's listener joins them when there is one.
  listeners_ = backend_.listen([this] { refresh(); });
  if (config_.syncedKeyCount != nullptr) listeners_.push_back(config_.syncedKeyCount->addListener([this] { refresh(); }));
  refresh();
}

// Rewrites each changing part from the current snapshot and keeps no earlier values, so it can be
// called at any time and repeatedly. Before build() it does nothing.
void SyncInfoCard::refresh() {
  if (switch_ == nullptr) return;
  const auto& colors = Theme::of(this).colors();
  const UserDataSyncSnapshot& snapshot = backend_.syncSnapshot();
  const bool enabled = backend_.syncEnabled();
  const SyncStatusView view = syncStatusView(enabled, snapshot);
  const QColor tone = toneColour(view.tone, colors);

  icon_->setPixmap(platform::ui::materialIconPixmap("cloud_sync", tone, 18, devicePixelRatioF()));
  switch_->setOn(enabled);
  // resetBusy_ is needed besides view.syncing: during the realignment after a reset the sync stage
  // is already over, yet a new run must not start from this button.
  const bool buttonEnabled = enabled && !view.syncing && !resetBusy_;
  syncButton_->setEnabled(buttonEnabled);
  syncButton_->setIcon(platform::ui::materialQIcon("sync", buttonEnabled ? colors.accent : colors.dimText, 20));

  const std::string status = syncStatusWithProgress(common::viewMessage(this, view.statusKey).toStdString(), snapshot);
  status_->setText(QString::fromStdString(status));
  // Only a failure with a message has something to open; in other states the line is disabled and
  // loses its underline and hand cursor.
  const bool tappable =
      snapshot.stage == OrvaneUserDataSyncStage::failed && snapshot.message && !snapshot.message->empty();
  status_->setEnabled(tappable);
  status_->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  status_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; text-align: left; %2 }")
                             .arg(tone.name(QColor::HexArgb), tappable ? QStringLiteral("text-decoration: underline;")
                                                                       : QString()));
  lastSync_->setText(QString::fromStdString(lastSyncLabel(common::viewMessage(this, "account_sync_last").toStdString(),
                                                          common::viewMessage(this, "account_sync_never").toStdString(),
                                                          snapshot.lastRunAt)));

  const UserDataCounts& counts = snapshot.counts;
  // Without a key count source the row shows a dash, which keeps "unknown" apart from a real 0.
  const QString keys = config_.syncedKeyCount != nullptr ? QString::number(config_.syncedKeyCount->value())
                                                         : QStringLiteral("–");
  const QString shown[] = {QString::number(counts.planCount),         QString::number(counts.planChildCount),
                           QString::number(counts.markerCount),       QString::number(counts.trackCount),
                           QString::number(counts.markerOverrideCount), QString::number(counts.cameraElevationCount),
                           QString::number(counts.settingsCount),     keys,
                           QString::number(counts.conflictCount)};
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->setText(shown[i]);

  progress_->setVisible(view.syncing);
  // A known fraction is scaled to whole steps of a thousand: 0.375 gives 375, and 0.3337 is
  // rounded to 334. Without one, the range 0 to 0 makes QProgressBar show its moving busy
  // indicator.
  if (const auto fraction = syncProgressFraction(snapshot)) {
    progress_->setRange(0, 1000);
    progress_->setValue(static_cast<int>(std::lround(*fraction * 1000)));
  } else {
    progress_->setRange(0, 0);
  }
}

QCoro::Task<> SyncInfoCard::syncNow() {
  QPointer<SyncInfoCard> self(this);
  QCoro::Task<std::optional<bool>> asked = showSyncChoiceDialog(this);
  const std::optional<bool> full = co_await std::move(asked);
  // `!full` tests for a missing answer, not for the answer false: false still starts a sync, just
  // not a full one. The card may also have been destroyed while the dialog was open.
  if (!full || !self) co_return;
  // Progress and failures show through the snapshot.
  QCoro::Task<> run = backend_.syncAll(*full, false, std::nullopt);
  co_await std::move(run);
}

// Runs a full sync with the reset flag and the configured marker kinds, then the follow-up step,
// and reports the result in one snack message. A run can fail in two ways, by ending in the failed
// stage or by throwing, and each has its own message path.
QCoro::Task<> SyncInfoCard::resetMarkers() {
  QPointer<SyncInfoCard> self(this);
  QCoro::Task<bool> asked = showMarkerResetDialog(this);
  const bool confirmed = co_await std::move(asked);
  if (!confirmed || !self) co_return;
  resetBusy_ = true;
  // resetBusy_ isn't part of the backend's state, so no listener would announce it; the button is
  // locked by this explicit call.
  refresh();
  // Taken before the sync is awaited, so the steps after it use these locals and not members that
  // vanish with the card.
  AccountSheetBackend& backend = backend_;
  const auto hook = config_.afterMarkerReset;
  std::exception_ptr failure;
  try {
    QCoro::Task<> run = backend.syncAll(true, true, config_.markerKinds);
    co_await std::move(run);
    // syncAll() returns no result, so the outcome is read from the snapshot's stage. The follow-up
    // step is skipped after a failed sync.
    if (backend.syncSnapshot().stage != OrvaneUserDataSyncStage::failed) {
      QCoro::Task<std::optional<std::string>> after =
          hook ? hook() : realignMarkersAction(common::appMessagesOf(this), backend);
      const std::optional<std::string> realigned = co_await std::move(after);
      if (!self) co_return;
      QString text = common::viewMessage(this, "account_sync_reset_done");
      // The follow-up's text is optional; when present it is appended after a dot, otherwise the
      // message is just the "done" text.
      if (realigned) text += QStringLiteral(" · ") + QString::fromStdString(*realigned);
      common::showSnackMessage(this, text);
    } else if (self) {
      const auto& message = backend.syncSnapshot().message;
      // The backend's own message is preferred; a missing or empty one is replaced by the general
      // failure text.
      common::showSnackMessage(this, message && !message->empty() ? QString::fromStdString(*message)
                                                                   : common::viewMessage(this, "account_sync_failed"));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached after a normal end and after an exception alike, so the card is checked once more
  // before its members are used.
  if (!self) co_return;
  if (failure) {
    const std::string text = describeAccountError(
        failure, accountErrorTexts([this](const char* key) { return common::viewMessage(this, key).toStdString(); }));
    platform::logLine("[account] marker reset failed: " + accountErrorLogText(failure));
    common::showSnackMessage(this, QString::fromStdString(text));
  }
  // Cleared after success, a failed stage and an exception; if it stayed set, refresh() would keep
  // the sync button disabled. The refresh below must come after it to unlock the button.
  resetBusy_ = false;
  refresh();
}

}  // namespace orvane::user_data
