/*
 * Shows a card's cloud profile on a black page of its own, with a lasting title bar above hosts
 * for the controls, the chart and the slider. Listeners on the state, and on the planning context
 * if there is one, lead to onChanged, which either refreshes the views in place or rebuilds the
 * contents of the hosts. The page only borrows the state. When the owner widget is destroyed, it
 * drops its listeners and views and then asks for its route to be removed, and from then on state_
 * must not be used.
 */
#include "weather/cloud_profile/ui/cloud_profile_fullscreen_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "weather/cloud_profile/ui/cloud_profile_card.h"
#include "weather/cloud_profile/ui/cloud_profile_chart.h"
#include "weather/cloud_profile/ui/cloud_profile_controls.h"

namespace orvane::weather {

CloudProfileFullscreenPage::CloudProfileFullscreenPage(CloudProfileState& state, QWidget* owner)
    : QWidget(owner), state_(state), owner_(owner) {
  setObjectName("cloudProfileFullscreenPage");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);

  auto* titleBar = new QWidget(this);
  titleBar->setObjectName("cloudProfileTitleBar");
  auto* bar = new QHBoxLayout(titleBar);
  bar->setContentsMargins(8, 6, 12, 6);
  bar->setSpacing(8);
  back_ = new ChartIconButton("arrow_back", titleBar);
  back_->setObjectName("cloudProfileBack");
  // The navigator is looked up at the click, since at construction the page is still a child of
  // the owner and not yet in its route.
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this); navigator && navigator->canPop())
      navigator->pop();
  });
  auto* title = new QLabel(common::viewMessage(owner, "title_cloud_profile"), titleBar);
  title->setObjectName("cloudProfileFullscreenTitle");
  QFont font = title->font();
  font.setPixelSize(static_cast<int>(platform::ui::Theme::of(owner).textSize(1.15)));
  font.setWeight(QFont::Bold);
  title->setFont(font);
  title->setStyleSheet("color: white;");
  bar->addWidget(back_);
  bar->addWidget(title, 1);
  body_->addWidget(titleBar);

  revisionListener_ = state_.revision.addListener([this] { onChanged(); });
  stateListener_ = state_.addListener([this] { onChanged(); });
  // Without a planning context these two listeners stay unattached, yet onOwnerGone calls remove()
  // on them as well, so that call must accept such a listener.
  if (state_.hasPlanningContext()) {
    clockListener_ = common::PlanningContext::instance().clock().addListener([this] { onChanged(); });
    placeListener_ = common::PlanningContext::instance().place().addListener([this] { onChanged(); });
  }
  // The route takes the page over: it can outlive the card whose state it shows.
  connect(owner, &QObject::destroyed, this, [this] { onOwnerGone(); });
  rebuild();
}

CloudProfileFullscreenPage::~CloudProfileFullscreenPage() = default;

void CloudProfileFullscreenPage::onOwnerGone() {
  revisionListener_.remove();
  stateListener_.remove();
  clockListener_.remove();
  placeListener_.remove();
  // Its views read the state that went with the card: none may paint or take a touch again.
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  // The hosts, chart and slider section all live under content_, which is deleted later from the
  // event loop, so every pointer to them is cleared now.
  content_ = controlsHost_ = chartHost_ = sliderHost_ = nullptr;
  chart_ = nullptr;
  timeSection_ = nullptr;
  // The removal waits for the event loop because this runs during the owner's destruction. Having
  // the page as context cancels the call if the page goes first. The page's own route is removed
  // rather than the top one popped, as another may lie above it.
  QTimer::singleShot(0, this, [this] {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    if (platform::ui::Route* route = platform::ui::Route::of(this); navigator && route) navigator->removeRoute(*route);
  });
}

namespace {

// Replaces the only widget of `host`'s layout.
void replaceChild(QWidget* host, QWidget* child) {
  QLayout* layout = host->layout();
  // takeAt hands over the layout item, which is deleted here without touching its widget. The
  // widget itself is hidden at once but deleted later, since the rebuild may have been started
  // from one of its own event handlers.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  if (child) layout->addWidget(child);
}

QWidget* paddedHost(QWidget* parent, QMargins margins) {
  auto* host = new QWidget(parent);
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(margins);
  return host;
}

}  // namespace

void CloudProfileFullscreenPage::onChanged() {
  // A rebuild replaces the slider section, which would take the slider away from under a finger,
  // so the refresh in place is tried first.
  if (!refreshWhileDragging(state_, timeSection_, chart_)) rebuild();
}

void CloudProfileFullscreenPage::rebuild() {
  QWidget* context = owner_ ? owner_.data() : this;
  // The hosts are made once; later rebuilds only exchange what is in them.
  if (!content_) {
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    controlsHost_ = paddedHost(content_, {12, 8, 12, 8});
    chartHost_ = paddedHost(content_, {0, 0, 0, 0});
    sliderHost_ = paddedHost(content_, {12, 8, 12, 12});
    column->addWidget(controlsHost_);
    column->addWidget(chartHost_, 1);
    column->addWidget(sliderHost_);
    body_->addWidget(content_, 1);
  }
  // The controls are built with the owner as parent, so that texts, formats and pickers go through
  // it, and are then moved into the page.
  QWidget* controls = buildProfileControls(context, state_);
  controls->setParent(controlsHost_);
  replaceChild(controlsHost_, controls);

  // The chart stays through new data, with what the user placed on it.
  std::shared_ptr<const CloudProfileChartData> data = sharedChartData(state_);
  if (data && chart_) {
    chart_->setData(std::move(data));
  } else if (data) {
    chart_ = new CloudProfileChart(profileChartConfig(state_, true), chartHost_);
    replaceChild(chartHost_, chart_);
  } else {
    // Losing the data drops the chart together with the base line, marker and zoom held in it; the
    // next data starts a new chart.
    chart_ = nullptr;
    if (state_.loading) {
      auto* box = new QWidget(chartHost_);
      auto* centre = new QVBoxLayout(box);
      centre->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, box), 0, Qt::AlignCenter);
      replaceChild(chartHost_, box);
    } else {
      auto* message = new QLabel(profileMessageText(context, state_), chartHost_);
      message->setObjectName("cloudProfileFullscreenMessage");
      message->setWordWrap(true);
      message->setAlignment(Qt::AlignCenter);
      message->setStyleSheet("color: #B3FFFFFF; padding-left: 24px; padding-right: 24px;");
      replaceChild(chartHost_, message);
    }
  }
  timeSection_ = isTimeSubject(state_.subject) ? new CloudProfileTimeSection(state_, sliderHost_) : nullptr;
  // The old section is still in the layout and is removed here, although timeSection_ already
  // points to the new one. For other subjects the null child just empties the host, which is then
  // hidden so that its margins take no room from the chart.
  replaceChild(sliderHost_, timeSection_);
  sliderHost_->setVisible(timeSection_ != nullptr);
}

}  // namespace orvane::weather
