// Written by tools/loopback_tls_identity/make_loopback_tls_identity.sh; do not edit.
#pragma once

namespace orvane::testing {

// The loopback HTTPS server's certificate (PEM), for 127.0.0.1 and localhost.
inline constexpr const char* kLoopbackTlsCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmjCCAUGgAwIBAgIUBjp0A3uvza/UFozswTGSkcp8dbMwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIzMTIyNTMwN1oYDzIxMjYxMjA3
MjI1MzA3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARDK7br0xGA7inFqBDQQy3vQ3RrNckYTQ0tvsYegBBNd4aXhlF+1pjx
YFyP0Di03hkret9+uBLZGa8SVj1qbS65o28wbTAdBgNVHQ4EFgQUdiTOUWoSmhI4
0NQX3533fPCvyJAwHwYDVR0jBBgwFoAUdiTOUWoSmhI40NQX3533fPCvyJAwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDRwAwRAIgId+oM2ctXx7VgOSMuiExQ9VLxeuTidx3Ut2dvwy8GPQCIDOE
nXpfD01tuVKzef/AO5f6l9/mSoE8G6TN8bTpyC2+
-----END CERTIFICATE-----
)";

// Its private key (PEM, unencrypted): a throw-away key of the tests alone.
inline constexpr const char* kLoopbackTlsKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgEu+nuNsIIqFkCKi9
ap1bz1GdwHKRrfZjJdIdJeYOl8uhRANCAARDK7br0xGA7inFqBDQQy3vQ3RrNckY
TQ0tvsYegBBNd4aXhlF+1pjxYFyP0Di03hkret9+uBLZGa8SVj1qbS65
-----END PRIVATE KEY-----
)";

}  // namespace orvane::testing
