/*
 * Shows one marker record as a form and carries the user's choice to save, delete, publish or
 * leave through to the store and back to the route that opened it. The header and section cards
 * are built on the first show; the cards edit the state object's record, and state changes come
 * back through rebuild(). The operations are coroutines that can outlast the widget, so after an
 * await they test a QPointer before touching members. Two state flags steer them: busy keeps a
 * second operation from starting, and leaveAllowed must be set before the route closes, or the pop
 * guard asks about unsaved changes and the closing step puts the old record back.
 */
#include "user_data/marker_editor/ui/marker_editor_page_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "base/json_parse.h"
#include "common/backend/signed_in_user.h"
#include "common/backend/backend_rest_client.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/published_marker_updates.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/editor_placement.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/marker_placement_preview.h"
#include "common/models/core/model_script_port.h"
#include "user_data/marker_editor/marker_model_attachment.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"
#include "user_data/marker_editor/ui/marker_editor_header_bar.h"
#include "user_data/marker_editor/ui/model_source_flow.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/marker_editor/ui/marker_identity_section.h"
#include "user_data/marker_editor/ui/marker_notes_section.h"
#include "user_data/marker_editor/ui/marker_options_section.h"
#include "user_data/marker_editor/ui/marker_photos_section.h"
#include "user_data/marker_editor/ui/marker_position_section.h"
#include "user_data/marker_editor/ui/marker_ratings_section.h"
#include "user_data/marker_editor/ui/marker_tags_section.h"
#include "user_data/markers/core/marker_edit_baseline.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_publish_checklist.h"
#include "user_data/markers/marker_records.h"
#include "user_data/markers/shared_marker_publishing.h"
#include "user_data/model_builder/ui/routes.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

// The distinct tags of the user's stored markers (at most 100000 of them).
QCoro::Task<std::vector<std::string>> loadStoredMarkerTags() {
  // A null store gives an empty list, not an error, so tag suggestions simply stay empty.
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  // The set drops duplicates and sorts: markers tagged {b, a} and {a, c} give a, b, c.
  std::set<std::string> tags;
  if (store != nullptr) {
    for (const UserDataItem& item : queryUserDataItems(*store, OrvaneUserDataKind::marker, 100000)) {
      const auto data = base::parseJsonOrDiscarded<nlohmann::ordered_json>(item.data);
      // Items whose text does not parse, or whose JSON is not an object, are skipped, so one
      // damaged item does not cost the tags of the others.
      if (!data.is_object()) continue;
      for (const std::string& tag : markerFromJson(data, {}).tags) tags.insert(tag);
    }
  }
  co_return std::vector<std::string>(tags.begin(), tags.end());
}

}  // namespace

// Binds the editor's operations to the user's synced store and the backend. The page reaches them
// through markerEditorStore(), so replacing a member there changes what the page calls.
MarkerEditorStore defaultMarkerEditorStore() {
  MarkerEditorStore store;
  // Takes the record by reference, so the caller must keep it alive until the task ends;
  // storeWith() passes on a record that its own caller holds.
  store.save = [](MarkerRecord& record) -> QCoro::Task<> { co_await saveMarker(userDataSyncService(), record); };
  store.remove = [](std::string sid) -> QCoro::Task<> { co_await deleteOwnMarker(userDataSyncService(), sid); };
  store.knownTags = loadStoredMarkerTags;
  store.publish = [](MarkerRecord record) -> QCoro::Task<nlohmann::json> {
    const PublishedMarkerRef published =
        co_await createSharedMarker(common::BackendRestClient(), publishSnapshot(record));
    // modelId is JSON null when the publish returned no model. publishMarker() reads these three
    // keys by name, so a rename has to be made in both places.
    co_return nlohmann::json{{"objectId", published.markerId},
                             {"modelId", published.modelId ? nlohmann::json(*published.modelId) : nlohmann::json()},
                             {"active", published.active}};
  };
  store.deactivate = [](MarkerRecord record) -> QCoro::Task<> {
    // The shared copy: the object the upload wrote back, else the record's own
    // sid for a marker opened from the backend.
    std::string markerId;
    // Only a string counts as the written-back id. publishMarker() stores JSON null under this key
    // when the reply had no objectId, and the choice then falls to the record's sid.
    if (const auto uploaded = record.extra.find("uploadedServer");
        uploaded != record.extra.end() && uploaded->is_string()) {
      markerId = uploaded->get<std::string>();
    } else if (record.sid) {
      markerId = *record.sid;
    }
    co_await common::deactivateMarkerOnBackend(common::BackendRestClient(), markerId);
  };
  // Each finding becomes a pair of title and hint; an empty list is what lets publishMarker() go
  // on to its confirmation.
  store.publishChecklist = [](const MarkerRecord& record, const QWidget* context) {
    std::vector<std::pair<QString, QString>> findings;
    for (const PublishCheckItem& item : publishChecklist(record, *common::appMessagesOf(context))) {
      findings.emplace_back(QString::fromStdString(item.title), QString::fromStdString(item.hint));
    }
    return findings;
  };
  return store;
}

