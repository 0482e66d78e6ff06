#include "camera/ble/canon_remote_identity.h"

#include <QCryptographicHash>

namespace orvane::camera {

namespace {

// 17 ASCII characters ending in a colon; fixed for every release.
constexpr const char* kIdentityPrefix = "orvane-zuzur-ble:";
constexpr int kIdentityLength = 16;

}  // namespace

QByteArray canonRemoteIdentity(const QString& remoteId) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray(kIdentityPrefix) + remoteId.toUtf8(), QCryptographicHash::Sha256);
  return digest.left(kIdentityLength);
}

}  // namespace orvane::camera
