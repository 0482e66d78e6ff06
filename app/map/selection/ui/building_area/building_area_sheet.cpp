/*
 * Shows one building of a building area as a column of header, height readout and attribution, and
 * rebuilds that column as a whole. The constructor, the store listener and the ParentChange
 * handler all lead to rebuild(), the one place that looks the building up and creates these
 * widgets. A null content_ is the empty state, which sizeHint() and showsBuilding() read. The
 * registry's factory creates the sheet without a parent, so its first content appears once the
 * host takes it in.
 */
#include "map/selection/ui/building_area/building_area_sheet.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "base/text_trim.h"
#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "map/selection/building_area/building_area_lookup.h"
#include "map/selection/ui/selection_text_styles.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// With no default case, a compiler can warn about a tone the switch does not handle. The return
// after it covers values outside the enumerators.
QColor toneColour(const QWidget* view, BuildingAreaStatusTone tone) {
  const auto& colors = Theme::of(view).colors();
  switch (tone) {
    case BuildingAreaStatusTone::good: return colors.statusGood;
    case BuildingAreaStatusTone::caution: return colors.statusCaution;
    case BuildingAreaStatusTone::dim: return colors.dimText;
  }
  return colors.dimText;
}

// The colour goes in through the palette's WindowText role, which a QLabel paints plain text with,
// so no style sheet is needed.
QLabel* label(const QString& text, QWidget* parent, const QFont& font, const QColor& colour, const char* name) {
  auto* shown = new QLabel(text, parent);
  shown->setObjectName(name);
  shown->setFont(font);
  shown->setWordWrap(true);
  QPalette palette = shown->palette();
  palette.setColor(QPalette::WindowText, colour);
  shown->setPalette(palette);
  return shown;
}

}  // namespace

BuildingAreaSheet::BuildingAreaSheet(BuildingAreaSelection selection, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)) {
  setObjectName("buildingAreaSheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The callback captures a bare `this`, so the registration must not outlive the sheet. Keeping
  // the handle as a member ties the two together.
  listener_ = listenToBuildingAreas([this] { rebuild(); });
  // The host builds the sheet before it takes it in; its texts need the parent's messages.
  if (parentWidget() != nullptr) rebuild();
}

// Losing the parent does not rebuild, since there is nothing to take messages from. The base class
// still gets the event in either case.
bool BuildingAreaSheet::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange && parentWidget() != nullptr) rebuild();
  return QWidget::event(event);
}

QSize BuildingAreaSheet::sizeHint() const { return content_ ? QWidget::sizeHint() : QSize(0, 0); }

void BuildingAreaSheet::rebuild() {
  if (parentWidget() == nullptr) return;
  // The old content lives on until the event loop deletes it, but the pointers into it are cleared
  // at once, so the accessors do not hand out widgets that are about to go.
  if (content_ != nullptr) content_->deleteLater();
  content_ = nullptr;
  title_ = subtitle_ = nullptr;
  bar_ = nullptr;
  // Only the ids are kept in selection_. Looking the records up anew each time is what lets a
  // changed or removed building show.
  const std::optional<FoundBuildingArea> found = findBuildingArea(selection_.areaId);
  std::optional<common::BuildingOutline> building;
  if (found) {
    // An empty building id counts as no building and ends in the empty sheet, without a search.
    building = selection_.buildingId.empty() ? std::nullopt : findBuilding(found->area, selection_.buildingId);
  }
  if (!found || !building) {
    // The size hint has just dropped to 0 x 0, and the surrounding layout must be told to ask for
    // it again.
    updateGeometry();
    return;
  }
  const Theme& theme = Theme::of(this);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  // A missing name and one that trims to nothing both end as an empty string, which the title
  // below replaces with the default text.
  const std::string name = building->name ? std::string(base::trimmedText(*building->name)) : std::string();
  const BuildingAreaStatusLine status = buildingAreaStatus(*found);
  const QString statusText = common::viewMessage(this, status.key);
  // The drafts area shows its status alone. Another area called "Harbour" with the status text
  // "Ready" would read "Harbour · Ready".
  const QString subtitle = found->area.id == kDraftsAreaId
                               ? statusText
                               : QString::fromStdString(found->area.name) + QStringLiteral(" · ") + statusText;
  auto* header = new QWidget(content_);
  header->setObjectName("buildingAreaHeader");
  auto* lines = new QVBoxLayout(header);
  lines->setContentsMargins(12, 8, 12, 4);
  lines->setSpacing(2);
  title_ = label(name.empty() ? common::viewMessage(this, "be_building_default") : QString::fromStdString(name),
                 header, theme.font(1.1, 700), theme.colors().text, "buildingName");
  subtitle_ = label(subtitle, header, theme.font(0.85), toneColour(this, status.tone), "buildingStatus");
  lines->addWidget(title_);
  lines->addWidget(subtitle_);
  column->addWidget(header);

  // An estimate to check is drawn in the attention colour of the statuses that need one.
  heightColour_ = buildingHeightNeedsCheck(building->heightSource) ? theme.colors().statusCaution
                                                                   : selectionValueColor(this);
  SheetAction readout;
  readout.icon = "height";
  readout.label = common::viewMessage(this, buildingHeightSourceLabelKey(building->heightSource));
  const QString height = QString::fromStdString(common::formatHeightWhole(building->height));
  // The painter function runs later, at paint time, so it holds copies of the text, colour and
  // font. It ignores the colour the bar passes in, which keeps the caution colour visible.
  readout.iconBuilder = [height, colour = heightColour_, font = selectionValueFont(this, true)](
                            QPainter& painter, const QRectF& box, const QColor&) {
    painter.setPen(colour);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, height);
  };
  bar_ = new SheetActionBar({readout}, std::nullopt, content_);
  bar_->setObjectName("buildingHeightReadout");
  column->addWidget(bar_);

  QFont small = theme.font(0.85);
  auto* attribution = label(common::viewMessage(this, "ba_osm_attribution"), content_, small, theme.colors().dimText,
                            "osmAttribution");
  attribution->setContentsMargins(10, 6, 10, 4);
  column->addWidget(attribution);
  column_->addWidget(content_);
  updateGeometry();
}

// A request without a building area gets a default selection, which takes the same path as a
// building that cannot be found.
void registerBuildingAreaSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::buildingArea, [](const SelectionSheetContext& context) -> QWidget* {
    return new BuildingAreaSheet(context.request.buildingArea.value_or(BuildingAreaSelection{}));
  });
}

}  // namespace orvane::map
