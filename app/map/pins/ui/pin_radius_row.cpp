/*
 * Keeps the row's state in options_ and derives what the widgets show from it in refresh. User
 * actions store the new value, refresh the widgets and then report through a callback, so a
 * callback finds the row up to date. setState takes the same path without the report.
 */
#include "map/pins/ui/pin_radius_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include "common/format/length_formatters.h"
#include "map/pins/core/elevation_sources.h"
#include "map/pins/ui/label_trailing_layout.h"

namespace orvane::map {
namespace {

QString radiusText(double metres) { return QString::fromStdString(common::formatDistanceMeters(metres)); }

}  // namespace

PinRadiusRow::PinRadiusRow(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName("pin_radius_row");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  check_ = new QCheckBox(this);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  radius_ = new QToolButton(this);
  radius_->setPopupMode(QToolButton::InstantPopup);
  row->addWidget(check_);
  row->addWidget(new LabelTrailingLayout(text_, radius_, this), 1);
  connect(check_, &QCheckBox::toggled, this, [this](bool on) {
    options_.checked = on;
    refresh();
    if (options_.onToggle) options_.onToggle(on);
  });
  auto* menu = new QMenu(radius_);
  radius_->setMenu(menu);
  // The menu is refilled at each opening, so its texts and check mark follow the current units and
  // radius.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    const auto choices = radiusChoices(common::usesImperialUnits());
    const std::size_t chosen = snapToRadiusChoice(options_.radiusM);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      QAction* action = menu->addAction(radiusText(choices[i]));
      action->setCheckable(true);
      action->setChecked(i == chosen);
      // Copied for the handler, because the list of choices is gone by the time an item is picked.
      const double metres = choices[i];
      connect(action, &QAction::triggered, this, [this, metres] {
        options_.radiusM = metres;
        refresh();
        if (options_.onRadius) options_.onRadius(metres);
      });
    }
  });
  refresh();
}

void PinRadiusRow::setState(bool checked, double radiusM) {
  options_.checked = checked;
  options_.radiusM = radiusM;
  refresh();
}

void PinRadiusRow::refresh() {
  // Without the blocker, setChecked would emit toggled, and a state set from code would be
  // reported through onToggle as if the user had made it.
  const QSignalBlocker quiet(check_);
  check_->setChecked(options_.checked);
  // Only the display is snapped: the stored radius keeps its exact value until setState or a menu
  // choice replaces it.
  const double shown = radiusChoices(common::usesImperialUnits())[snapToRadiusChoice(options_.radiusM)];
  radius_->setText(radiusText(shown));
  radius_->setEnabled(options_.checked);
  text_->setText(options_.label ? options_.label(radiusText(shown)) : QString());
}

}  // namespace orvane::map
