#pragma once

#include <string>

namespace orvane::platform {

// Throws the SerialError that a negative libserialport result stands for
// (SP_ERR_FAIL carries the system's errno); a count or SP_OK passes.
void checkLibserialport(int result, const std::string& path, const char* what);
// Throws the SerialError of the negative result `result`.
[[noreturn]] void throwLibserialportError(int result, const std::string& path, const char* what);

}  // namespace orvane::platform
