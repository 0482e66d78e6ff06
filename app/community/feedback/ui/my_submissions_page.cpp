/*
 * Lists the models submitted by the account that was signed in when the page was made, as a
 * MySubmissionsStream delivers them. The stream starts in the constructor, the frame is built on
 * the first show, and rebuild then draws the body for the present account and stream. Filter, sort
 * order and expanded rows belong to the page, not to the stream or the cards, so they outlast both
 * a rebuild and a refresh. Changes of the stream and the account arrive queued, on a later turn of
 * the event loop.
 */
#include "community/feedback/ui/my_submissions_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "community/feedback/model_review_client.h"
#include "community/feedback/ui/choice_pill.h"
#include "community/feedback/ui/submission_review_card.h"
#include "community/feedback/ui/submission_sort_menu.h"
#include "platform/core/async.h"
#include "user_data/account/account_service.h"

namespace orvane::community {

namespace {

// Made without a parent; the layout that receives the label supplies it.
QLabel* centredText(const QString& text, const QString& objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The owner is read once and not changed later. After a switch to another account the page shows
// the unavailable text, and after a switch back the list again; a page made while signed out stays
// unavailable even after a sign-in.
MySubmissionsPage::MySubmissionsPage(std::optional<std::string> expandedMarkerId, QWidget* parent)
    : QWidget(parent), ownerId_(signedInUserId()) {
  setObjectName("mySubmissionsPage");
  // The row need not be loaded yet: ids are looked up here when the cards are made.
  if (expandedMarkerId) expanded_.insert(*expandedMarkerId);
  accountListener_ = user_data::accountService().listeners().addListener([this] {
    // The page is the context of the queued call, so a call still waiting when the page is deleted
    // is dropped.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  // The stream starts with the page; a signed-out or other account makes none.
  if (ownerId_) replaceStream();
}

void MySubmissionsPage::showEvent(QShowEvent* event) {
  // Built once the page stands in its route, where its texts are provided.
  if (!actions_) build();
  QWidget::showEvent(event);
}

void MySubmissionsPage::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Set once and then used as the sign that the page is built: until then rebuild returns early,
  // so a stream that reports before the first show does no harm.
  actions_ = new QWidget;
  auto* actionsLayout = new QHBoxLayout(actions_);
  actionsLayout->setContentsMargins(0, 0, 0, 0);
  auto* bodyHolder = new QWidget;
  // This layout stays for the life of the page; rebuild only exchanges the one body widget in it.
  bodyLayout_ = new QVBoxLayout(bodyHolder);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  auto* scaffold = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "mreview_my_submissions"), .body = bodyHolder, .actions = {actions_}});
  layout->addWidget(scaffold);
  // Made during the page's show, so shown here rather than on a later turn.
  scaffold->show();
  auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
  connect(refreshKey, &QShortcut::activated, this, [this] { platform::runDetached(refresh()); });
  rebuild();
}

MySubmissionsPage::~MySubmissionsPage() = default;

// The old stream is deleted later, as it may be in the middle of a signal. Should it still report
// a change, rebuild reads stream_ and so draws the new stream.
void MySubmissionsPage::replaceStream() {
  if (stream_) stream_->deleteLater();
  stream_ = new MySubmissionsStream(ownerId_, this);
  connect(stream_, &MySubmissionsStream::changed, this, &MySubmissionsPage::rebuild, Qt::QueuedConnection);
}

QCoro::Task<> MySubmissionsPage::refresh() {
  QPointer<MySubmissionsPage> self(this);
  replaceStream();
  // Drawn at once, so the page stops showing the old stream's list or error without waiting for
  // the new stream's first signal.
  rebuild();
  // The wait follows the stream of this call. If another refresh replaces stream_ meanwhile, this
  // one does not move over to the newer stream.
  QPointer<MySubmissionsStream> stream(stream_);
  // The conditions are tested before each wait, so a stream that already has its list or its end
  // is not waited for, and one that was deleted ends the loop.
  while (stream && !stream->submissions() && !stream->done()) {
    co_await qCoro(stream.data(), &MySubmissionsStream::changed);
  }
  (void)self;
}

// Works on the submissions already loaded; nothing is fetched again.
void MySubmissionsPage::setFilter(std::string filter) {
  filter_ = std::move(filter);
  rebuild();
}

void MySubmissionsPage::setSort(SubmissionSort sort) {
  sort_ = sort;
  rebuild();
}

void MySubmissionsPage::toggle(const std::string& markerId) {
  // erase returns how many ids it removed: 1 for an open row, which is thereby closed, and 0 for a
  // closed one, which is then inserted.
  if (!expanded_.erase(markerId)) expanded_.insert(markerId);
  rebuild();
}

// Puts a new sort menu and a new body in place of the old ones. The order of the cases matters:
// account, error, no list yet, list.
void MySubmissionsPage::rebuild() {
  if (!actions_) return;
  auto* actionsLayout = static_cast<QHBoxLayout*>(actions_->layout());
  while (QLayoutItem* item = actionsLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  actionsLayout->addWidget(new SubmissionSortMenu(sort_, [this](SubmissionSort sort) { setSort(sort); }, actions_));
  if (body_) {
    body_->hide();
    // Deleted later because a click on a chip, a card or the retry button in this body may be what
    // led here. Hidden now, it does not show beside its successor.
    body_->deleteLater();
  }
  // This has to come before any use of stream_, which is null for a page made while signed out.
  if (!ownerId_ || signedInUserId() != ownerId_) {
    body_ = centredText(common::viewMessage(this, "model_approval_unavailable"), "mySubmissionsUnavailable");
  } else if (!stream_->error().empty()) {
    // An error takes the place of the whole list, even when some submissions had already arrived.
    body_ = new QWidget;
    body_->setObjectName("mySubmissionsError");
    auto* column = new QVBoxLayout(body_);
    column->addStretch();
    column->addWidget(centredText(common::viewMessage(this, "mreview_load_failed"), "mySubmissionsErrorText"));
    auto* retry = new QPushButton(common::viewMessage(this, "action_retry"));
    retry->setObjectName("mySubmissionsRetry");
    retry->setFlat(true);
    connect(retry, &QPushButton::clicked, this, [this] { platform::runDetached(refresh()); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
  } else if (!stream_->submissions()) {
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    auto* spinner = new QProgressBar;
    spinner->setObjectName("progressIndicator");
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    column->addStretch();
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch();
  } else {
    // A list that exists but is empty also comes here and gets its own text in buildList.
    body_ = buildList(*stream_->submissions());
  }
  bodyLayout_->addWidget(body_);
  body_->show();
}

QWidget* MySubmissionsPage::buildList(const std::vector<ModelSubmission>& submissions) {
  const auto& palette = common::currentPalette();
  // Parented from the start: the cards read their texts as they are made.
  auto* view = new QWidget(bodyLayout_->parentWidget());
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  // The first submissions are shown while the rest still load; this thin bar stands above them
  // until the stream is done.
  if (!stream_->done()) {
    auto* bar = new QProgressBar;
    bar->setObjectName("mySubmissionsLoadingMore");
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(3);
    column->addWidget(bar);
  }
  auto* chips = new QHBoxLayout;
  chips->setContentsMargins(16, 8, 16, 8);
  // The key is both the filter value and the end of the object name; the label is a text key, not
  // the text itself.
  struct Chip {
    const char* key;
    const char* label;
    std::optional<std::pair<QString, QColor>> icon;
  };
  const Chip chipList[] = {
      {"all", "exp_ev_filter_all", std::nullopt},
      {"approved", "msub_filter_approved",
       std::pair<QString, QColor>{QStringLiteral("check_circle"), common::toQColor(palette.statusGood)}},
      {"rejected", "msub_filter_rejected",
       std::pair<QString, QColor>{QStringLiteral("cancel"), common::toQColor(palette.statusBad)}},
  };
  for (const Chip& chip : chipList) {
    const std::string key = chip.key;
    // The counts are taken from the full list, not the filtered one, so choosing a chip does not
    // change the numbers. They cover what has arrived so far and are worked out again at each
    // rebuild.
    const QString label = common::viewMessage(
        this, "msub_filter_count",
        {{"label", common::viewMessage(this, chip.label).toStdString()},
         {"count", static_cast<std::int64_t>(countSubmissions(submissions, key))}});
    auto* pill = new ChoicePill(label, filter_ == key, [this, key] { setFilter(key); }, chip.icon);
    pill->setObjectName(QString::fromStdString("mySubmissionsFilter-" + key));
    chips->addWidget(pill);
  }
  chips->addStretch();
  column->addLayout(chips);
  const std::vector<ModelSubmission> visible = visibleSubmissions(submissions, sort_, filter_);
  // Two reasons for an empty view get two texts: no submissions at all, or, say, three loaded and
  // none that passes the filter. The chips stay above, so the filter can be changed back.
  if (visible.empty()) {
    column->addStretch();
    column->addWidget(submissions.empty()
                          ? centredText(common::viewMessage(this, "mreview_empty"), "mySubmissionsEmpty")
                          : centredText(common::viewMessage(this, "msub_no_matches"), "mySubmissionsNoMatches"));
    column->addStretch();
    return view;
  }
  auto* scroll = new QScrollArea(view);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  auto* items = new QVBoxLayout(list);
  items->setContentsMargins(0, 0, 0, 0);
  for (const ModelSubmission& submission : visible) {
    const std::string markerId = submission.markerId;
    // Rows are remembered by marker id, not by position, so an open row stays open when the order
    // or the filter changes. Submissions that share a marker open and close together.
    items->addWidget(new SubmissionReviewCard(submission, expanded_.contains(markerId),
                                              [this, markerId] { toggle(markerId); }, list));
  }
  // Spare height goes below the last card, so that a few cards keep their size and stay at the
  // top.
  items->addStretch();
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  return view;
}

}  // namespace orvane::community
