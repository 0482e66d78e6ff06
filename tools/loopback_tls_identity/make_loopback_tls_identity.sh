#!/bin/sh
# Writes tests/support/generated/loopback_tls_identity.h: a throw-away
# self-signed certificate for 127.0.0.1 and its private key, which the tests'
# HTTPS server presents and only the test processes trust. Valid for 100
# years, so that it never needs renewing; run again to make a new one.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../tests/support/generated/loopback_tls_identity.h"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500 \
  -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
  -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
{
  echo "// Written by tools/loopback_tls_identity/make_loopback_tls_identity.sh; do not edit."
  echo "#pragma once"
  echo
  echo "namespace orvane::testing {"
  echo
  echo "// The loopback HTTPS server's certificate (PEM), for 127.0.0.1 and localhost."
  printf 'inline constexpr const char* kLoopbackTlsCertificate = R"(%s\n)";\n' "$(cat "$work/certificate.pem")"
  echo
  echo "// Its private key (PEM, unencrypted): a throw-away key of the tests alone."
  printf 'inline constexpr const char* kLoopbackTlsKey = R"(%s\n)";\n' "$(cat "$work/key.pem")"
  echo
  echo "}  // namespace orvane::testing"
} > "$out"