namespace {

// The stored form of the record: written, copied through JSON text and read
// back at the same position (and, unless dropped, sid).
MarkerRecord storedForm(const MarkerRecord& record, bool keepSid) {
  // The trip through JSON gives the save a copy that shares nothing with the record on screen, so
  // later edits in the form cannot reach a store operation already running.
  const nlohmann::ordered_json copy = deepCopyJsonMap(markerToJson(record));
  MarkerRecord stored = markerFromJson(copy, record.position, keepSid ? record.sid : std::nullopt);
  // Carried over by hand, so the copy has the record's own value whatever the read-back produced.
  stored.viewfinderVisibilityManuallySet = record.viewfinderVisibilityManuallySet;
  return stored;
}

// The icon's colour is read from the parent's theme once, at creation, so the parent must already
// have its theme by then.
QToolButton* headerButton(const char* icon, const QString& tip, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(platform::ui::materialQIcon(icon, Theme::of(parent).colors().text, 22));
  button->setIconSize(QSize(22, 22));
  button->setAutoRaise(true);
  button->setToolTip(tip);
  return button;
}

std::string errorText(const std::exception_ptr& error) { return platform::describeError(error); }

}  // namespace

// One store for the whole process, built on the first call. The reference is mutable, so an
// operation replaced here takes effect for whichever call reads it next.
MarkerEditorStore& markerEditorStore() {
  static MarkerEditorStore store = defaultMarkerEditorStore();
  return store;
}

