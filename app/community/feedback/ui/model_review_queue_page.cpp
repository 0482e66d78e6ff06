/*
 * Shows staff a queue of submitted models and draws it from a ModelReviewQueueState that the page
 * creates and owns. The constructor fills in the hooks the caller left empty and makes the state;
 * the first show builds the lasting frame of title, action slot and body slot. After that, each
 * change the state reports leads to a queued rebuild, which replaces the contents of both slots.
 * Clicks in the body go to the state and come back as such a change, so the widgets themselves
 * keep nothing that has to survive a rebuild.
 */
#include "community/feedback/ui/model_review_queue_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/markers/map_marker_hooks.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/ui/choice_pill.h"
#include "community/feedback/ui/model_review_sheet.h"
#include "community/feedback/ui/review_queue_card.h"
#include "community/feedback/ui/submission_sort_menu.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"

namespace orvane::community {

namespace {

// The label has no parent yet: the layout it is added to gives it one.
QLabel* centredText(const QString& text, const QString& objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// The range 0 to 0 makes QProgressBar show a moving bar without a percentage, as the length of a
// load is not known.
QWidget* busyIndicator() {
  auto* bar = new QProgressBar;
  bar->setObjectName("progressIndicator");
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(160);
  return bar;
}

}  // namespace

ModelReviewQueuePage::ModelReviewQueuePage(ModelReviewQueueHooks hooks, std::function<bool()> staffToolsEnabled,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName("modelReviewPage");
  // The hooks that need the page hold this guarded pointer and test it first, so a call that comes
  // after the page is gone does nothing.
  QPointer<ModelReviewQueuePage> self(this);
  if (!hooks.openReviewSheet) {
    hooks.openReviewSheet = [self](std::string markerId,
                                   std::string submissionId) -> QCoro::Task<std::optional<bool>> {
      // The right to review is asked again when the sheet is about to open, not only when the card
      // was drawn. A refusal gives the same empty answer as a cancelled sheet.
      if (!self || !self->state().canReviewModels()) co_return std::nullopt;
      co_return co_await showModelReviewSheet(self, std::move(markerId), std::move(submissionId));
    };
  }
  if (!hooks.say) {
    hooks.say = [self](std::string_view key) {
      if (self) common::showSnackMessage(self, common::viewMessage(self, key));
    };
  }
  if (!hooks.showOnMap) {
    hooks.showOnMap = [self](const QueueMarkerPlace& place) {
      if (!self) return;
      // The page leaves its route before the map is asked to focus. Without a navigator above it
      // the page stays, and the focus request is still made.
      if (auto* navigator = platform::ui::Navigator::of(self)) navigator->pop();
      common::requestMapFocus(place.markerId, common::GeoPoint{place.latitude, place.longitude});
    };
  }
  if (!hooks.focusMarker) {
    hooks.focusMarker = [](const std::string& markerId) { common::requestMapFocus(markerId, std::nullopt); };
  }
  // Moved in only after the defaults are filled, since the hooks are empty from here on. The page
  // is the parent and so deletes the state; made here, it can be used through state() before the
  // page is ever shown.
  state_ = new ModelReviewQueueState(std::move(hooks), std::move(staffToolsEnabled), this);
  // Rebuilds are queued: a change reported from inside a card's click must
  // not delete that card under its own handler.
  connect(state_, &ModelReviewQueueState::changed, this, &ModelReviewQueuePage::rebuild, Qt::QueuedConnection);
}

void ModelReviewQueuePage::showEvent(QShowEvent* event) {
  // Built once the page stands in its route, where its texts are provided.
  if (!actions_) build();
  QWidget::showEvent(event);
}

void ModelReviewQueuePage::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // This pointer also marks the page as built: showEvent builds only while it is null, and rebuild
  // returns early until it is set, so changes reported before the first show draw nothing.
  actions_ = new QWidget;
  auto* actionsLayout = new QHBoxLayout(actions_);
  actionsLayout->setContentsMargins(0, 0, 0, 0);
  auto* bodyHolder = new QWidget;
  bodyLayout_ = new QVBoxLayout(bodyHolder);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  auto* scaffold = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "madmin_title"), .body = bodyHolder, .actions = {actions_}});
  layout->addWidget(scaffold);
  // Made during the page's show, so shown here rather than on a later turn.
  scaffold->show();
  auto* refresh = new QShortcut(QKeySequence::Refresh, this);
  connect(refresh, &QShortcut::activated, this, [this] {
    // The shortcut stays active while the denied text is shown, so it asks for the right itself
    // before it loads anything.
    if (state_->canReviewModels()) platform::runDetached(state_->refreshReviewQueue());
  });
  rebuild();
}

