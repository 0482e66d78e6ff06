/*
 * Decides whether the AR safety warning is due, shows it in a sheet and remembers the user's wish
 * not to see it again. scheduleArSafetyNotice() puts the check off until after a frame, and
 * showArSafetyNoticeIfWanted() then asks the in-memory flag, the stored preference and, on
 * HarmonyOS, the host application. The flags in OverlayPreferences keep a second notice from being
 * scheduled while one is showing or after one was acknowledged. Closing the notice stores the
 * choice first, if the box was ticked, and then dismisses the sheet.
 */
#include "viewfinder/ar/ui/ar_safety_notice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "common/l10n/view_message.h"
#include "common/settings/theme_platform.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/legal_documents.h"
#include "common/widgets/sheets/card_sheet_scroll.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr const char* kNotPersistedLine =
    "[ar] the AR safety warning preference could not be persisted in the application's preference store";

// Remembers the choice for the rest of the run, so it holds even when it could not be stored.
bool& suppressedFlag() {
  static bool suppressed = false;
  return suppressed;
}

// True from the scheduling until the frame callback runs, so that several requests before one
// frame lead to a single check.
bool& noticeScheduled() {
  static bool scheduled = false;
  return scheduled;
}

// A tap anywhere on the row, the box included, flips the choice.
class DoNotShowAgainRow : public QWidget {
 public:
  DoNotShowAgainRow(ArSafetyNotice& notice, QCheckBox* box, QWidget* parent) : QWidget(parent), notice_(notice) {
    setObjectName(QStringLiteral("arSafetyDoNotShowAgain"));
    setCursor(Qt::PointingHandCursor);
    // Clicks on the box fall through to the row, which flips the choice through the notice;
    // otherwise the box would toggle without the notice knowing.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the row leaves the choice as it was, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      notice_.setDoNotShowAgain(!notice_.doNotShowAgain());
    }
  }

 private:
  ArSafetyNotice& notice_;
};

QPushButton* noticeButton(const QString& text, bool emphasised, QWidget* parent) {
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  auto* button = new QPushButton(text, parent);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(Theme::of(parent).font(1.0, 600));
  button->setMinimumHeight(40);
  button->setStyleSheet(emphasised ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:12px;"
                                                    "padding:8px 12px}")
                                         .arg(colors.accent.name(), colors.accentInk.name())
                                   : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                                    "border-radius:12px;padding:8px 12px}")
                                         .arg(colors.text.name(), colors.border.name()));
  return button;
}

// Accepts a boolean or a number: true and 1 suppress the notice, while false, 0 and an answer of
// another type do not. A failed call counts as not suppressed, so in doubt the warning is shown.
QCoro::Task<bool> suppressedByHarmonyHost() {
  try {
    const nlohmann::json answer =
        co_await platform::MethodChannel(kHarmonyActionsChannel).invokeMethod("getArSafetyWarningSuppressed");
    co_return (answer.is_boolean() && answer.get<bool>()) || (answer.is_number() && answer.get<double>() != 0);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[ar] reading the AR safety warning choice in Harmony failed: ") + error.what());
    co_return false;
  }
}

QCoro::Task<> showArSafetyNoticeIfWanted(QPointer<QWidget> context) {
  // Cleared before the early returns, since a flag left set would block every later request.
  noticeScheduled() = false;
  if (!context) co_return;
  OverlayPreferences& preferences = OverlayPreferences::instance();
  // Tested again although scheduleArSafetyNotice() did so, because AR mode may have been left or
  // the notice acknowledged before the frame came.
  if (!preferences.arMode || preferences.arSafetyNoticeShowing || preferences.arSafetyNoticeAcknowledged) co_return;
  if (arSafetyWarningSuppressed()) co_return;
  if (platform::Preferences::instance().getBool(kSuppressArSafetyWarningKey).value_or(false)) co_return;
  // Asked last, as it is the one check that has to wait for an answer from outside.
  if (common::isHarmonyOs() && co_await suppressedByHarmonyHost()) co_return;
  // The view may have gone while the host was answering.
  if (!context) co_return;
  preferences.arSafetyNoticeShowing = true;
  // However the sheet ends (closed, dismissed, or it could not open), the
  // notice is no longer on screen.
  struct ShowingScope {
    OverlayPreferences& preferences;
    ~ShowingScope() { preferences.arSafetyNoticeShowing = false; }
  } showing{preferences};
  co_await common::showAdaptiveSheet(
      context,
      [context]() -> QWidget* {
        // `context` serves for looking up the texts and does not become the notice's parent.
        return common::scrollingCardSheet(new ArSafetyNotice(context));
      },
      true, ArSafetyNotice::kMaxWidth);
}

}  // namespace

bool arSafetyWarningSuppressed() { return suppressedFlag(); }

void resetArSafetyWarningSuppressedForTesting() { suppressedFlag() = false; }