// Prepares the state and an empty column; the header and the cards wait for the first showEvent(),
// so the widget accessors have nothing to return until then.
MarkerEditorPageView::MarkerEditorPageView(MarkerEditorPage page, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<MarkerEditorState>(std::move(page))) {
  setObjectName("MarkerEditorPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  state_->open();
}

MarkerEditorPageView::~MarkerEditorPageView() {
  // The closing step: a page that goes without a save or a discard leaves
  // the opener's record as it was.
  state_->restoreUnlessLeaveAllowed();
  // An unsaved placement goes with the page (a saved one is held by its timer).
  if (previewSid_) endMarkerPlacementPreview(*previewSid_, false);
}

QString MarkerEditorPageView::message(std::string_view key) const { return common::viewMessage(this, key); }

// Null until the page has been shown once, as are the five accessors below; callers have to check.
QLabel* MarkerEditorPageView::titleLabel() const { return header_ ? header_->titleLabel() : nullptr; }
QLabel* MarkerEditorPageView::subtitleLabel() const { return header_ ? header_->subtitleLabel() : nullptr; }
QToolButton* MarkerEditorPageView::backButton() const { return header_ ? header_->backButton() : nullptr; }
EditorActionButton* MarkerEditorPageView::saveButton() const { return header_ ? header_->saveButton() : nullptr; }
EditorActionButton* MarkerEditorPageView::deleteButton() const { return header_ ? header_->deleteButton() : nullptr; }
EditorActionButton* MarkerEditorPageView::publishButton() const {
  return header_ ? header_->publishButton() : nullptr;
}

// The callbacks start detached tasks, so a click returns at once and the operation's own busy
// check decides whether anything happens. The publish action is left out in placement-only mode.
void MarkerEditorPageView::buildHeader() {
  header_ = new MarkerEditorHeaderBar(
      {.back = [this] { platform::runDetached(leaveMarkerEditor()); },
       .save = [this] { platform::runDetached(saveMarkerEdits()); },
       .publish = [this] { platform::runDetached(publishMarker()); },
       .remove = [this] { platform::runDetached(deleteEditedMarker()); }},
      state_->offersDelete(), !state_->page().placementOnly, this);
  if (state_->page().onExtraAction) {
    extra_ = headerButton("more_horiz", QString(), "extra", header_);
    connect(extra_, &QToolButton::clicked, this, [this] { platform::runDetached(runEditorExtraAction()); });
    header_->addExtraAction(extra_);
  }
  layout()->addWidget(header_);
}

// Order matters here: the model attachment comes first, because the extents reader, the model flow
// and the dimensions card all use it, and the state's hooks are set before the cards that trigger
// them exist.
void MarkerEditorPageView::buildBody() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("editorBody");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll_);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 8, 12, 32);
  column->setSpacing(8);
  // The lambdas below keep this reference. It stays valid because the state is a heap object owned
  // by the page and is not replaced when the page's members change.
  MarkerEditorState& state = *state_;
  MarkerRecord& record = state.record();
  const MarkerEditorPage& page = state.page();
  // The dimensions card with the attached model (its own part of the editor).
  model_ = std::make_unique<MarkerModelAttachment>(
      record, MarkerModelAttachment::Hooks{.changed = [&state] { state.changed(); },
                                           .applyAutoViewfinderVisibility =
                                               [&state] { state.applyAutoViewfinderVisibility(); },
                                           .syncDimensionFields = [&state] { state.syncDimensionFields(); },
                                           .syncRotationField = [&state] { state.syncRotationField(); },
                                           .refreshPlacementPreview = [&state] { state.refreshPlacementPreview(); }});
  // Each call reloads the mesh before measuring, so the extents match the model attached now. No
  // mesh gives nullopt, not zero sizes.
  state.readModelExtents = [this](const MarkerRecord&) -> std::optional<MarkerModelExtents> {
    model_->reloadMesh();
    if (!model_->modelMesh()) return std::nullopt;
    const common::models::ModelExtents extents = common::models::measureModelExtents(*model_->modelMesh());
    return MarkerModelExtents{extents.width, extents.depth, extents.height};
  };
  // The first reading has to follow the assignment of the reader above, which in turn needs
  // model_.
  state.setModelExtents(state.readModelExtents(record));
  modelFlow_ = std::make_unique<ModelSourceFlow>(ModelSourceFlow::Host{
      .page = this, .state = &state, .model = model_.get(), .refresh = [this] {
        if (dimensionsBody_ != nullptr) dimensionsBody_->rebuild();
      }});
  // The viewfinder follows the placement of an existing marker while it is edited.
  if (!page.isNew && record.sid && !record.sid->empty()) {
    // Taken before any card can change the record, so later placements are compared with the one
    // the page opened with. A new marker, or one without a sid, sets no previewSid_, and the
    // destructor then ends no preview.
    initialPlacement_ = currentPlacement(state);
    previewSid_ = *record.sid;
  }
  state.onPlacementChanged = [this] {
    refreshPlacementPreview(markerPlacementPreview(), initialPlacement_, state_->record().sid,
                            currentPlacement(*state_));
    // The cast yields null while the dimensions card is not built yet, so a placement change at
    // that moment just skips the summary.
    if (auto* card = dynamic_cast<MarkerEditorSection*>(dimensions_)) {
      card->setSummary(dimensionsCardSummary(this, state_->record()));
    }
  };
  // Shared by both layouts. It captures page and state by reference and is called only inside
  // buildBody(); the callbacks that live on inside the card capture state or this instead.
  const auto buildDimensions = [this, &state, &page](QWidget* parent) -> QWidget* {
    dimensionsBody_ = new MarkerDimensionsSection(
        state.record(), *model_, [&state] { state.onDimensionsChanged(); }, parent,
        MarkerModelCardHooks{.openModelSource = [this] { platform::runDetached(openModelSource()); },
                             .loading = [&state] { return state.importing; },
                             .rotationText = state.sharedRotationField(),
                             .setRotation = [&state](double degrees) { state.setModelRotation(degrees); }});
    auto* card = new MarkerEditorSection(kDimensionsCardId, dimensionsCardIcon(state.record()),
                                         dimensionsCardTitle(parent, state.record()), dimensionsBody_,
                                         page.placementOnly || page.focusModelSection, parent);
    card->setSummary(dimensionsCardSummary(parent, state.record()));
    return card;
  };
  // Placement-only mode ends with the dimensions card as its single section. The other card
  // pointers stay unset, which is why rebuild() tests each one before refreshing it.
  if (page.placementOnly) {
    dimensions_ = buildDimensions(content);
    if (dimensions_ != nullptr) {
      column->addWidget(dimensions_);
      sections_.push_back(dimensions_);
    }
    column->addStretch(1);
    scroll_->setWidget(content);
    layout()->addWidget(scroll_);
    return;
  }
  auto* identity = new MarkerIdentitySection(record, state.sharedNameField(), [&state] { state.onIconChanged(); },
                                             content);
  nameEdit_ = identity->nameEdit();
  options_ = new MarkerOptionsSection(record, [&state](bool visible) { state.setViewfinderVisibility(visible); },
                                      content);
  position_ = new MarkerPositionSection(
      record, [&state](const common::GeoPoint& point) { state.onPositionChanged(point); }, page.positionOrigin,
      content);
  // A copy of the loader, so replacing knownTags in the store later does not affect a page that is
  // already built.
  const KnownTagsLoader knownTags = markerEditorStore().knownTags;
  tags_ = new MarkerTagsSection(record, knownTags, content);
  photos_ = new MarkerPhotosSection(record, content);
  ratings_ = new MarkerRatingsSection(record, content);
  notes_ = new MarkerNotesSection(state.sharedNotesField(), false, content);
  dimensions_ = buildDimensions(content);
  // sections_ takes the cards in the order they appear in the column; section() searches that
  // list, so a card left out of it cannot be found by id.
  for (QWidget* card : std::initializer_list<QWidget*>{identity, options_, position_}) {
    column->addWidget(card);
    sections_.push_back(card);
  }
  column->addSpacing(10);
  if (dimensions_ != nullptr) {
    column->addWidget(dimensions_);
    sections_.push_back(dimensions_);
  }
  for (QWidget* card : std::initializer_list<QWidget*>{tags_, photos_, ratings_}) {
    column->addWidget(card);
    sections_.push_back(card);
  }
  column->addSpacing(10);
  column->addWidget(notes_);
  sections_.push_back(notes_);
  column->addStretch(1);
  scroll_->setWidget(content);
  layout()->addWidget(scroll_);
}

