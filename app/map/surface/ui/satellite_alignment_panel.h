#pragma once

#include <QWidget>

namespace orvane::map {

// The "Roads offset?" check row with its information button, for Google's
// satellite imagery in mainland China: checked while roads and imagery are
// offset (the alignment flag is false); a tap flips the flag.
QWidget* satelliteAlignmentRow(QWidget* parent);

// The information panel over the application's root overlay: a dark
// backdrop that closes it when tapped and a centred card (at most 420 wide
// and 70 % of the window's height) with the title, the scrolling hint and a
// close button; it fades in over 200 ms.
void showSatelliteAlignmentInfo(const QWidget* context);

}  // namespace orvane::map
