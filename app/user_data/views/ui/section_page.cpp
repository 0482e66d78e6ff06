/*
 * Lays out a page with a title bar above either a plain body or a scrolling one with a strip of
 * section tabs. Steps that need the page to be placed or laid out, such as finding the navigator
 * or a section's position, wait in afterFrame(). A reorder in the strip changes sections_,
 * rebuilds the strip and the body and is then reported through onReorder. A close request runs
 * onClose and then pops the page's route if it is still the current one.
 */
#include "user_data/views/ui/section_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/shared_controls.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/views/ports.h"
#include "user_data/views/ui/section_tab_strip.h"

namespace orvane::user_data {

namespace {

// Runs `callback` after the current frame while `guard` still exists.
void afterFrame(QPointer<QWidget> guard, std::function<void()> callback) {
  platform::FrameScheduler::instance().addPostFrameCallback([guard, callback = std::move(callback)] {
    if (guard) callback();
  });
  // Asks for a frame, so that the callback does not have to wait until something else causes one.
  platform::FrameScheduler::instance().scheduleFrame();
}

}  // namespace

// sections_ is filled from params_, since the parameter has been moved from by then; params_ must
// therefore stay declared before sections_.
SectionPage::SectionPage(SectionPageParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), sections_(params_.sections) {
  setObjectName(QStringLiteral("sectionPage"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  buildBar(page);

  auto* contentBox = new QWidget(this);
  content_ = new QVBoxLayout(contentBox);
  const bool untitled = !params_.showTitle && params_.titleView == nullptr;
  content_->setContentsMargins(12, untitled ? 0 : 8, 12, params_.plainBody ? 12 : 24);
  content_->setSpacing(8);
  page->addWidget(contentBox, 1);
  if (params_.header) content_->addWidget(params_.header);
  if (params_.plainBody) {
    if (params_.body) content_->addWidget(params_.body, 1);
  } else {
    rebuildSectionLayout();
  }

  if (params_.closeRequest) {
    closeListener_ = params_.closeRequest->addListener([this] { closeRequested(); });
  }
  if (params_.initialSection) {
    const std::size_t initial = *params_.initialSection;
    afterFrame(this, [this, initial] { scrollToSection(initial); });
  }
}

SectionPage::~SectionPage() {
  closeListener_ = {};
  scrollListener_ = {};
}

void SectionPage::buildBar(QVBoxLayout* page) {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("sectionPageBar"));
  bar->setFixedHeight(kBarHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 8, 0);
  row->setSpacing(4);
  // The back button shows once the page is on a navigator that can pop.
  auto* backSlot = new QWidget(bar);
  auto* backLayout = new QHBoxLayout(backSlot);
  backLayout->setContentsMargins(0, 0, 0, 0);
  row->addWidget(backSlot);
  // backSlot and backLayout belong to the page, so its guard covers them too. A null button leaves
  // the slot empty.
  afterFrame(this, [this, backSlot, backLayout] {
    if (QWidget* back = common::buildBackButton(platform::ui::Navigator::of(this), backSlot)) backLayout->addWidget(back);
  });
  // Without an explicit choice the title is centred only when there are no actions.
  titleCentred_ = params_.centreTitle.value_or(params_.actions.empty());
  QWidget* title = params_.titleView;
  if (!title && params_.showTitle) {
    auto* label = new QLabel(params_.title, bar);
    label->setObjectName(QStringLiteral("sectionPageTitle"));
    label->setFont(platform::ui::Theme::of(this).font(1.15, 700));
    title = label;
  }
  if (title) {
    title->setParent(bar);
    // A supplied title view that is a label also has its alignment replaced here.
    if (auto* label = qobject_cast<QLabel*>(title)) {
      label->setAlignment((titleCentred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    row->addWidget(title, 1);
  } else {
    row->addStretch(1);
  }
  for (QWidget* action : params_.actions) {
    action->setParent(bar);
    row->addWidget(action);
  }
  page->addWidget(bar);
}

void SectionPage::rebuildSectionLayout() {
  if (strip_) {
    strip_->deleteLater();
    strip_ = nullptr;
  }
  if (sections_.size() >= 2) {
    std::vector<QString> titles;
    for (const PageSection& section : sections_) titles.push_back(section.title);
    std::function<void(int, int)> reorder;
    if (params_.onReorder) reorder = [this](int from, int to) { moveSection(from, to); };
    strip_ = new SectionTabStrip(
        std::move(titles), [this](int index) { scrollToSection(static_cast<std::size_t>(index)); }, std::move(reorder),
        this);
    // The header, when present, is item 0, so the strip goes in at 1, and otherwise at 0.
    content_->insertWidget(params_.header ? 1 : 0, strip_);
  }
  if (!scroll_) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sectionPageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_->addWidget(scroll_, 1);
  }
  QWidget* body = params_.bodyBuilder ? params_.bodyBuilder(sections_) : params_.body;
  if (body && body != body_) {
    // setWidget() would delete the former body at once, so it is taken out first and deleted
    // later. Section views still inside it go with it, so a builder that reuses them must have
    // moved them to the new body.
    QWidget* old = scroll_->takeWidget();
    scroll_->setWidget(body);
    if (old && old != body) old->deleteLater();
    body_ = body;
  }
}

void SectionPage::scrollToSection(std::size_t index) {
  if (index >= sections_.size()) return;
  QPointer<QWidget> view = sections_[index].view;
  afterFrame(this, [this, view] {
    // The view may have been deleted or moved since the request, and mapTo() needs the scrolled
    // widget to be its ancestor.
    if (!view || !scroll_ || !scroll_->widget() || !scroll_->widget()->isAncestorOf(view)) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int from = bar->value();
    // Clamped to what the bar can reach: a section at y 900 with a maximum of 700 scrolls to 700.
    const int to = std::clamp(view->mapTo(scroll_->widget(), QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
    // Released before the animation it listens to is replaced. This also ends a scroll still under
    // way, and the new one starts from where the bar stands.
    scrollListener_ = {};
    scrolling_ = std::make_unique<platform::ui::Animation>(
        platform::ui::Motion{.duration = kScrollDuration, .curve = platform::ui::curves::easeOutCubic});
    scrollListener_ = scrolling_->addListener([this, bar, from, to] {
      // From 100 to 500, an animation value of 0.5 sets the bar to 300.
      bar->setValue(from + static_cast<int>(std::lround((to - from) * scrolling_->value())));
    });
    scrolling_->forward();
  });
}

void SectionPage::moveSection(int from, int to) {
  const int count = static_cast<int>(sections_.size());
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  PageSection moved = sections_[static_cast<std::size_t>(from)];
  sections_.erase(sections_.begin() + from);
  // `to` is the position after the removal: moving 0 to 2 in A B C D leaves B C D and then gives B
  // C A D.
  sections_.insert(sections_.begin() + to, std::move(moved));
  rebuildSectionLayout();
  if (params_.onReorder) params_.onReorder(sections_);
}

void SectionPage::closeRequested() {
  if (closing_ || !params_.closeRequest || !params_.onClose || !params_.closeRequest->value()) return;
  // Never reset, so further notifications cannot run onClose a second time.
  closing_ = true;
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  QPointer<platform::ui::Navigator> guardNavigator(navigator);
  platform::ui::Route* route = platform::ui::Route::of(this);
  afterFrame(this, [this, guardNavigator, route] {
    params_.onClose();
    if (const auto& setStep = sectionPageTimeSliderPort.get().setTimeScaleStep) setStep(0);
    // onClose may itself have popped the page or opened another one, so the pop happens only while
    // this route is still on top. The route pointer is only compared, not dereferenced.
    if (guardNavigator && route && guardNavigator->currentRoute() == route && guardNavigator->canPop()) {
      guardNavigator->pop();
    }
  });
}

}  // namespace orvane::user_data
