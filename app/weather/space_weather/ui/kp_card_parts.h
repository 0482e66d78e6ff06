#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orvane::weather {

// Pieces the two Kp cards share.

// The header row: the icon (20 px, accent), 8 px, the title (1.15 × base,
// weight 700) over the remaining width, the refresh button (busy while
// `refreshing`) and the information button with `infoBody` under the title.
QWidget* buildKpCardHeader(const char* icon, const QString& title, bool refreshing, std::function<void()> onRefresh,
                           const QString& infoBody, QWidget* parent);

// The loading spinner with 30 px above and below.
QWidget* buildKpCardSpinner(const char* name, QWidget* parent);

// The caption "sw_unavailable", centred, with 24 px above and below.
QWidget* buildKpCardUnavailable(const char* name, QWidget* parent);

}  // namespace orvane::weather
