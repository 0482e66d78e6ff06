// Sanitizer settings of this executable only. Options given in ASAN_OPTIONS
// and LSAN_OPTIONS still take precedence.

// The browser engine's own code frees some objects through a base type of a
// different size, which AddressSanitizer reports as a type mismatch.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}

// The engine keeps process-wide objects (its font cache among them) alive
// until exit.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
