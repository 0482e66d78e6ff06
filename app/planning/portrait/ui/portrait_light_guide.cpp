/*
 * Assembles the portrait guide as one card: the light phase, a pager of scenes and the page dots.
 * The first show subscribes to the Sun's changes and builds the card; each later change schedules
 * a rebuild that reads the Sun again and replaces the whole card. The page index lives outside the
 * card, so the reader's place survives the replacement.
 */
#include "planning/portrait/ui/portrait_light_guide.h"

#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "common/widgets/cards/section_card.h"
#include "planning/portrait/core/portrait_scene.h"
#include "planning/portrait/sun_position_slot.h"
#include "planning/portrait/ui/page_dots.h"
#include "planning/portrait/ui/portrait_light_phase_card.h"
#include "planning/portrait/ui/portrait_scene_page.h"
#include "planning/portrait/ui/portrait_scene_pager.h"

namespace orvane::planning {
namespace {

constexpr int kPagerHeight = 300;
// The guide speaks Chinese in every language.
constexpr const char* kTitle = "人像光位向导";
constexpr const char* kInfo =
    "根据当前太阳位置，为你推荐最佳人像构图与运镜方式。\n\n左右滑动切换三种场景：逆光轮廓、侧光塑形、顺光均匀。\n\n"
    "鸟瞰图中动画相机图标展示摄影师应移动到的位置。";

QWidget* spacer(int height, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedHeight(height);
  return box;
}

}  // namespace

QWidget* buildPortraitLightGuidePage() { return new PortraitLightGuide; }

PortraitLightGuide::PortraitLightGuide(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("portraitLightGuide"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->addStretch(1);
}

void PortraitLightGuide::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; only the first show subscribes and builds.
  if (started_) return;
  started_ = true;
  // The handle is kept in a member because the callback runs only while it lives.
  if (sunPositionSlot().listen) sunListening_ = sunPositionSlot().listen([this] { scheduleBuild(); });
  build();
}

void PortraitLightGuide::scheduleBuild() {
  // Coalesces the Sun's changes of one event into one build.
  if (buildPending_) return;
  // If three changes arrive before the timer fires, the first sets the flag and the other two
  // return; the single build then reads the latest position.
  buildPending_ = true;
  // With this widget as context, Qt drops the call if the widget is destroyed first.
  QTimer::singleShot(0, this, [this] {
    buildPending_ = false;
    build();
  });
}

void PortraitLightGuide::build() {
  const SunPositionReader& reader = sunPositionSlot();
  const SunSkyPosition sun = reader.read ? reader.read() : SunSkyPosition{.azimuth = 180, .altitude = 45};
  const LightCondition phase = lightConditionForSunAltitude(sun.altitude);

  if (card_ != nullptr) {
    // Deletion waits for the event loop, so the old card is hidden now to keep it from showing
    // beside the new one.
    card_->hide();
    card_->deleteLater();
  }
  std::vector<QWidget*> children;
  children.push_back(new PortraitLightPhaseCard(phase, sun.altitude, sun.azimuth, this));
  children.push_back(spacer(10, this));
  pager_ = new PortraitScenePager(
      [this](int index) {
        pageIndex_ = index;
        dots_->setCurrent(index);
      },
      this);
  pager_->setFixedHeight(kPagerHeight);
  pager_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (const PortraitScene& scene : portraitScenes()) {
    // Each page receives the Sun's values at construction, so a new position means new pages.
    pager_->addWidget(new PortraitScenePage(scene, sun.azimuth, sun.altitude, phase, pager_));
  }
  pager_->setCurrentIndex(pageIndex_);
  children.push_back(pager_);
  children.push_back(spacer(8, this));
  dots_ = new PageDots(static_cast<int>(kPortraitSceneCount), pageIndex_, this);
  children.push_back(dots_);
  card_ = common::buildSectionCard(
      children, {.title = QString::fromUtf8(kTitle), .infoText = QString::fromUtf8(kInfo), .icon = "person_outline"},
      this);
  // Index 0 keeps the card above the stretch added in the constructor, which takes up the spare
  // height below.
  column_->insertWidget(0, card_);
}

}  // namespace orvane::planning
