/*
 * Decides where a transient message appears and shows it there. Texts and ready-made views meet in
 * showTransient, which picks one place: the floating panel area, a toast in the window, the page's
 * snack bar or the overlay notice. A text is its own key, by which a repeat of the one showing is
 * dropped; views have none. The window toast and the last snack bar text are process-wide statics,
 * while each SnackBarMessenger holds its own card, timer and closing callback. Marker and error
 * messages take the same path, the latter with an action that opens a details dialog.
 */
#include "common/widgets/messages/snack_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/anchored_message.h"
#include "common/widgets/messages/overlay_notice.h"
#include "common/widgets/messages/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "common/markers/local_marker_visibility.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::OverlayEntry;
using platform::ui::OverlayHost;
using platform::ui::OverlayPlacement;
using platform::ui::Theme;

namespace {

constexpr int kErrorDetailsMaxWidth = 560;
// A long stack trace scrolls instead of pushing the buttons off the screen.
constexpr int kErrorDetailsMaxHeight = 560;

// The text of the snack bar shown through showSnackMessage, until it closes.
std::optional<QString>& lastSnackText() {
  // Set just before a messenger shows a text and reset by that snack bar's closing callback; one
  // value is shared by the messengers of the whole process.
  static std::optional<QString> text;
  return text;
}

// The one toast floating in the window's overlay.
struct WindowToast {
  OverlayEntry entry;
  platform::ListenerHandle timer;
  std::optional<QString> key;
};

WindowToast& windowToast() {
  static WindowToast toast;
  return toast;
}

void removeWindowToast() {
  WindowToast& toast = windowToast();
  // Stopping the timer keeps the old toast's timeout from removing a toast shown after it.
  toast.timer.remove();
  toast.entry.remove();
  toast.entry = {};
  toast.key.reset();
}

bool windowToastShows(const QString& key) {
  const WindowToast& toast = windowToast();
  // The key can outlast its toast when the window goes away, so it counts only while the entry is
  // still mounted.
  return toast.entry.isMounted() && toast.key == key;
}

void showWindowToast(const QWidget* context, QWidget* content, std::optional<SnackAction> action,
                     std::optional<QString> key, std::chrono::milliseconds duration) {
  std::unique_ptr<QWidget> owned(content);
  OverlayHost* overlay = OverlayHost::rootOf(context);
  if (overlay == nullptr) return;
  removeWindowToast();
  WindowToast& toast = windowToast();
  toast.key = std::move(key);
  auto* card = new ToastCard(owned.release(), std::move(action), [] { removeWindowToast(); }, true);
  const int m = OverlayHost::kToastMargin;
  // The card holds kRise of empty room below itself, so the bottom margin is smaller by that much
  // and the visible card still ends m above the edge.
  toast.entry = overlay->insert(card, OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter,
                                                                 QMargins(m, 0, m, m - ToastCard::kRise)));
  toast.timer = platform::ui::AnimationClock::current().callAfter(duration, [] { removeWindowToast(); });
}

// Dialogs and sheets: a snack bar in the page below would be hidden by them.
bool isPopupRoute(const QWidget* context) {
  const platform::ui::Route* route = platform::ui::Route::of(context);
  return dynamic_cast<const platform::ui::DialogRoute*>(route) != nullptr ||
         dynamic_cast<const platform::ui::BottomSheetRoute*>(route) != nullptr;
}

const QWidget* resolveMessageContext(const QWidget* context) {
  // A context that already sits in a floating panel area keeps it; the home screen's routing is
  // asked only for the others.
  if (floatingPanelControllerOf(context) != nullptr) return context;
  if (const auto& resolve = messagesHomePort.get().messageContext) {
    if (const QWidget* resolved = resolve(context)) return resolved;
  }
  return context;
}

QLabel* messageLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(Theme::application().font(1.0, 500));
  return label;
}

