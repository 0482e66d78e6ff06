#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "common/widgets/messages/toast_card.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

inline constexpr std::chrono::milliseconds kSnackDuration{4000};
inline constexpr std::chrono::milliseconds kErrorSnackDuration{8000};

// How long a message of `text` needs to stay so that it can be read: a second
// and a half to notice it, then 60 ms a character (reading speed of about 200
// words a minute), and 180 ms for each CJK character, which carries about a
// word; at most 15 s. A text message shows at least this long, whatever
// shorter time its caller asks for.
std::chrono::milliseconds readingDuration(const QString& text);

// The snack bar margins a region asks for the messages shown from inside it
// (left, top, right, bottom, logical pixels), for instance to keep them clear
// of a panel at its foot: provided as a scope on the region's widget. They are
// read each time such a snack bar is placed.
struct SnackBarMargins {
  std::function<QMargins()> margins;
};

// The snack bars of a window or pane: provided as a scope on a widget that
// encloses the navigator (so that dialogs and sheets find it too), it shows
// one floating snack bar at a time at the bottom of its page area, 16 pixels
// from the area's edges. The snack bar lies in the page, so dialogs and
// sheets above the page cover it.
class SnackBarMessenger {
 public:
  static constexpr int kMargin = 16;

  // Provides itself on `provider` until it goes; shows snack bars in `area`
  // (the provider itself when null).
  explicit SnackBarMessenger(QWidget* provider, QWidget* area = nullptr);
  ~SnackBarMessenger();
  SnackBarMessenger(const SnackBarMessenger&) = delete;
  SnackBarMessenger& operator=(const SnackBarMessenger&) = delete;

  // The messenger of the nearest area enclosing `context`, or nullptr.
  static SnackBarMessenger* of(const QWidget* context);

  // Shows `content` (taking it) as the snack bar for `duration`, replacing
  // the current one; `onClosed` runs when it goes, however it goes.
  // `margins` places it (kMargin on every side when empty).
  void show(QWidget* content, std::optional<SnackAction> action, std::chrono::milliseconds duration,
            std::function<void()> onClosed = {}, std::function<QMargins()> margins = {});
  // Hides the current snack bar, if any.
  void hideCurrent();
  // Places the current snack bar again (its margins changed).
  void relayout() { place(); }
  // The snack bar showing now, or nullptr.
  ToastCard* current() const { return current_; }
  // The page area its snack bars show in, or nullptr once it has gone.
  QWidget* area() const { return area_; }

 private:
  class AreaWatcher;
  void place();

  QPointer<QWidget> provider_;
  QPointer<QWidget> area_;
  QPointer<ToastCard> current_;
  std::function<void()> onClosed_;
  std::function<QMargins()> margins_;
  platform::ListenerHandle timer_;
  AreaWatcher* watcher_;
};

// Shows a transient text: as the message panel of the enclosing floating
// panel anchor (showAnchoredMessage, in a workspace pane); else, from
// inside a dialog or sheet, as a toast floating above it in the window
// (hiding the page's snack bar, which it would cover); else as the page's
// snack bar; in a page without snack bars as the overlay notice; elsewhere as
// a toast in the window. A text that is showing already is not shown twice.
// It stays `duration`, or its reading duration when that is longer. Nothing
// for a null context.
void showSnackMessage(const QWidget* context, const QString& text, std::optional<SnackAction> action = {},
                      std::chrono::milliseconds duration = kSnackDuration);

// The same for any content view (taken), without the duplicate checks.
void showSnackBarOn(const QWidget* context, QWidget* content, std::optional<SnackAction> action = {},
                    std::chrono::milliseconds duration = kSnackDuration);

// A snack bar described by a feature that holds a messenger rather than a
// widget of the page: the content (taken), the action and how long it shows.
struct SnackBarSpec {
  QWidget* content = nullptr;
  std::optional<SnackAction> action{};
  std::chrono::milliseconds duration = kSnackDuration;
};

// Shows `snack` from the messenger's page as showSnackBarOn does (so it still
// floats above a dialog or goes to a message host); nothing, and the content
// is deleted, when the messenger or its page has gone.
void showSnackBarSpec(const SnackBarMessenger* messenger, SnackBarSpec snack);

// The confirmation after a marker was saved: while the home map's local
// markers are hidden (preference "PREF_HOME_MAP_LOCAL_MARKERS"), says so for
// 6 s with an action that shows them; else shows `plainText` when given.
void showMarkerSavedSnack(const QWidget* context, const QString& markerName,
                          std::optional<QString> plainText = {},
                          std::chrono::milliseconds duration = std::chrono::seconds(2));

// A failure whose details the user may need: `message` for 8 s with the
// action "text_details", which opens the error text (and the stack trace when
// given) in a dialog with a copy button.
void showErrorSnackBar(const QWidget* context, const QString& message, const std::exception_ptr& error,
                       const std::string& stackTrace = {});

// The details text of showErrorSnackBar: the error's text trimmed, and the
// trimmed stack trace after a blank line when there is one.
QString errorDetailsText(const std::exception_ptr& error, const std::string& stackTrace);

// The dialog page of the error details: title, selectable text at most 560
// pixels wide in a scroll area, a copy button (to the clipboard, the dialog
// stays) and a close button.
QWidget* buildErrorDetailsPage(const QString& title, const QString& details);

// The window toast showing now, or nullptr (for tests and for the home page,
// which moves it out of the way of its bottom bar).
ToastCard* currentWindowToast();

}  // namespace orvane::common::widgets
