/*
 * Lays out one scene from top to bottom, entirely in the constructor. The Sun's position reaches
 * only the bird's-eye diagram, while the framing diagram works from the scene and the light phase.
 * Only the two diagrams are kept as members, and nothing here updates them, so a changed Sun or
 * phase needs a new page.
 */
#include "planning/portrait/ui/portrait_scene_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planning/portrait/ui/portrait_birds_eye_diagram.h"
#include "planning/portrait/ui/portrait_framing_diagram.h"
#include "planning/portrait/ui/portrait_label.h"
#include "planning/portrait/ui/portrait_move.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
PortraitScenePage::PortraitScenePage(const PortraitScene& scene, double sunAzimuth, double sunAltitude,
                                     LightCondition phase, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("portraitScene"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 0, 2, 0);
  column->setSpacing(0);

  // Made without a parent; addLayout below hands it to the column, which then owns it.
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  QLabel* title = portraitLabel(portraitText(scene.title), colors.text, theme.textSize(1.15), 700, this);
  title->setObjectName(QStringLiteral("sceneTitle"));
  header->addWidget(title);
  header->addSpacing(8);
  QLabel* tags = portraitLabel(portraitText(scene.tags), colors.accent, theme.textSize(0.72), 600, this);
  tags->setObjectName(QStringLiteral("sceneTags"));
  QColor tagFill = colors.accent;
  tagFill.setAlphaF(0.15f);
  // HexArgb keeps the alpha in the style sheet. The default "#rrggbb" form would drop it and paint
  // an opaque accent fill behind text of the same accent colour.
  tags->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 5px; padding: 2px 7px;").arg(tagFill.name(QColor::HexArgb)));
  header->addWidget(tags, 0, Qt::AlignVCenter);
  header->addStretch(1);
  column->addLayout(header);

  column->addSpacing(8);
  auto* diagrams = new QHBoxLayout;
  diagrams->setSpacing(6);
  // The scene's bearings are offsets from the Sun's azimuth and are made absolute here: with the
  // Sun at 180, an offset of 90 gives 270. The sum is not wrapped, so the Sun at 300 with the same
  // offset passes on 390.
  birdsEye_ = new PortraitBirdsEyeDiagram({.sunAzimuth = sunAzimuth,
                                           .sunAltitude = sunAltitude,
                                           .startBearing = sunAzimuth + scene.startBearing,
                                           .endBearing = sunAzimuth + scene.endBearing,
                                           .move = cameraMoveOf(scene.move)},
                                          this);
  framing_ = new PortraitFramingDiagram(scene, phase, this);
  // Equal stretch factors make the two diagrams share the width evenly.
  diagrams->addWidget(birdsEye_, 1);
  diagrams->addWidget(framing_, 1);
  column->addLayout(diagrams);

  column->addSpacing(8);
  // QLabel has no line height setting of its own, so the spacing comes from a styled div. The
  // description is therefore read as markup, and a "<" or "&" in it has its HTML meaning.
  QLabel* description = portraitLabel(QStringLiteral("<div style=\"line-height:155%\">%1</div>").arg(portraitText(scene.description)),
                                  colors.dimText, theme.textSize(0.85), 400, this);
  description->setObjectName(QStringLiteral("sceneDescription"));
  description->setTextFormat(Qt::RichText);
  description->setWordWrap(true);
  column->addWidget(description);

  column->addSpacing(6);
  auto* tipRow = new QHBoxLayout;
  tipRow->setSpacing(0);
  auto* tipIcon = new QLabel(this);
  tipIcon->setPixmap(platform::ui::materialIconPixmap("tips_and_updates", colors.accent, 13, devicePixelRatioF()));
  // Keeps the icon beside the first line when the tip wraps onto several.
  tipRow->addWidget(tipIcon, 0, Qt::AlignTop);
  tipRow->addSpacing(4);
  QLabel* tip = portraitLabel(portraitText(scene.tip), colors.accent, theme.textSize(0.85), 600, this);
  tip->setObjectName(QStringLiteral("sceneTip"));
  tip->setWordWrap(true);
  tipRow->addWidget(tip, 1);
  column->addLayout(tipRow);
  // Takes up the spare height, so the rows stay together at the top of a tall page.
  column->addStretch(1);
}

}  // namespace orvane::planning