// Steps shared by texts and views; `key` is the text for the duplicate checks.
void showTransient(const QWidget* context, QWidget* content, std::optional<SnackAction> action,
                   std::chrono::milliseconds duration, std::optional<QString> key) {
  // Holds the content until one branch releases it; a return before that deletes it.
  std::unique_ptr<QWidget> owned(content);
  if (context == nullptr) return;
  // The later checks use the resolved target, not the original context, so routing to another pane
  // also decides which kind of message is shown.
  const QWidget* target = resolveMessageContext(context);
  if (FloatingPanelController* controller = floatingPanelControllerOf(target)) {
    showAnchoredMessage(*controller, target, owned.release(), std::move(action), duration, std::move(key));
    return;
  }
  SnackBarMessenger* messenger = SnackBarMessenger::of(target);
  if (isPopupRoute(target)) {
    if (key && windowToastShows(*key)) return;
    if (messenger != nullptr) messenger->hideCurrent();
    showWindowToast(target, owned.release(), std::move(action), std::move(key), duration);
    return;
  }
  if (messenger == nullptr) {
    // A page without snack bars gets the floating notice; anywhere else a
    // toast floats in the window.
    if (platform::ui::Route::of(target) != nullptr) {
      if (key && overlayNoticeKey() == key) return;
      showOverlayNotice(target, owned.release(), std::move(action), duration, std::move(key));
    } else if (!(key && windowToastShows(*key))) {
      showWindowToast(target, owned.release(), std::move(action), std::move(key), duration);
    }
    return;
  }
  if (key) {
    if (lastSnackText() == key) return;
    // Written before show(), which closes the previous snack bar and so runs its callback. That
    // callback finds this new text instead of its own and leaves it alone.
    lastSnackText() = key;
  }
  const SnackBarMargins* margins = platform::ui::findScope<SnackBarMargins>(target);
  messenger->show(
      owned.release(), std::move(action), duration,
      [key] {
        // With "A" showing and "B" arriving, A's callback sees "B" and resets nothing; when B
        // closes, the keys match and "B" may be shown again.
        if (key && lastSnackText() == key) lastSnackText().reset();
      },
      margins != nullptr ? margins->margins : std::function<QMargins()>{});
}

QPushButton* dialogButton(const QString& label, const char* icon, bool filled) {
  const auto& colors = Theme::application().colors();
  auto* button = new QPushButton(label);
  button->setFont(Theme::application().font(1.0, 600));
  button->setCursor(Qt::PointingHandCursor);
  if (icon != nullptr) button->setIcon(platform::ui::materialQIcon(icon, colors.accent, 18));
  const QString style =
      filled ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;padding:8px 20px;}"
                              "QPushButton:hover{background:%3;}")
                   .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb),
                        colors.accent.lighter(112).name(QColor::HexArgb))
             : QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:18px;"
                              "padding:8px 14px;}QPushButton:hover{background:%2;}")
                   .arg(colors.accent.name(QColor::HexArgb), colors.accentSoft.name(QColor::HexArgb));
  button->setStyleSheet(style);
  return button;
}

// In a button label '&' marks a shortcut letter; "&Copy" becomes "Copy".
QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

// Keeps the snack bar at the bottom of its area when the area resizes.
class SnackBarMessenger::AreaWatcher : public QObject {
 public:
  // A child of the area, so it is deleted with it; the messenger's destructor relies on this.
  AreaWatcher(SnackBarMessenger* messenger, QWidget* area) : QObject(area), messenger_(messenger) {
    area->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) messenger_->place();
    return false;
  }

 private:
  SnackBarMessenger* messenger_;
};

// area_ must stay declared before watcher_ in the class: members are initialised in that order,
// and the watcher installs itself on area_.
SnackBarMessenger::SnackBarMessenger(QWidget* provider, QWidget* area)
    : provider_(provider), area_(area != nullptr ? area : provider), watcher_(new AreaWatcher(this, area_)) {
  platform::ui::provideScope(provider, this);
}

SnackBarMessenger::~SnackBarMessenger() {
  hideCurrent();
  // A destroyed area has already deleted its child watcher; deleting it again would be a double
  // free.
  if (area_) delete watcher_;
  if (provider_) platform::ui::withdrawScope<SnackBarMessenger>(provider_);
}

SnackBarMessenger* SnackBarMessenger::of(const QWidget* context) {
  return context == nullptr ? nullptr : platform::ui::findScope<SnackBarMessenger>(context);
}