// Draws the state as it is now. The right to review is read on each run, so losing it replaces an
// open queue by the denied text and takes the sort menu away.
void ModelReviewQueuePage::rebuild() {
  if (!actions_) return;
  const bool reviewer = state_->canReviewModels();
  auto* actionsLayout = static_cast<QHBoxLayout*>(actions_->layout());
  // takeAt hands the item to the caller, and deleting a layout item does not delete its widget, so
  // both are deleted here.
  while (QLayoutItem* item = actionsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (reviewer) {
    actionsLayout->addWidget(new SubmissionSortMenu(
        state_->sort(), [this](SubmissionSort sort) { state_->setReviewSort(sort); }, actions_));
  }
  if (body_) {
    // deleteLater leaves the old body alive until the event loop runs again; hidden at once, it
    // does not share the layout's room with the new one until then.
    body_->hide();
    body_->deleteLater();
  }
  body_ = reviewer ? buildBody() : centredText(common::viewMessage(this, "madmin_denied"), "modelReviewDenied");
  bodyLayout_->addWidget(body_);
  body_->show();
}

// Picks one of three views: the failure with its retry button, the chips over a busy bar, or the
// chips over the list. The caller puts the result into the body layout and shows it.
QWidget* ModelReviewQueuePage::buildBody() {
  const ModelReviewQueueState::Page& page = state_->page();
  // Finished without an answer means the load failed. This test has to come first, because the
  // code after the chips reads the answer of a finished page without checking it.
  if (page.done && !page.answer) {
    auto* failure = new QWidget;
    failure->setObjectName("modelReviewError");
    auto* column = new QVBoxLayout(failure);
    column->addStretch();
    column->addWidget(centredText(common::viewMessage(this, "mreview_load_failed"), "modelReviewErrorText"));
    auto* retry = new QPushButton(common::viewMessage(this, "action_retry"));
    retry->setObjectName("modelReviewRetry");
    retry->setFlat(true);
    connect(retry, &QPushButton::clicked, this, [this] { platform::runDetached(state_->refreshReviewQueue()); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return failure;
  }
  // Parented from the start: the cards read their texts as they are made.
  auto* view = new QWidget(bodyLayout_->parentWidget());
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  auto* chips = new QHBoxLayout;
  chips->setContentsMargins(16, 8, 16, 8);
  // Each pair holds the status value given to the state and the key of the chip's text. The value
  // also ends the object name, as in "modelReviewStatus-approved".
  static constexpr std::pair<const char*, const char*> kStatusChips[] = {
      {"pending", "madmin_pending"}, {"approved", "msub_filter_approved"}, {"rejected", "msub_filter_rejected"}};
  for (const auto& [value, key] : kStatusChips) {
    const std::string status = value;
    auto* chip = new ChoicePill(common::viewMessage(this, key), state_->status() == status,
                                [this, status] { state_->setReviewStatus(status); });
    chip->setObjectName(QString::fromStdString("modelReviewStatus-" + status));
    chips->addWidget(chip);
  }
  chips->addStretch();
  column->addLayout(chips);
  // The chips are already in place here, so another status can be chosen while this one is still
  // loading.
  if (!page.done) {
    column->addStretch();
    column->addWidget(busyIndicator(), 0, Qt::AlignHCenter);
    column->addStretch();
    return view;
  }
  // A copy, because the "Load More" button keeps it: a click continues from the answer this list
  // was drawn from, even if the state's page has changed since.
  const nlohmann::json answer = *page.answer;
  const std::vector<ModelReviewQueueRow> rows = readReviewQueueRows(answer);
  auto* scroll = new QScrollArea(view);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  auto* items = new QVBoxLayout(list);
  items->setContentsMargins(0, 0, 0, 0);
  auto* note = new QLabel(common::viewMessage(this, "madmin_note"));
  note->setWordWrap(true);
  note->setContentsMargins(16, 4, 16, 8);
  note->setStyleSheet(QStringLiteral("color: %1;").arg(common::toQColor(common::currentPalette().dimText).name()));
  items->addWidget(note);
  if (rows.empty()) items->addWidget(centredText(common::viewMessage(this, "madmin_empty"), "modelReviewEmpty"));
  // While any one submission is under review, each card is told so, not only the card concerned.
  const bool busy = state_->reviewingMarkerId().has_value();
  for (const ModelReviewQueueRow& row : rows) {
    // The callbacks hold their own copy of the row, since the vector ends with this function and
    // the card lives on.
    items->addWidget(new ReviewQueueCard(
        row, busy, [this, row] { state_->showQueuedModelOnMap(row); },
        [this, row] { platform::runDetached(state_->reviewQueuedSubmission(row)); }, list));
  }
  if (state_->loadingMore()) items->addWidget(busyIndicator(), 0, Qt::AlignHCenter);
  // The button gives way to the busy bar above while more rows load, so the same next page is not
  // asked for twice from here.
  if (answerHasMore(answer) && !state_->loadingMore()) {
    auto* more = new QPushButton(common::viewMessage(this, "feedback_load_more"));
    more->setObjectName("modelReviewLoadMore");
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this,
            [this, answer] { platform::runDetached(state_->loadMoreReviewQueue(answer)); });
    items->addWidget(more, 0, Qt::AlignHCenter);
  }
  // The stretch takes the spare height, so a short list stays at the top instead of spreading out.
  items->addStretch();
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  return view;
}

}  // namespace orvane::community