// Finds a card by object name: the id "tags" looks for "section_tags". Returns null for an unknown
// id, for a card the current mode did not build, and before the first show. The length is passed
// on because a string_view need not end in a null character.
QWidget* MarkerEditorPageView::section(std::string_view id) const {
  const QString name = QStringLiteral("section_") + QString::fromUtf8(id.data(), static_cast<int>(id.size()));
  for (QWidget* card : sections_) {
    if (card->objectName() == name) return card;
  }
  return nullptr;
}

// Runs on each state change and each change of the name field. It returns early before the header
// exists, and it updates the existing widgets in place instead of building new ones.
void MarkerEditorPageView::rebuild() {
  if (header_ == nullptr) return;
  // busy and publishing go in together: busy alone makes the save button spin, both make the
  // publish button spin. A delete therefore shows the spinner on save.
  header_->setInputs({.title = state_->title([this](std::string_view key) { return message(key); }),
                      .subtitle = state_->subtitle(),
                      .showDelete = state_->offersDelete(),
                      .busy = state_->busy,
                      .publishing = state_->uploading});
  if (extra_ != nullptr) extra_->setEnabled(!state_->busy);
  if (position_ != nullptr) position_->refresh();
  if (options_ != nullptr) options_->refresh();
  if (tags_ != nullptr) tags_->refresh();
  if (ratings_ != nullptr) ratings_->refresh();
}

void MarkerEditorPageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Tried again on each show, because the page may not be inside a route yet the first time; once
  // a route is found, routeWatched ends the attempts.
  watchRouteCompletion();
  if (!opened_) {
    // Set before building, so a show event that arrives during the build cannot create a second
    // header and body.
    opened_ = true;
    // The texts come from the messages above the page, which it joins when shown.
    buildHeader();
    buildBody();
    // The listeners are added after the build, and one explicit rebuild() then brings the new
    // widgets to the current state.
    stateListener_ = state_->addListener([this] { rebuild(); });
    nameListener_ = state_->nameField().addListener([this] { rebuild(); });
    rebuild();
    platform::runDetached(openPage());
  }
}