void SnackBarMessenger::show(QWidget* content, std::optional<SnackAction> action, std::chrono::milliseconds duration,
                             std::function<void()> onClosed, std::function<QMargins()> margins) {
  std::unique_ptr<QWidget> owned(content);
  if (!area_) return;
  // Must come before the new callback is stored, or closing the old card would run the new card's
  // onClosed.
  hideCurrent();
  current_ = new ToastCard(owned.release(), std::move(action), [this] { hideCurrent(); }, false, area_);
  onClosed_ = std::move(onClosed);
  margins_ = std::move(margins);
  place();
  current_->show();
  current_->raise();
  timer_ = platform::ui::AnimationClock::current().callAfter(duration, [this] { hideCurrent(); });
}

void SnackBarMessenger::hideCurrent() {
  timer_.remove();
  if (current_) {
    current_->hide();
    // Deletion is deferred because the card's own button may be what called this, with its handler
    // still running.
    current_->deleteLater();
    current_ = nullptr;
  }
  margins_ = {};
  // Taken out of the member before it runs, so a callback that hides again does not run twice and
  // one that shows a new snack bar keeps that one's callback.
  if (auto closed = std::exchange(onClosed_, {})) closed();
}

void SnackBarMessenger::place() {
  if (!current_ || !area_) return;
  const QMargins m = margins_ ? margins_() : QMargins(kMargin, kMargin, kMargin, kMargin);
  const int width = std::max(0, area_->width() - m.left() - m.right());
  const int room = std::max(0, area_->height() - m.top() - m.bottom());
  // In an 800 x 600 area with 16 pixel margins the width is 768 and the room 568. A card whose
  // height less kRise is 48 gets its top at 600 - 16 - 48 = 536; one that needs 700 is cut to 568
  // and starts at 16.
  const int height = std::min(current_->heightForWidth(width) - ToastCard::kRise, room);
  // The card leaves the rise room free below it; a snack bar does not rise.
  current_->setGeometry(m.left(), area_->height() - m.bottom() - height, width, height + ToastCard::kRise);
}

std::chrono::milliseconds readingDuration(const QString& text) {
  using std::chrono::milliseconds;
  milliseconds time{1500};
  for (const char32_t c : text.toUcs4()) {
    const bool cjk = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF);
    time += milliseconds(cjk ? 180 : 60);
  }
  // "Saved" takes 1500 + 5 * 60 = 1800 ms and ten CJK characters 1500 + 10 * 180 = 3300 ms; from
  // 225 other characters on, the cap of 15000 ms holds.
  return std::min(time, milliseconds(15000));
}

void showSnackMessage(const QWidget* context, const QString& text, std::optional<SnackAction> action,
                      std::chrono::milliseconds duration) {
  if (context == nullptr) return;
  // The text doubles as the key for the duplicate checks. A text of 100 Latin characters asked to
  // show for 4000 ms stays 1500 + 6000 = 7500 ms.
  showTransient(context, messageLabel(text), std::move(action), std::max(duration, readingDuration(text)), text);
}

void showSnackBarOn(const QWidget* context, QWidget* content, std::optional<SnackAction> action,
                    std::chrono::milliseconds duration) {
  showTransient(context, content, std::move(action), duration, std::nullopt);
}

void showSnackBarSpec(const SnackBarMessenger* messenger, SnackBarSpec snack) {
  std::unique_ptr<QWidget> content(snack.content);
  QWidget* page = messenger != nullptr ? messenger->area() : nullptr;
  if (page == nullptr) return;
  // The page is the context, so the usual choice of place applies, which may end in something
  // other than this messenger's own snack bar.
  showSnackBarOn(page, content.release(), std::move(snack.action), snack.duration);
}

void showMarkerSavedSnack(const QWidget* context, const QString& markerName, std::optional<QString> plainText,
                          std::chrono::milliseconds duration) {
  if (context == nullptr) return;
  // While the markers are hidden, plainText and duration are ignored: the user learns why the
  // saved marker is not visible instead.
  if (!localMarkersVisible().value()) {
    const auto messages = appMessagesOf(context);
    const QString trimmed = markerName.trimmed();
    const std::string name = trimmed.isEmpty() ? messages->message("hmsel_marker_lower") : trimmed.toStdString();
    const QString text = QString::fromStdString(
        messages->formatMessage("hmsel_marker_saved_layer_off", {{"name", name}}));
    SnackAction showLayer{QString::fromStdString(messages->message("hmsel_marker_show_layer")), {},
                          showLocalMarkersAgain};
    showSnackMessage(context, text, std::move(showLayer), std::chrono::seconds(6));
    return;
  }
  if (plainText) showSnackMessage(context, *plainText, std::nullopt, duration);
}

