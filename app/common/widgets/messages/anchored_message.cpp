/*
 * Shows a message card at the bottom of an open floating panel's area, in an overlay layer that
 * fills the window. showAnchoredMessage() checks the panel, closes the former message, inserts the
 * new layer and starts the timer that closes it. The layer takes its geometry from
 * anchoredMessagePlacement(), and computes it again on a resize or when the controller's rebuild
 * callback runs. The layer and the callbacks refer to the controller without owning it, so it must
 * outlive them.
 */
#include "common/widgets/messages/anchored_message.h"

#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/ui/animation_clock.h"
#include "platform/ui/overlay_host.h"

namespace orvane::common::inline widgets {

using platform::ui::OverlayHost;
using platform::ui::OverlayPlacement;

namespace {

// A see-through layer over the whole window that places the message panel
// from the controller; the mask passes every click outside the panel on.
class AnchoredMessageEntry : public QWidget {
 public:
  AnchoredMessageEntry(FloatingPanelController& controller, QWidget* messageView, std::optional<SnackAction> action)
      : controller_(controller),
        panel_(new ToastCard(messageView, std::move(action), [&controller] { controller.closePanel(); }, true, this)) {
    setObjectName(QStringLiteral("anchoredMessage"));
  }

  ToastCard* panel() const { return panel_; }

  void place() {
    const std::optional<AnchoredMessagePlacement> placement = anchoredMessagePlacement(controller_);
    // Without a placement, because the panel is closed or too small, the card and its layer are
    // hidden but kept, so a later place() can bring them back.
    panel_->setVisible(placement.has_value());
    if (!placement) {
      setVisible(false);
      return;
    }
    // The card leaves ToastCard::kRise free below it for its entrance, so
    // the widget reaches that much below the panel's bottom.
    const int height = std::min(panel_->heightForWidth(placement->width), placement->maxHeight) + ToastCard::kRise;
    // The rise moves the widget's lower edge, not its top: with a bottom of 500 and a card height
    // of 60 the top is 440, and the widget ends at 500 + kRise.
    const QRect box(placement->left, placement->bottom + ToastCard::kRise - height, placement->width, height);
    panel_->setGeometry(box);
    setMask(QRegion(box));
    setVisible(true);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place();
  }

 private:
  FloatingPanelController& controller_;
  ToastCard* panel_;
};

}  // namespace

// Works in the coordinates of anchorOffset. For an area of 400 × 300 at (100, 50), a bottom inset
// of 20 and a margin m, the left is 100 + m, the bottom 330 - m, the width 400 - 2m and the
// greatest height 280 - 2m. Sizes are rounded down so that the card never exceeds its room.
std::optional<AnchoredMessagePlacement> anchoredMessagePlacement(const FloatingPanelController& controller) {
  const QSizeF area = controller.anchorSize;
  if (!controller.open || area.width() <= 0 || area.height() <= 0) return std::nullopt;
  const double width = std::max(0.0, area.width() - 2 * kAnchoredMessageMargin);
  const double height = std::max(0.0, area.height() - controller.bottomInset - 2 * kAnchoredMessageMargin);
  if (width < kAnchoredMessageMinRoom || height < kAnchoredMessageMinRoom) return std::nullopt;
  const double bottom = controller.anchorOffset.y() + area.height() - controller.bottomInset - kAnchoredMessageMargin;
  return AnchoredMessagePlacement{.left = static_cast<int>(std::lround(controller.anchorOffset.x())) +
                                          kAnchoredMessageMargin,
                                  .bottom = static_cast<int>(std::lround(bottom)),
                                  .width = static_cast<int>(std::floor(width)),
                                  .maxHeight = static_cast<int>(std::floor(height))};
}

QWidget* buildAnchoredMessageEntry(FloatingPanelController& controller, QWidget* messageView,
                                   std::optional<SnackAction> action) {
  return new AnchoredMessageEntry(controller, messageView, std::move(action));
}

ToastCard* anchoredMessagePanel(const FloatingPanelController& controller) {
  // Gives null without an overlay entry, and also when the entry's widget is gone or of another
  // type.
  if (!controller.overlayEntry) return nullptr;
  auto* entry = dynamic_cast<AnchoredMessageEntry*>(controller.overlayEntry->entry.widget());
  return entry != nullptr ? entry->panel() : nullptr;
}

void showAnchoredMessage(FloatingPanelController& controller, const QWidget* context, QWidget* messageView,
                         std::optional<SnackAction> action, std::optional<std::chrono::milliseconds> duration,
                         std::optional<QString> key) {
  // Takes ownership at once, so each early return below deletes the view; release() hands it on to
  // the entry.
  std::unique_ptr<QWidget> owned(messageView);
  if (!controller.open || controller.anchorSize.width() <= 0 || controller.anchorSize.height() <= 0) return;
  // A message whose key is already showing stays as it is, and its timer is not restarted. Without
  // a key the new message replaces the old one.
  if (key && controller.messageKey == key && controller.overlayEntry) return;
  OverlayHost* overlay = context != nullptr ? OverlayHost::rootOf(context) : nullptr;
  if (overlay == nullptr) return;

  // Closing comes before the new key and entry are stored, so that it acts on the former message
  // and not on this one.
  controller.closePanel();
  controller.messageKey = std::move(key);
  auto* entry = new AnchoredMessageEntry(controller, owned.release(), std::move(action));
  QPointer<AnchoredMessageEntry> built(entry);
  controller.overlayEntry = FloatingPanelEntry{
      .entry = overlay->insert(entry, OverlayPlacement::fill()),
      .rebuild =
          [built] {
            // The guarded pointer makes a rebuild that comes after the layer's deletion do
            // nothing.
            if (built) built->place();
          },
  };
  entry->place();
  controller.handle = platform::ui::AnimationClock::current().callAfter(
      duration.value_or(kAnchoredMessageDuration), [&controller] { controller.closePanel(); });
}

}  // namespace orvane::common::widgets
