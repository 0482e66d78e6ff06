#include <string>

namespace orvane::base {
namespace {

// File-local: the same name in another file is another type.
struct Row {
  int digits = 1'000;
};

}  // namespace

// A named namespace in two files breaks the one-definition rule.
struct Helper {
  char open = '{';
};

bool isOpen(char c) {
  struct Local {};  // inside a function
  const char* braces = R"(}}})";
  return c == '{' && braces[0] == '}';
}

}  // namespace orvane::base
