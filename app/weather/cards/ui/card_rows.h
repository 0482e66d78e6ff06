#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace orvane::weather {

// The pieces of the sky calendar's day cards. Texts use the theme's font and
// palette; "base size" is the theme's base text size.

// A vertically scrolling column of the rows, padded 18 left, 14 top, 18 right
// and 28 bottom.
QWidget* buildCardColumn(const std::vector<QWidget*>& rows, QWidget* parent = nullptr);

// A card's text for a day without data of its kind: centred, dim, base size,
// padded 24 on every side.
QWidget* buildCardNoData(const QString& text, QWidget* parent = nullptr);

// A note under a card's rows: dim, base size, 8 px below.
QWidget* buildCardNote(const QString& text, QWidget* parent = nullptr);

// A section title: dim, 0.85 × base size, weight 600, 3 px below.
QWidget* buildCardSectionTitle(const QString& text, QWidget* parent = nullptr);

}  // namespace orvane::weather
