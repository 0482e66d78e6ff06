#pragma once

#include <QWidget>
#include <functional>

namespace orvane::weather {

// The rows of the layers sheet for the weather area's night-sky layers, with
// texts from `parent`; their registrations show them.
// The light pollution and the visible-infrared night lights, at most one on,
// with the year of their data.
QWidget* lightPollutionLayerRow(QWidget* parent);
// The visible clouds and the aurora, one strip; the visible clouds' row is
// the feature anchor that turns them on.
QWidget* cloudAndAuroraRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);

}  // namespace orvane::weather
