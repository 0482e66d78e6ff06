#pragma once

#include <QSslConfiguration>

namespace orvane::testing {

// The TLS set-up of the tests' HTTPS server: the throw-away certificate for
// 127.0.0.1 (generated/loopback_tls_identity.h) and its key.
QSslConfiguration loopbackTlsServerConfiguration();

// While it lives, the process's default TLS configuration, which every new
// request of the application's HTTP client starts from, also trusts the
// loopback certificate; the previous default comes back after. Nothing
// outside the test process ever trusts it.
class ScopedLoopbackTlsTrust {
 public:
  ScopedLoopbackTlsTrust();
  ~ScopedLoopbackTlsTrust();
  ScopedLoopbackTlsTrust(const ScopedLoopbackTlsTrust&) = delete;
  ScopedLoopbackTlsTrust& operator=(const ScopedLoopbackTlsTrust&) = delete;

 private:
  QSslConfiguration previous_;
};

}  // namespace orvane::testing
