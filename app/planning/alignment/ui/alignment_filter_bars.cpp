/*
 * Builds the one-row filter strips for two lists, one of camera spots and one of targets, out of
 * choice menus. The menus work on positions: a list of texts goes in, the menu reports the index
 * picked, and a small lambda turns that index back into a value from the list the texts were made
 * from, in the same order, before it calls the caller's callback. The bars keep no selection of
 * their own: the current values come in through the constructor, and nothing here updates a menu
 * after a choice. The callbacks may be empty, as the lambdas test them first.
 */
#include "planning/alignment/ui/alignment_filter_bars.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <algorithm>
#include <iterator>

#include "common/widgets/controls/labelled_choice_menu.h"
#include "planning/alignment/ui/alignment_texts.h"

namespace orvane::planning {

namespace {

// The row's margins of 5 above and 5 below leave 34 of this for the menus.
constexpr int kBarHeight = 44;
constexpr int kGap = 8;

// The scrolling row the bars share; answers the layout the menus go into.
QHBoxLayout* addScrollingRow(QWidget* bar) {
  bar->setFixedHeight(kBarHeight);
  auto* outer = new QHBoxLayout(bar);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(bar);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content fill the viewport's width, so that the stretch at the end of a bar has room
  // to take up. When the menus need more than that width, the content keeps its minimum size and
  // the row can scroll.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the wheel scrolls it
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
  auto* content = new QWidget(scroll);
  // The name ties the style rule below to this one widget. A rule without a selector would also
  // reach the menus placed inside it.
  content->setObjectName(QStringLiteral("filterRow"));
  content->setStyleSheet(QStringLiteral("#filterRow{background:transparent;}"));
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(12, 5, 12, 5);
  row->setSpacing(kGap);
  // The layout has to be on the content before this call; Qt does not show a content widget that
  // gets its layout afterwards.
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
  return row;
}

// Turns both radii into positions in kAlignRadiusChoicesKm, which is also the order of the texts,
// so a changed list of radii needs no change here.
common::ChoiceMenuButton* buildRadiusMenu(const QWidget* context, int radiusKm, int defaultKm,
                                          std::function<void(int)> onRadius, QWidget* parent) {
  common::LabelledChoice choice;
  choice.label = alignText(context, "text_radius");
  const auto begin = std::begin(kAlignRadiusChoicesKm);
  const auto end = std::end(kAlignRadiusChoicesKm);
  for (const int km : kAlignRadiusChoicesKm) choice.valueTexts.push_back(QString::number(km) + QStringLiteral(" km"));
  // A radius outside the list shows no value rather than a wrong one.
  const auto found = std::find(begin, end, radiusKm);
  // 20 km stands at position 3; 30 km is not in the list and gives -1.
  choice.current = found != end ? static_cast<int>(found - begin) : -1;
  // There is no test for a miss here, so defaultKm must be one of the listed radii. The two bars
  // pass 20 and 50, at positions 3 and 4.
  choice.defaultIndex = static_cast<int>(std::find(begin, end, defaultKm) - begin);
  choice.onChanged = [onRadius = std::move(onRadius)](int index) {
    if (onRadius) onRadius(kAlignRadiusChoicesKm[index]);
  };
  return common::buildLabelledChoiceMenu(std::move(choice), parent);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a sort is added. The empty text is left for a value outside the enum.
QString cameraSortText(const QWidget* context, AlignCameraSort sort) {
  switch (sort) {
    case AlignCameraSort::priority: return alignText(context, "align_sort_popularity");
    case AlignCameraSort::distance: return alignText(context, "text_distance");
    case AlignCameraSort::name: return alignText(context, "text_name");
  }
  return {};
}

// The order of the menu and the key for reading its index back. The first entry is the default,
// and the constructor below relies on finding every AlignTargetSort here.
constexpr AlignTargetSort kTargetSorts[] = {AlignTargetSort::distance, AlignTargetSort::name,
                                            AlignTargetSort::height, AlignTargetSort::popularity};

QString targetSortText(const QWidget* context, AlignTargetSort sort) {
  switch (sort) {
    case AlignTargetSort::distance: return alignText(context, "text_distance");
    case AlignTargetSort::name: return alignText(context, "text_name");
    case AlignTargetSort::height: return alignText(context, "text_height");
    case AlignTargetSort::popularity: return alignText(context, "align_sort_popularity");
  }
  return {};
}

QString targetTypeText(const QWidget* context, common::AlignTargetSource source) {
  switch (source) {
    case common::AlignTargetSource::localMarker: return alignText(context, "align_type_my_markers");
    case common::AlignTargetSource::parseMarker: return alignText(context, "align_type_shared_markers");
    case common::AlignTargetSource::landmark: return alignText(context, "align_type_landmarks");
    case common::AlignTargetSource::peak: return alignText(context, "text_peaks");
  }
  return {};
}

}  // namespace

// The caller decides which sorts are offered and in what order. With distance and name offered,
// the sort name gives position 1, while priority is not found and gives -1.
CameraSpotFilterBar::CameraSpotFilterBar(AlignCameraSort sort, std::vector<AlignCameraSort> offeredSorts,
                                         std::function<void(AlignCameraSort)> onSort, int radiusKm,
                                         std::function<void(int)> onRadius, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("cameraSpotFilterBar"));
  QHBoxLayout* row = addScrollingRow(this);
  common::LabelledChoice choice;
  choice.label = alignText(this, "text_sort");
  for (const AlignCameraSort offered : offeredSorts) choice.valueTexts.push_back(cameraSortText(this, offered));
  const auto found = std::find(offeredSorts.begin(), offeredSorts.end(), sort);
  choice.current = found != offeredSorts.end() ? static_cast<int>(found - offeredSorts.begin()) : -1;
  choice.defaultIndex = 0;
  // Takes a copy of offeredSorts, because the parameter is gone by the time the user makes a
  // choice.
  choice.onChanged = [offeredSorts, onSort = std::move(onSort)](int index) {
    if (onSort) onSort(offeredSorts[static_cast<std::size_t>(index)]);
  };
  sortMenu_ = common::buildLabelledChoiceMenu(std::move(choice), this);
  radiusMenu_ = buildRadiusMenu(this, radiusKm, kCameraSpotDefaultRadiusKm, std::move(onRadius), this);
  row->addWidget(sortMenu_);
  row->addWidget(radiusMenu_);
  row->addStretch(1);
}

common::ChoiceMenuButton* buildAlignTargetTypesMenu(const QWidget* messagesFrom,
                                                    const std::set<common::AlignTargetSource>& selected,
                                                    std::function<void(common::AlignTargetSource)> onToggle,
                                                    QWidget* parent) {
  std::size_t count = 0;
  common::ChoiceMenuButton::Content content;
  for (const common::AlignTargetSource type : kAlignTargetTypeOrder) {
    const bool isSelected = selected.count(type) > 0;
    if (isSelected) ++count;
    content.entries.push_back({targetTypeText(messagesFrom, type), isSelected});
  }
  // Two of the four types chosen give a text with the count 2 and a highlighted button; four give
  // the text for all and no highlight. An empty selection counts as 0 and is highlighted too.
  const bool all = count == std::size(kAlignTargetTypeOrder);
  const QString value = all ? alignText(messagesFrom, "align_types_all")
                            : alignText(messagesFrom, "align_types_count", {{"count", static_cast<int64_t>(count)}});
  content.text = alignText(messagesFrom, "align_show_types", {{"value", value.toStdString()}});
  content.highlighted = !all;
  // The callback learns which type was tapped, not whether it is now on or off; working out the
  // new selection is the caller's part.
  content.onChosen = [onToggle = std::move(onToggle)](int index) {
    if (onToggle) onToggle(kAlignTargetTypeOrder[index]);
  };
  return new common::ChoiceMenuButton(std::move(content), parent);
}

AlignTargetFilterBar::AlignTargetFilterBar(AlignTargetSort sort, std::function<void(AlignTargetSort)> onSort,
                                           int radiusKm, std::function<void(int)> onRadius,
                                           const std::set<common::AlignTargetSource>& selectedTypes,
                                           std::function<void(common::AlignTargetSource)> onToggleType,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("alignTargetFilterBar"));
  QHBoxLayout* row = addScrollingRow(this);
  common::LabelledChoice choice;
  choice.label = alignText(this, "text_sort");
  for (const AlignTargetSort offered : kTargetSorts) choice.valueTexts.push_back(targetSortText(this, offered));
  // No test for a miss is needed, as kTargetSorts holds the whole enum; height, for example, gives
  // 2.
  choice.current = static_cast<int>(std::find(std::begin(kTargetSorts), std::end(kTargetSorts), sort) -
                                    std::begin(kTargetSorts));
  choice.defaultIndex = 0;
  choice.onChanged = [onSort = std::move(onSort)](int index) {
    if (onSort) onSort(kTargetSorts[index]);
  };
  sortMenu_ = common::buildLabelledChoiceMenu(std::move(choice), this);
  radiusMenu_ = buildRadiusMenu(this, radiusKm, kAlignTargetDefaultRadiusKm, std::move(onRadius), this);
  typesMenu_ = buildAlignTargetTypesMenu(this, selectedTypes, std::move(onToggleType), this);
  row->addWidget(sortMenu_);
  row->addWidget(radiusMenu_);
  row->addWidget(typesMenu_);
  row->addStretch(1);
}

}  // namespace orvane::planning
