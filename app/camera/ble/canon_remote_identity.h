#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::camera {

// The 16 bytes by which this application introduces itself to a Canon body
// paired as a smart device: the first 16 bytes of the SHA-256 digest of the
// fixed prefix "orvane-zuzur-ble:" followed by the device's remote
// identifier. A paired body remembers them, so the prefix never changes.
QByteArray canonRemoteIdentity(const QString& remoteId);

}  // namespace orvane::camera
