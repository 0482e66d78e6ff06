/* struct Helper { in a comment is no definition */
#define ORVANE_DECLARE struct Helper {
#include <functional>

namespace orvane::base {
namespace {

struct Row {
  double value = -1.5e+3;
};

}  // namespace

template <class T>
struct Holder {
  T value;
};

const char* kNote = "struct Helper {";

struct Helper {
  int size = 0;
};

}  // namespace orvane::base

template <>
struct std::hash<orvane::base::Helper> {
  std::size_t operator()(const orvane::base::Helper&) const { return 0; }
};
