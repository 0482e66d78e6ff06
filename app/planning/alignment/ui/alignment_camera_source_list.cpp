/*
 * Builds a column of rows, one for each place the camera point can come from, and reports the
 * source of a clicked row to a single callback. The sources are settled first, from whether a
 * camera pin is placed, and the rows are then made in that order. The two lists run in parallel,
 * which is how a row is found again by its source.
 */
#include "planning/alignment/ui/alignment_camera_source_list.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "map/state/home_map_camera_state.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Title and subtitle are message keys, turned into text by the constructor; the icon is a Material
// icon name.
struct SourceTexts {
  const char* icon;
  const char* title;
  const char* subtitle;
};

SourceTexts textsOf(common::AlignCameraSource source) {
  switch (source) {
    case common::AlignCameraSource::cameraPin:
      return {"photo_camera", "align_source_current_pin", "align_source_current_pin_sub"};
    case common::AlignCameraSource::landmarkSpot:
      return {"star_outline", "align_source_known_spots", "align_source_known_spots_sub"};
    case common::AlignCameraSource::marker: return {"place", "align_source_markers", "align_source_markers_sub"};
    case common::AlignCameraSource::lookout:
      return {"visibility", "align_source_lookouts", "align_source_lookouts_sub"};
  }
  return {"place", "", ""};
}

}  // namespace

// The order here is the order of the rows on screen. Without a camera pin its row is left out, not
// shown disabled.
std::vector<common::AlignCameraSource> AlignmentCameraSourceList::sourcesShown(bool cameraPinPlaced) {
  std::vector<common::AlignCameraSource> sources;
  if (cameraPinPlaced) sources.push_back(common::AlignCameraSource::cameraPin);
  sources.insert(sources.end(), {common::AlignCameraSource::landmarkSpot, common::AlignCameraSource::marker, common::AlignCameraSource::lookout});
  return sources;
}

// The pin is looked at once, during construction, so placing one later does not add its row to
// this list.
AlignmentCameraSourceList::AlignmentCameraSourceList(std::function<void(common::AlignCameraSource)> onPick, QWidget* parent)
    : QWidget(parent), sources_(sourcesShown(map::homeMapCameraState().cameraPinPoint.value().has_value())) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The paint handlers below copy the colours they need, as they run after this reference has gone
  // out of scope.
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The click handlers share one callback instead of each holding a copy, and it lives as long as
  // one of them does.
  auto shared = std::make_shared<std::function<void(common::AlignCameraSource)>>(std::move(onPick));
  for (common::AlignCameraSource source : sources_) {
    const SourceTexts texts = textsOf(source);
    AlignmentPickRow::Content content;
    content.icon = QString::fromLatin1(texts.icon);
    content.iconColour = colors.accent;
    content.title = common::viewMessage(this, texts.title);
    content.subtitle = common::viewMessage(this, texts.subtitle);
    if (source == common::AlignCameraSource::cameraPin) {
      // The camera-pin glyph: a camera over a small downward arrow.
      content.trailing = [accent = colors.accent](QPainter& painter, const QRectF& box) {
        // For a box with its right edge at 300 and its centre at y 40, the camera covers x 280 to
        // 300 and y 26 to 46, and the arrow x 284 to 296 and y 42 to 54. Together they are 28
        // high, centred on 40.
        const double x = box.right() - 20;
        const double y = box.center().y() - 14;
        platform::ui::paintMaterialIcon(painter, QRectF(x, y, 20, 20), "photo_camera", accent, 20);
        platform::ui::paintMaterialIcon(painter, QRectF(x + 4, y + 16, 12, 12), "arrow_drop_down", accent, 12);
        return 20.0;
      };
    } else {
      content.trailing = [dim = colors.dimText](QPainter& painter, const QRectF& box) {
        platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 20, box.center().y() - 10, 20, 20),
                                        "chevron_right", dim, 20);
        return 20.0;
      };
    }
    auto* row = new AlignmentPickRow(std::move(content), this);
    QObject::connect(row, &QAbstractButton::clicked, this, [shared, source] {
      // An empty callback is allowed; the click then does nothing.
      if (*shared) (*shared)(source);
    });
    column->addWidget(row);
    // Each source adds exactly one row, in order; skipping one would make rowOf return the wrong
    // row.
    rows_.push_back(row);
  }
}

// Gives null for a source without a row, such as the camera pin when none was placed at
// construction, so callers must check.
AlignmentPickRow* AlignmentCameraSourceList::rowOf(common::AlignCameraSource source) const {
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] == source) return rows_[i];
  }
  return nullptr;
}

}  // namespace orvane::planning
