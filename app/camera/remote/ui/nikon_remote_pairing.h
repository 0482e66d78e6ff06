#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::camera {

// Walks the user through readying a Nikon body for pairing as its ML-L7
// Bluetooth remote, over `context`: true only when they chose Pair Now;
// false when they cancelled or dismissed the guide.
QCoro::Task<bool> confirmNikonRemotePairing(const QWidget* context);

}  // namespace orvane::camera
