#include "support/loopback_tls.h"

#include <QSslCertificate>
#include <QSslKey>
#include <stdexcept>

#include "support/generated/loopback_tls_identity.h"

namespace orvane::testing {
namespace {

QSslCertificate loopbackCertificate() {
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(kLoopbackTlsCertificate, QSsl::Pem);
  if (certificates.isEmpty()) throw std::runtime_error("the loopback TLS certificate does not load");
  return certificates.front();
}

}  // namespace

QSslConfiguration loopbackTlsServerConfiguration() {
  const QSslKey key(QByteArray(kLoopbackTlsKey), QSsl::Ec, QSsl::Pem);
  if (key.isNull()) throw std::runtime_error("the loopback TLS key does not load (is a TLS backend installed?)");
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(loopbackCertificate());
  configuration.setPrivateKey(key);
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  return configuration;
}

ScopedLoopbackTlsTrust::ScopedLoopbackTlsTrust() : previous_(QSslConfiguration::defaultConfiguration()) {
  QSslConfiguration trusting = previous_;
  trusting.addCaCertificate(loopbackCertificate());
  QSslConfiguration::setDefaultConfiguration(trusting);
}

ScopedLoopbackTlsTrust::~ScopedLoopbackTlsTrust() { QSslConfiguration::setDefaultConfiguration(previous_); }

}  // namespace orvane::testing
