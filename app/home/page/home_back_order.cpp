/*
 * Decides what back, Escape and the undo keys do on the home page. Escape first yields to text
 * editing and popups, then pops a page above home, and only then runs handleHomeBack, which asks
 * one layer after another and stops at the first that closes. Most layers are optional callbacks
 * of a port, and one that is not set counts as nothing open. The boolean result tells the caller
 * whether the event was used up.
 */
#include "home/page/home_back_order.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "aerospace/station_transits/pass_sky_path_notifier.h"
#include "home/page/home_page.h"
#include "home/page/ports.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "user_data/tracks/recording/recording_panel_flags.h"

namespace orvane::home {
namespace {

// An unset callback answers false, so the back order moves on to the next layer.
bool run(const std::function<bool()>& layer) { return layer && layer(); }

// The route whose page holds `widget`, on the widget's nearest navigator.
const platform::ui::Route* routeOf(const QWidget* widget) {
  const platform::ui::Navigator* navigator = platform::ui::Navigator::of(widget);
  if (navigator == nullptr) return nullptr;
  for (const platform::ui::Route* route : navigator->routes()) {
    const QWidget* page = route->page();
    if (page != nullptr && (page == widget || page->isAncestorOf(widget))) return route;
  }
  return nullptr;
}

// Every route that is not a PageRoute counts as a popup, including route types added later.
bool isPopup(const platform::ui::Route& route) { return dynamic_cast<const platform::ui::PageRoute*>(&route) == nullptr; }

bool hasHomeSelection(const HomeBackLayersPort& layers) {
  return map::homeMapCameraState().selectedPinKind.value().has_value() || run(layers.hasHomeSelection);
}

}  // namespace

bool isInsideEditableText(const QWidget* widget) {
  // Walks up because focus may sit on an inner child, such as the viewport of a text edit. The
  // nearest editor decides: a read-only one answers false without looking at its parents.
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (const auto* line = qobject_cast<const QLineEdit*>(at)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(at)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(at)) return !plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(at)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(at)) return combo->isEditable();
  }
  return false;
}

bool isOnPopupRoute(const QWidget* widget) {
  const platform::ui::Route* route = widget != nullptr ? routeOf(widget) : nullptr;
  return route != nullptr && isPopup(*route);
}

void clearHomeSelections() {
  map::homeMapCameraState().selectedPinKind.setValue(std::nullopt);
  aerospace::passSkyPathNotifier().setValue(nullptr);
  if (const auto& clear = homeBackLayersPort.get().clearHomeSelections) clear();
}

bool handleHomeBack(HomePage& page) {
  const HomeBackLayersPort& layers = homeBackLayersPort.get();
  if (run(layers.closeHomeMenu)) return true;
  QWidget* focused = page.focusedPaneContext();
  platform::ui::Navigator* nested = platform::ui::Navigator::of(focused);
  // The root navigator is left out because its pages lie over home and are not layers of a pane. A
  // nested navigator showing its first page cannot pop, and back goes on to the side pane.
  if (nested != nullptr && nested != platform::ui::Navigator::rootOf(focused) && nested->canPop()) {
    // The pop runs detached, so back counts as handled before the page has answered.
    platform::runDetached(nested->maybePop());
    return true;
  }
  if (run(layers.popSidePane)) return true;
  // An open recording panel counts as an open pane: closing it keeps the
  // recording and collapses the panel to its pill.
  if (user_data::recordingPanelOpen().value()) {
    user_data::minimiseRecordingPanel();
    return true;
  }
  // The short circuit closes at most one of the three per call; their order is the order in which
  // back peels them off.
  if (run(layers.dismissMapPopup) || run(layers.dismissOverlayFlow) || run(layers.runLastHomeCloseAction)) {
    return true;
  }
  const HomePageState& state = page.state();
  // The open panel uses up the back press even when no callback is set to close it, so the
  // viewfinder does not close in the same step.
  if (state.viewfinderMode && state.vfPanelOpen) {
    if (layers.closeViewfinderPanel) layers.closeViewfinderPanel();
    return true;
  }
  if (run(layers.ephemerisHasStepBack)) {
    if (layers.ephemerisStepBack) layers.ephemerisStepBack();
    return true;
  }
  if (!state.viewfinderMode) {
    // The only way to false: no viewfinder, no selection and no layer above that closed.
    if (!hasHomeSelection(layers)) return false;
    clearHomeSelections();
    return true;
  }
  // Reached only with the viewfinder on and its panel closed; a map selection is not looked at in
  // this case.
  page.setViewfinderMode(false);
  return true;
}

bool handleEscapeKey(HomePage& page, const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_Escape) return false;
  const QWidget* focus = QApplication::focusWidget();
  // Left unconsumed, so the text field or the popup gets the key itself.
  if (isInsideEditableText(focus) || isOnPopupRoute(focus)) return false;
  platform::ui::Navigator* root = platform::ui::Navigator::rootOf(&page);
  if (root == nullptr) return false;
  const platform::ui::Route* top = root->currentRoute();
  if (top == nullptr) return false;
  if (isPopup(*top)) return false;
  // Pages above home go first, one per key press; the back order runs only when home is the last
  // route left.
  if (root->canPop()) {
    root->pop();
    return true;
  }
  return handleHomeBack(page);
}

bool handleUndoRedoKey(HomePage& page, const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_Z) return false;
  // Qt maps the Command key to Control on macOS, so one test covers both.
  if (!event.modifiers().testFlag(Qt::ControlModifier) && !event.modifiers().testFlag(Qt::MetaModifier)) return false;
  if (isInsideEditableText(QApplication::focusWidget())) return false;
  const bool undo = !event.modifiers().testFlag(Qt::ShiftModifier);
  if (const auto& apply = homePageServicesPort.get().applyUndoRedo) {
    platform::runDetached(apply(page.focusedPaneContext(), undo));
  }
  // The key is consumed even when no undo service is set.
  return true;
}

}  // namespace orvane::home
