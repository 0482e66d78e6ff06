/*
 * Connects the page's focus state with its two controls, the slider at the left edge and the
 * depth-of-field panel. A slider move goes to setFocusDistance, which changes the focus mode and
 * target; the overlay callback then brings the slider back in line with the page through
 * followSlider.
 */
#include "viewfinder/page/ui/depth_of_field_controls.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "viewfinder/page/core/focus_slider_rules.h"
#include "viewfinder/page/ui/depth_of_field_panel.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/viewfinder_focus_slider.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

namespace {

constexpr int kSliderInset = 8;

// Any distance that isn't finite is shown as the infinity sign.
QString distanceText(double metres) {
  return std::isfinite(metres) ? QString::fromStdString(common::formatDistanceMeters(metres))
                               : QStringLiteral("\u221E");
}

ViewfinderFocusSlider::Inputs sliderInputs(const ViewfinderPage& page, QWidget* context) {
  const ViewfinderPageState& state = page.state();
  // A focus target's distance wins over the page's own focus distance, which only counts without a
  // target.
  const double distance = state.focusTarget ? state.focusTarget->distance : state.focusDistance;
  return {
      .distanceM = distance,
      .distanceText = distanceText(distance),
      .label = QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(context)).textFocusDistance())};
}

// Position and inputs are refreshed only while the slider shows, so a hidden one may hold old
// values until it next appears.
void followSlider(ViewfinderPage& page, ViewfinderFocusSlider& slider) {
  const std::vector<SceneLayer>& layers = sceneViewPlan(page.layerFlags()).layers;
  const bool shown = std::find(layers.begin(), layers.end(), SceneLayer::customFocusSlider) != layers.end();
  slider.setVisible(shown);
  if (!shown) return;
  // Centres the slider vertically: a 300 px slider on an 800 px page starts at y = 250.
  slider.move(kSliderInset, (page.height() - slider.height()) / 2);
  slider.raise();
  slider.setInputs(sliderInputs(page, &slider));
}

}  // namespace

void setFocusDistance(ViewfinderPage& page, double metres) {
  const std::optional<FocusTarget>& target = page.state().focusTarget;
  if (!target) return;
  const std::string label = l10n::viviz::Messages(*common::appMessagesOf(&page)).tlPresetCustom();
  // Built before the update below, because target refers into the page state that the update
  // changes. The distance is clamped first, so 0.01 m becomes 0.05 m.
  const FocusTarget custom =
      copyFocusTarget(*target, {.distance = clampFocusDistance(metres), .label = label, .isInfinity = false});
  page.update([](ViewfinderPageState& state) { state.focusMode = DofFocusMode::custom; });
  applyFocusTarget(page, custom, true, true);
}

QWidget* buildFocusPanelContent(const ViewfinderPage& page, double focalLength35, QWidget* parent) {
  auto* content = new QWidget(parent);
  content->setObjectName("viewfinderFocusPanel");
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildDofReadout(page, focalLength35, content));
  // The card reads its texts as it is made: only on a page with its messages.
  if (common::LocalizationScope::nearest(&page) == nullptr) return content;
  const ViewfinderPageState& state = page.state();
  // The frame's width is what lets the view's projection and field of view be expressed as a focal
  // length in millimetres.
  const double side = frameWidthMm(page.frameInputs());
  auto* aperture =
      new DepthOfFieldPanel({.focusDistanceM = state.focusDistance,
                             .focalLengthMm = viewFocalLengthMm(state.pose.projection, state.pose.fieldOfView, side)},
                            content, &page);
  auto* inset = new QVBoxLayout;
  inset->setContentsMargins(18, 0, 18, 16);
  inset->addWidget(aperture);
  column->addLayout(inset);
  column->addStretch(1);
  return content;
}

void installViewfinderFocusSlider(ViewfinderPage& page) {
  QPointer<ViewfinderPage> target(&page);
  // Starts with empty inputs and hidden; followSlider fills it in once the layer plan shows it.
  // The page is its parent and deletes it.
  auto* slider = new ViewfinderFocusSlider(
      {},
      [target](double metres) {
        if (target) setFocusDistance(*target, metres);
      },
      &page);
  slider->hide();
  QPointer<ViewfinderFocusSlider> held(slider);
  page.addOverlay(slider, [target, held] {
    if (target && held) followSlider(*target, *held);
  });
}

// Looks at the page's direct children and gives null when no slider is installed.
ViewfinderFocusSlider* viewfinderFocusSliderOf(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* slider = dynamic_cast<ViewfinderFocusSlider*>(child)) return slider;
  }
  return nullptr;
}

}  // namespace orvane::viewfinder