void MarkerEditorPageView::watchRouteCompletion() {
  if (state_->routeWatched) return;
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route == nullptr) return;
  state_->routeWatched = true;
  // Any other way out than the page's own (back gesture, system back) asks first.
  QPointer<MarkerEditorPageView> self(this);
  // The guard refuses the pop and starts the page's own leaving flow, which sets leaveAllowed and
  // closes the route itself if the user agrees. On that second attempt the guard answers true, so
  // there is no endless loop. It also answers true when the page is gone, so that the route can
  // still close.
  route->setPopGuard([self]() -> QCoro::Task<bool> {
    if (!self) co_return true;
    if (self->state_->leaveAllowed) co_return true;
    platform::runDetached(self->leaveMarkerEditor());
    co_return false;
  });
  if (platform::ui::Navigator* navigator = route->navigator()) {
    // Covers the route going away by any event other than its push: the opener's record is
    // restored unless leaving was allowed. Events of other routes, such as one pushed above this
    // page, are ignored.
    routeListener_ = navigator->addObserver([self, route](const platform::ui::NavigationEvent& event) {
      if (!self || event.route != route || event.kind == platform::ui::NavigationEvent::Kind::push) return;
      self->state_->restoreUnlessLeaveAllowed();
    });
  }
}

// Runs once, after the first build. The starting height comes first, then the scroll to the model
// section, then an automatic publish.
QCoro::Task<> MarkerEditorPageView::openPage() {
  QPointer<MarkerEditorPageView> self(this);
  // The base-height step of a new marker: its dimensions section's first
  // ground reading may put the base above sea level, and the baseline is then
  // taken again so that the step itself counts as no edit.
  if (state_->page().isNew && dimensionsBody_ != nullptr) {
    dimensionsBody_->state().applyStartingBaseHeight(
        [self] {
          // The step is refused once the user has edited something: recapturing the baseline would
          // then count those edits as the starting state, and leaving could neither notice nor
          // revert them.
          return self && !self->state_->busy && !self->state_->importing && !self->state_->leaveAllowed &&
                 !self->state_->hasUnsavedChanges();
        },
        [self] {
          if (!self) return;
          // The baseline is taken before listeners are told, so they already see a record without
          // unsaved changes.
          self->state_->recaptureBaseline();
          self->state_->changed();
        });
  }
  if (state_->page().focusModelSection && dimensions_ != nullptr) {
    // After the next frame, once the column has its layout.
    platform::FrameScheduler::instance().addPostFrameCallback([self] {
      if (self) self->scrollToDimensions();
    });
    // Asks for a frame, because the callback above waits for one and an idle page might not draw
    // soon.
    platform::FrameScheduler::instance().scheduleFrame();
  }
  if (state_->page().publishOnOpen && !state_->autoPublishStarted) {
    // Set before the await, so the automatic publish starts at most once for this state, even if
    // the user cancels it or it fails.
    state_->autoPublishStarted = true;
    co_await publishMarker();
  }
  (void)self;
}

void MarkerEditorPageView::scrollToDimensions() {
  if (dimensions_ == nullptr || !isVisible() || !dimensions_->isVisible()) return;
  // The column takes its layout now, so that the section stands where it will.
  scroll_->widget()->layout()->activate();
  // Delivers the pending layout requests of all widgets now; otherwise the section's position and
  // the scroll bar's range could still be the old ones when the motion starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QScrollBar* bar = scroll_->verticalScrollBar();
  // The start stays fixed while the target is recomputed on each step, so a shift of the cards
  // bends the path but the motion still ends at the section.
  const int from = bar->value();
  scrollMotion_ = std::make_unique<platform::ui::Animation>(
      platform::ui::Motion{.duration = kFocusScrollDuration, .curve = platform::ui::curves::easeOutCubic});
  // The section's top 4 % of the viewport below the viewport's top, taken
  // again on each step while the cards above still settle.
  scrollMotionListener_ = scrollMotion_->addListener([this, bar, from] {
    // With a section at y 900, a viewport 500 high and an alignment of 0.04, the target is 900 -
    // 20 = 880. If the bar's maximum is 800, the clamp makes it 800. Starting from 100, the
    // halfway value 0.5 gives 490 for a target of 880.
    const int target = std::clamp(
        dimensions_->y() - static_cast<int>(scroll_->viewport()->height() * kFocusAlignment), bar->minimum(),
        bar->maximum());
    bar->setValue(static_cast<int>(std::lround(platform::ui::Animation::lerp(from, target, scrollMotion_->value()))));
  });
  scrollMotion_->forward();
}

