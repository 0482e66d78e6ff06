#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::map {

// The bordered card the camera pin's direction, lens and depth-of-field
// sheets share, named by its view identifier ("home.selection.camera.lens").
QWidget* buildCameraSheetCard(QWidget* content, const char* identifier);

// Shows `content` in that card as an overlay popup over a dimming barrier;
// completes when it closes.
QCoro::Task<nlohmann::json> showCameraSheet(const QWidget* context, QWidget* content, const char* identifier);

}  // namespace orvane::map
