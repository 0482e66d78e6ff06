#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace orvane::user_data {

// A word-wrapped label of the account views: `pixelSize` logical pixels in
// the theme's font at `weight`, in `color`.
QLabel* formLabel(const QWidget* themed, int pixelSize, const QColor& color, int weight = 400,
                  const QString& text = {});

}  // namespace orvane::user_data