QString errorDetailsText(const std::exception_ptr& error, const std::string& stackTrace) {
  QString text;
  try {
    // An exception_ptr can be read only by rethrowing it; a null one leaves the text empty.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QStringLiteral("unknown error");
  }
  text = text.trimmed();
  const QString trace = QString::fromStdString(stackTrace).trimmed();
  // An error " timeout " with the trace "main " gives "timeout", an empty line and "main"; without
  // a trace it gives just "timeout".
  if (!trace.isEmpty()) text += QStringLiteral("\n\n") + trace;
  return text;
}

QWidget* buildErrorDetailsPage(const QString& title, const QString& details) {
  const Theme& theme = Theme::application();
  const auto& colors = theme.colors();
  auto* page = new QWidget;
  page->setMaximumWidth(kErrorDetailsMaxWidth);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 20, 16, 12);
  column->setSpacing(12);

  auto* heading = new QLabel(title);
  heading->setFont(theme.font(1.3, 600));
  QPalette headingPalette = heading->palette();
  headingPalette.setColor(QPalette::WindowText, colors.text);
  heading->setPalette(headingPalette);
  column->addWidget(heading);

  auto* text = new QLabel(details);
  text->setObjectName(QStringLiteral("errorDetails"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setFont(theme.font(0.95));
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette textPalette = text->palette();
  textPalette.setColor(QPalette::WindowText, colors.text);
  text->setPalette(textPalette);
  auto* scroll = new QScrollArea;
  scroll->setWidget(text);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll->setMaximumSize(kErrorDetailsMaxWidth, kErrorDetailsMaxHeight);
  // Short details get a small scroll area: text 100 high at width 360 gives a least height of 108,
  // while text 400 high stops at 260. Measured after font and wrapping are set, since both change
  // the height.
  scroll->setMinimumSize(360, std::min(260, text->heightForWidth(360) + 8));
  column->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // Both button labels come from Qt's own translation contexts, so they need no entry in the app's
  // messages.
  auto* copy = dialogButton(withoutMnemonic(QCoreApplication::translate("QWidgetTextControl", "&Copy")),
                            "content_copy", false);
  copy->setObjectName(QStringLiteral("copy"));
  // Copies the captured string, so the whole text goes to the clipboard whatever is selected.
  QObject::connect(copy, &QPushButton::clicked, [details] { QApplication::clipboard()->setText(details); });
  auto* close = dialogButton(QCoreApplication::translate("QPlatformTheme", "Close"), nullptr, true);
  close->setObjectName(QStringLiteral("close"));
  QObject::connect(close, &QPushButton::clicked, page, [page] { closeSheetOrPop(page); });
  buttons->addWidget(copy);
  buttons->addWidget(close);
  column->addLayout(buttons);
  return page;
}

void showErrorSnackBar(const QWidget* context, const QString& message, const std::exception_ptr& error,
                       const std::string& stackTrace) {
  if (context == nullptr) return;
  const QString details = errorDetailsText(error, stackTrace);
  const auto messages = appLocalizationsOf(context);
  const QString title = QString::fromStdString(messages->message("hardware_error_details_title"));
  // The message may outlive the widget that sent it; the pointer then reads null and pressing the
  // action does nothing.
  QPointer<const QWidget> origin(context);
  SnackAction open{QString::fromStdString(messages->message("text_details")), {}, [origin, title, details] {
                     if (!origin) return;
                     platform::runDetached(
                         showAdaptiveDialog([title, details] { return buildErrorDetailsPage(title, details); },
                                            origin));
                   }};
  // The message alone is the key, so a repeat while it shows is dropped even when the new error's
  // details differ.
  showSnackMessage(context, message, std::move(open), kErrorSnackDuration);
}

ToastCard* currentWindowToast() { return dynamic_cast<ToastCard*>(windowToast().entry.widget()); }

}  // namespace orvane::common::widgets
