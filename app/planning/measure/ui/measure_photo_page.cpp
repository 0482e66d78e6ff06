/*
 * Runs a measuring page over a state object, showing the saved sessions and the current result and
 * taking in edits from the photo editor. Listener, delete and line-editing callbacks go through
 * commit, which rebuilds the card body from the state; saveSession changes the state first and
 * commits afterwards. The callbacks hold the page through a QPointer because they may outlive it.
 */
#include "planning/measure/ui/measure_photo_page.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "l10n/generated/cards_messages.h"
#include "planning/measure/core/photo_edge_snap.h"
#include "planning/measure/measure_height_page_state.h"
#include "planning/measure/measure_photo_page_state.h"
#include "planning/measure/ui/measure_history_list.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/photo_ruler_shared.h"
#include "platform/core/async.h"

namespace orvane::planning {

template <class State>
MeasurePhotoPage<State>::MeasurePhotoPage(const char* objectName, Shape shape, PhotoRulerServices services,
                                          QWidget* parent)
    : MeasurePageFrame(objectName, shape.card, parent),
      services_(std::move(services)),
      state_(std::make_unique<State>()),
      shape_(shape) {}

// Defined here because unique_ptr needs the complete State to delete it, while the header only
// forward-declares the state types.
template <class State>
MeasurePhotoPage<State>::~MeasurePhotoPage() = default;

template <class State>
std::vector<platform::ListenerHandle> MeasurePhotoPage<State>::startListening() {
  // The change is empty because the state itself stays the same; the rebuild alone lets the result
  // be worked out again from the new pins or camera.
  const auto changed = [page = QPointer<MeasurePhotoPage>(this)] {
    if (page) page->commit([] {});
  };
  std::vector<platform::ListenerHandle> listeners;
  // Assigning the pins' handles replaces the whole list, so the camera's handle has to be added
  // after them. A service that is not set is skipped.
  if (services_.pins.listenToPins) listeners = services_.pins.listenToPins(changed);
  if (shape_.followsCamera && services_.listenToCamera) listeners.push_back(services_.listenToCamera(changed));
  return listeners;
}

template <class State>
void MeasurePhotoPage<State>::loadStored() {
  State& s = *state_;
  s.prefs.load();
  s.history.loadHistory();
  const std::optional<double> stored = s.prefs.getDouble(shape_.storedKey);
  // Commits even without a usable stored value, because the history just loaded still has to
  // appear in the card. Zero, negative numbers, NaN and infinity are passed over.
  commit([&] {
    if (stored && *stored > 0 && std::isfinite(*stored)) applyStored(*stored);
  });
}

template <class State>
void MeasurePhotoPage<State>::rebuildCard() {
  QVBoxLayout* column = cardColumn();
  // Before the first show there is no column. A commit made then still changes the state and
  // raises the revision, and buildViews draws the card later.
  if (!column) return;
  if (body_) {
    column->removeWidget(body_);
    // The rebuild can be started by a widget inside the old body, such as the history list's
    // delete action, so the body must survive until that handler has returned.
    body_->deleteLater();
  }
  body_ = new QWidget(cardColumnWidget());
  body_->setObjectName(shape_.bodyName);
  auto* rows = new QVBoxLayout(body_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const QPointer<MeasurePhotoPage> page(this);
  // openSession takes its session by value, so the coroutine keeps a copy that outlasts this list
  // when a rebuild replaces it.
  rows->addWidget(new MeasureHistoryList(
      {.sessions = state_->history.sessions(),
       .open = [page](const MeasureSession& s) { if (page) platform::runDetached(page->openSession(s)); },
       .remove = [page](const MeasureSession& s) { if (page) page->deleteSession(s); },
       .loadPhoto = [page] { if (page) platform::runDetached(page->pickPhoto()); },
       .needsPhoto = true,
       .photoPickerAvailable = measurePhotoServicesInstalled()},
      body_));
  // body_ must be set by now, since beginResult and endResult use it as the parent of their
  // widgets.
  addResult(rows);
  column->addWidget(body_);
}

template <class State>
void MeasurePhotoPage<State>::beginResult(QVBoxLayout* rows) {
  rows->addSpacing(12);
  rows->addWidget(buildMeasureDivider(body_));
  rows->addSpacing(12);
}

template <class State>
void MeasurePhotoPage<State>::endResult(QVBoxLayout* rows, const char* noteKey) {
  if (state_->lines.hasWidthLine()) {
    const l10n::cards::Messages texts(*common::appLocalizationsOf(body_));
    rows->addWidget(new MeasureResultNote(QString::fromStdString(texts.measureWidthApproximate()), body_));
  }
  rows->addWidget(new MeasureResultNote(common::viewMessage(body_, noteKey), body_));
}

template <class State>
void MeasurePhotoPage<State>::deleteSession(const MeasureSession& session) {
  commit([&] { state_->history.removeFromHistory(session.id); });
}

template <class State>
void MeasurePhotoPage<State>::snapEveryLine() {
  // Without an edge map nothing is committed, so neither the card nor the revision changes.
  if (!state_->edgeMap) return;
  commit([&] {
    for (MeasureLine& line : state_->lines.lines) snapLineToEdges(*state_->edgeMap, line);
  });
}

template <class State>
void MeasurePhotoPage<State>::addLineEditing(PhotoEditorContent& c) {
  const MeasureLineSet& lines = state_->lines;
  const QPointer<MeasurePhotoPage> page(this);
  c.onEndMoved = [page](const std::string& id, MeasureSegmentEnd end, ImageFraction point) {
    if (page) page->commit([&] { page->state_->lines.moveEnd(id, end, point); });
  };
  // Only a selected line brings a colour and a delete action; with no selection both stay as the
  // content had them. The action deletes whatever is selected when it runs, not the line found
  // here.
  for (const MeasureLine& l : lines.lines) {
    if (!lines.selectedId || l.id != *lines.selectedId) continue;
    c.lineTools.selectedColour = l.colour;
    c.lineTools.deleteLine = [page] {
      if (page) page->commit([&] { page->state_->lines.deleteSelected(); });
    };
  }
  c.lineTools.recolour = [page](std::uint32_t colour) {
    if (page) page->commit([&] { page->state_->lines.recolourSelected(colour); });
  };
  c.onSave = [page](QWidget* editor) -> QCoro::Task<> {
    if (page) co_await page->saveSession(editor);
  };
}

template <class State>
QCoro::Task<> MeasurePhotoPage<State>::saveSession(QWidget* context) {
  State& s = *state_;
  // Leaves without saving unless there is a session with a non-empty photo and at least one
  // measured line, so opening and leaving the editor adds nothing to the history.
  if (!s.session || !s.session->photo || s.session->photo->empty() || !hasMeasuredLine(s.lines)) co_return;
  const QPointer<MeasurePhotoPage> page(this);
  if (!s.session->name || s.session->name->empty()) {
    const std::optional<std::string> name = co_await services_.askName(context, s.session->label.value_or(""));
    // The page may be destroyed or the session cleared while the dialog is open. `s` refers into
    // the page's state, so `page` has to be tested before `s.session`. A cancelled dialog also
    // ends here, with nothing stored.
    if (!page || !name || !s.session) co_return;
    s.session->name = *name;
  }
  // Bound only after the wait, because the session may have been replaced in the meantime.
  MeasureSession& session = *s.session;
  // The time is set on each save, so a reopened session that is saved again carries the new time.
  session.timeMs = QDateTime::currentMSecsSinceEpoch();
  fillSession(session);
  session.lines = linesToJsonList(s.lines);
  s.history.addToHistory(session);
  commit([] {});
}

// The member bodies are in this file, so another state type needs its own line here or it will not
// link.
template class MeasurePhotoPage<MeasurePhotoPageState>;
template class MeasurePhotoPage<MeasureHeightPageState>;

}  // namespace orvane::planning