// The flag has to come before the close, since the pop guard and the route observer both read it.
// Without a route the call just sets the flag.
void MarkerEditorPageView::finishWith(nlohmann::json result) {
  state_->leaveAllowed = true;
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(std::move(result));
}

// Decides whether leaving needs a question. An existing marker without changes closes at once,
// while a new marker asks even when nothing was typed, because leaving would lose the marker
// itself.
QCoro::Task<> MarkerEditorPageView::leaveMarkerEditor() {
  if (state_->leaveAllowed) {
    finishWith(nullptr);
    co_return;
  }
  if (!state_->page().isNew && !state_->hasUnsavedChanges()) {
    finishWith(nullptr);
    co_return;
  }
  // Repeated back presses end here: a dialog already open is not stacked, and a running operation
  // closes the page itself or reports its failure.
  if (state_->busy || state_->askingToLeave) co_return;
  QPointer<MarkerEditorPageView> self(this);
  state_->askingToLeave = true;
  // Three outcomes: true saves, false discards, and anything that is not a boolean means the user
  // stays, with record and draft untouched.
  const nlohmann::json answer = co_await showEditorDialog(this, buildSaveChangesDialog(this), false);
  if (!self) co_return;
  state_->askingToLeave = false;
  if (answer.is_boolean() && answer.get<bool>()) {
    co_await saveMarkerEdits();
  } else if (answer.is_boolean()) {
    // Discarding removes the draft as well as the edits, so that the rejected changes do not
    // survive in the preferences.
    platform::Preferences::instance().remove(state_->draftKey);
    state_->revertEdits();
    finishWith(nullptr);
  }
}

namespace {

// Stores a record with the opener's save operation, else the user's store.
// Both are held by the task, so a save outlives a page that goes meanwhile.
QCoro::Task<> storeWith(std::function<QCoro::Task<>(MarkerRecord)> onSave, MarkerRecord& stored) {
  // The opener's operation takes the record by value, so what it changes stays in its own copy;
  // the user's store takes it by reference and can write into the caller's record.
  if (onSave) {
    co_await onSave(stored);
    co_return;
  }
  const auto save = markerEditorStore().save;
  // Thrown inside the coroutine, so it reaches the caller at its co_await and takes the same path
  // as a failed save.
  if (!save) throw std::runtime_error("the marker store is not available");
  co_await save(stored);
}

}  // namespace

// Failure is reported by exception, not by the result, which is true whenever the call returns.
// The record must outlive the await; saveMarkerEdits() keeps it in its own coroutine frame.
QCoro::Task<bool> MarkerEditorPageView::storeRecord(MarkerRecord& stored) {
  co_await storeWith(state_->page().onSave, stored);
  co_return true;
}

// Saves a copy and brings it back into the edited record only after success, so a failed save
// leaves the form and its unsaved state as they were.
QCoro::Task<> MarkerEditorPageView::saveMarkerEdits() {
  if (state_->busy) co_return;
  QPointer<MarkerEditorPageView> self(this);
  if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
    // Dropping the focus lets a field that commits on focus loss write its value before the record
    // is copied. Such handlers can run other code, hence the second check of page and busy below.
    focused->clearFocus();
  }
  if (!self || state_->busy) co_return;
  state_->applyTextFields();
  MarkerRecord stored = storedForm(state_->record(), true);
  state_->busy = true;
  state_->changed();
  try {
    co_await storeRecord(stored);
  } catch (...) {
    // The text is taken and logged before the page is tested, so a failure is recorded even when
    // nobody is left to see the message.
    const std::string error = errorText(std::current_exception());
    platform::logLine("[marker editor] save failed: " + error);
    if (!self) co_return;
    state_->leaveAllowed = false;
    state_->busy = false;
    state_->changed();
    common::showSnackMessage(this, common::viewMessage(this, "hmsel_could_not_save_marker", {{"error", error}}));
    co_return;
  }
  if (!self) co_return;
  // A saved placement stays in the viewfinder until the stored marker is shown.
  if (!state_->page().isNew && stored.sid) endMarkerPlacementPreview(*stored.sid, true);
  // The opener's record takes the stored form; the baseline stays as it was.
  MarkerEditBaseline fresh;
  // The baseline type serves as a carrier here: the stored form is captured into a temporary one
  // and restored onto the opener's record, so values the store wrote into the copy, such as a sid,
  // arrive there too.
  captureBaseline(fresh, stored);
  restoreBaseline(fresh, state_->record());
  platform::Preferences::instance().remove(state_->draftKey);
  const MarkerRecord& saved = state_->record();
  // The result tells the opener what was stored: sid is JSON null when the record has none, and
  // added is true for a marker that was new.
  finishWith({{"name", saved.title},
              {"sid", saved.sid ? nlohmann::json(*saved.sid) : nlohmann::json()},
              {"added", state_->page().isNew},
              {"record", nlohmann::json(markerToJson(saved))}});
}