// The texts are looked up through `textContext` because the notice may be built without a parent,
// and so has no place in the widget tree yet.
ArSafetyNotice::ArSafetyNotice(const QWidget* textContext, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("arSafetyNotice"));
  setMaximumWidth(kMaxWidth);
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(14);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("warning_amber", colors.statusCaution, 26, devicePixelRatioF()));
  titleRow->addWidget(icon, 0, Qt::AlignVCenter);
  auto* title = new QLabel(common::viewMessage(textContext, "title_ar_safety_warning"), this);
  title->setObjectName(QStringLiteral("arSafetyTitle"));
  title->setWordWrap(true);
  title->setFont(theme.font(1.3, 700));
  title->setStyleSheet(QStringLiteral("color:%1").arg(colors.text.name()));
  titleRow->addWidget(title, 1, Qt::AlignVCenter);
  column->addLayout(titleRow);

  auto* message = new QLabel(common::viewMessage(textContext, "message_ar_safety_warning"), this);
  message->setObjectName(QStringLiteral("arSafetyMessage"));
  message->setWordWrap(true);
  message->setFont(theme.font(1.15));
  message->setStyleSheet(QStringLiteral("color:%1").arg(colors.text.name()));
  column->addWidget(message);

  // Created under the notice because the row's constructor needs it, then handed to the row, whose
  // layout places it.
  box_ = new QCheckBox(this);
  box_->setObjectName(QStringLiteral("arSafetyDoNotShowAgainBox"));
  auto* row = new DoNotShowAgainRow(*this, box_, this);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 4, 0, 4);
  rowLayout->setSpacing(8);
  box_->setParent(row);
  rowLayout->addWidget(box_, 0, Qt::AlignVCenter);
  auto* label = new QLabel(common::viewMessage(textContext, "label_do_not_show_again"), row);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:%1").arg(colors.text.name()));
  rowLayout->addWidget(label, 1, Qt::AlignVCenter);
  row_ = row;
  column->addWidget(row);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  auto* privacy = noticeButton(common::viewMessage(textContext, "privacy_title"), false, this);
  privacy->setObjectName(QStringLiteral("arSafetyPrivacy"));
  // Nothing here marks the notice as acknowledged, so reading the policy does not count as closing
  // it.
  QObject::connect(privacy, &QPushButton::clicked, this,
                   [this] { platform::runDetached(common::openPrivacyPolicy(this)); });
  privacy_ = privacy;
  auto* closeButton = noticeButton(common::viewMessage(textContext, "action_close"), true, this);
  closeButton->setObjectName(QStringLiteral("arSafetyClose"));
  QObject::connect(closeButton, &QPushButton::clicked, this, [this] { platform::runDetached(close()); });
  close_ = closeButton;
  buttons->addWidget(privacy, 1);
  buttons->addWidget(closeButton, 1);
  column->addLayout(buttons);
}

// Changes the field and the box together; close() goes by the field.
void ArSafetyNotice::setDoNotShowAgain(bool value) {
  doNotShowAgain_ = value;
  box_->setChecked(value);
}

QCoro::Task<> ArSafetyNotice::close() {
  const QPointer<ArSafetyNotice> self(this);
  if (doNotShowAgain_) {
    // Set before the wait below, so the choice already counts while it is being stored and also if
    // storing fails.
    suppressedFlag() = true;
    co_await persistArSafetyWarningSuppressed();
  }
  // From here on the notice itself may be gone, since the sheet can be dismissed during the wait;
  // the preferences are a singleton and can still be updated. Acknowledging does not depend on the
  // box: a plain close also keeps scheduleArSafetyNotice() quiet while the flag stays set.
  OverlayPreferences& preferences = OverlayPreferences::instance();
  preferences.arSafetyNoticeShowing = false;
  preferences.arSafetyNoticeAcknowledged = true;
  // A sheet that was already dismissed has nothing left to close, and going ahead could close
  // something else.
  if (self && self->isVisible()) common::closeSheetOrPop(self);
}

void ArSafetyNotice::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // The fill and the outline share this path, so the surface does not show outside the rounded
  // border.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  painter.fillPath(card, colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(card);
}

// Stores the choice in the application's preferences and then, on HarmonyOS, with the host as
// well. The two steps fail independently: standard exceptions are logged and not passed on, so a
// failed local write does not keep the host from being told, nor close() from dismissing the
// sheet.
QCoro::Task<> persistArSafetyWarningSuppressed() {
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    preferences.setBool(kSuppressArSafetyWarningKey, true);
    preferences.flush();
    // Asked after flush(), so that trouble with writing this value can show up. Kinds of problem
    // other than the three below are not logged here.
    const std::optional<platform::PreferencesProblem> problem = preferences.problem();
    if (problem && (problem->kind == platform::PreferencesProblemKind::unwritable ||
                    problem->kind == platform::PreferencesProblemKind::locked ||
                    problem->kind == platform::PreferencesProblemKind::unreadable)) {
      platform::logLine(std::string(kNotPersistedLine) + " (" + problem->detail + ")");
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string(kNotPersistedLine) + ": " + error.what());
  }
  if (!common::isHarmonyOs()) co_return;
  try {
    const nlohmann::json answer =
        co_await platform::MethodChannel(kHarmonyActionsChannel).invokeMethod("setArSafetyWarningSuppressed");
    // Stricter than the reading side: just the boolean true counts as success, so an answer of 1
    // is logged as a failure.
    if (!answer.is_boolean() || !answer.get<bool>()) {
      platform::logLine("Failed to persist AR safety warning preference in Harmony");
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("Failed to save AR safety warning preference in Harmony: ") + error.what());
  }
}

void scheduleArSafetyNotice(QWidget* context) {
  const OverlayPreferences& preferences = OverlayPreferences::instance();
  if (!preferences.arMode || preferences.arSafetyNoticeAcknowledged || preferences.arSafetyNoticeShowing ||
      noticeScheduled()) {
    return;
  }
  // Set before the callback is registered, and cleared by showArSafetyNoticeIfWanted() as its
  // first step.
  noticeScheduled() = true;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  // The callback holds a guarded pointer, because the view may be destroyed before the frame is
  // drawn.
  frames.addPostFrameCallback(
      [view = QPointer<QWidget>(context)] { platform::runDetached(showArSafetyNoticeIfWanted(view)); });
  // Asks for a frame, so that the callback does not have to wait for something else to cause one.
  frames.scheduleFrame();
}

}  // namespace orvane::viewfinder