QCoro::Task<> MarkerEditorPageView::deleteEditedMarker() {
  const MarkerRecord& record = state_->record();
  // A record without a sid was never stored, so there is nothing to delete and no question is
  // asked.
  if (!record.sid || state_->busy) co_return;
  QPointer<MarkerEditorPageView> self(this);
  const bool canDeactivate = state_->page().serverMarker.has_value();
  const nlohmann::json choice =
      co_await showEditorDialog(this, buildDeleteMarkerDialog(this, record, canDeactivate));
  // A string is a decision, anything else a cancel. The string "deactivate" takes the shared copy
  // offline and leaves the stored marker alone; any other string deletes.
  if (!self || !choice.is_string()) co_return;
  state_->busy = true;
  state_->changed();
  try {
    // A copy in the coroutine frame, so the operation keeps a valid record even if the page and
    // its state go while it runs.
    MarkerRecord target = state_->record();
    if (choice == "deactivate") {
      const auto& deactivate = markerEditorStore().deactivate;
      if (!deactivate) throw std::runtime_error("deactivating shared markers is not available");
      co_await deactivate(target);
    } else if (const auto onDelete = state_->page().onDelete) {
      // Held by this task: the operation runs to its end even if the page goes.
      co_await onDelete(target);
    } else {
      const auto& remove = markerEditorStore().remove;
      if (!remove) throw std::runtime_error("the marker store is not available");
      co_await remove(*target.sid);
    }
  } catch (...) {
    const std::string error = errorText(std::current_exception());
    platform::logLine("[marker editor] delete failed: " + error);
    if (!self) co_return;
    state_->busy = false;
    state_->changed();
    common::showSnackMessage(this, common::viewMessage(this, "hmsel_could_not_delete_marker", {{"error", error}}));
    co_return;
  }
  if (!self) co_return;
  // Set before onDeleted, so an opener that closes the page in that callback is not stopped by the
  // guard and a deleted marker's record is not restored.
  state_->leaveAllowed = true;
  if (state_->page().onDeleted) state_->page().onDeleted();
  platform::ui::Route* route = platform::ui::Route::of(this);
  // The route closes only while it is on top; if onDeleted has already moved on, nothing more is
  // closed.
  if (route != nullptr && route->isCurrent()) route->close(nullptr);
}

// Publishes in stages: checklist, confirmation, save, upload, and a second save that keeps the
// server's ids. Findings or a refused confirmation end it before busy is set, so there is nothing
// to undo.
QCoro::Task<> MarkerEditorPageView::publishMarker() {
  if (state_->busy) co_return;
  QPointer<MarkerEditorPageView> self(this);
  if (!self || state_->busy) co_return;
  // Text still in the shared fields goes into the record first, otherwise the checklist would
  // judge the old name and notes.
  state_->applyTextFields();
  const MarkerEditorStore& store = markerEditorStore();
  if (!store.publish || !store.publishChecklist) {
    platform::logLine("[marker editor] marker publishing is not available");
    common::showSnackMessage(this, message("home_not_available"));
    co_return;
  }
  std::vector<EditorChecklistItem> findings;
  for (auto& [title, hint] : store.publishChecklist(state_->record(), this)) findings.push_back({title, hint});
  if (!findings.empty()) {
    co_await showEditorDialog(this, buildPublishChecklistDialog(this, std::move(findings)));
    co_return;
  }
  const nlohmann::json confirmed = co_await showEditorDialog(
      this, buildPublishConfirmationDialog(this, common::isStaffUser(), !state_->record().shots.empty()));
  if (!self || !confirmed.is_boolean() || !confirmed.get<bool>()) co_return;
  state_->busy = true;
  state_->uploading = true;
  state_->changed();
  std::exception_ptr failure;
  bool publishedDirectly = false;
  try {
    // The record and the operations are held here: once the marker is on the
    // server its ids are written back even when the page goes meanwhile.
    const std::shared_ptr<MarkerRecord> held = state_->page().record;
    const auto onSave = state_->page().onSave;
    const auto publish = store.publish;
    MarkerRecord& record = *held;
    // Saved before the upload, so a store that fails stops the publish before anything reaches the
    // server.
    co_await storeWith(onSave, record);
    const nlohmann::json published = co_await publish(record);
    record.extra["uploadedAt"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    // A reply without an objectId stores JSON null, which the deactivate operation treats as no
    // shared copy id and falls back to the sid.
    record.extra["uploadedServer"] = published.value("objectId", nlohmann::json());
    record.extra["publishedModel"] = published.value("modelId", nlohmann::json());
    record.extra["publishedActive"] = published.value("active", false);
    publishedDirectly = record.extra["publishedActive"] == true;
    // The second save makes the fields added above permanent; without it a later session would not
    // know that the marker was uploaded.
    co_await storeWith(onSave, record);
  } catch (...) {
    // Kept as an exception, not as text, because markerPublishErrorMessage() below needs the
    // original to recognise its kind.
    failure = std::current_exception();
  }
  if (failure) {
    const std::string error = errorText(failure);
    platform::logLine("[marker editor] publish failed: " + error);
    if (!self) co_return;
    state_->busy = false;
    state_->uploading = false;
    state_->changed();
    // A publishing failure of a known kind has its own message.
    const std::optional<std::string> known =
        common::markerPublishErrorMessage(*common::appMessagesOf(this), failure);
    common::showSnackMessage(this, known ? QString::fromStdString(*known)
                                         : common::viewMessage(this, "me_snack_publish_failed", {{"error", error}}));
    co_return;
  }
  if (!self) co_return;
  // The page stays open behind the result dialog. With the flag set, leaving later closes at once,
  // and neither the destructor nor the route observer takes the written ids out of the record
  // again.
  state_->leaveAllowed = true;
  state_->busy = false;
  state_->uploading = false;
  // The record now equals what was stored, so it becomes the new baseline and the publish itself
  // does not count as an unsaved change.
  state_->recaptureBaseline();
  state_->changed();
  // Review-result notifications are offered on HarmonyOS only, so the
  // desktop's dialog has Close alone.
  co_await showMarkerPublishResultDialog(this, publishedDirectly);
}

QCoro::Task<> MarkerEditorPageView::runEditorExtraAction() {
  // A copy of the operation, held by this coroutine so that it stays callable if the page goes
  // during the await.
  const auto action = state_->page().onExtraAction;
  if (!action || state_->busy) co_return;
  QPointer<MarkerEditorPageView> self(this);
  if (!self) co_return;
  state_->applyTextFields();
  // The sid is dropped, so the action gets the edited content without the identity of the marker
  // being edited.
  MarkerRecord stored = storedForm(state_->record(), false);
  state_->busy = true;
  state_->changed();
  try {
    co_await action(stored);
  } catch (...) {
    const std::string error = errorText(std::current_exception());
    if (!self) co_return;
    state_->busy = false;
    state_->changed();
    common::showSnackMessage(this, QString::fromStdString(error));
    co_return;
  }
  if (!self) co_return;
  // The action received the edits in its own copy, so the opener's record goes back to its
  // baseline before the page closes without a result. After a failure this step is not reached and
  // the edits stay in the form.
  state_->revertEdits();
  finishWith(nullptr);
}

QCoro::Task<> MarkerEditorPageView::openModelSource() {
  // The flow is created with the body, so a call before the first show does nothing.
  if (modelFlow_) co_await modelFlow_->openModelSource();
}

}  // namespace orvane::user_data
