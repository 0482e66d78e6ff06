#pragma once

#include <cstddef>
#include <iterator>

namespace orvane::map {

// floor(total x j / n) for j = 0 .. n - 1, n = min(total, wanted), computed
// as it is read; empty when either is 0 or less. Thins long lists evenly.
class EvenlySpacedIndices {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = long long;
    using difference_type = std::ptrdiff_t;
    using pointer = const long long*;
    using reference = long long;
    iterator(long long total, long long n, long long j) : total_(total), n_(n), j_(j) {}
    long long operator*() const { return total_ * j_ / n_; }
    iterator& operator++() {
      ++j_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++j_;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.j_ == b.j_; }

   private:
    long long total_;
    long long n_;
    long long j_;
  };

  EvenlySpacedIndices(long long total, long long wanted)
      : total_(total), n_(total <= 0 || wanted <= 0 ? 0 : (total < wanted ? total : wanted)) {}
  iterator begin() const { return {total_, n_, 0}; }
  iterator end() const { return {total_, n_, n_}; }
  long long size() const { return n_; }

 private:
  long long total_;
  long long n_;
};

inline EvenlySpacedIndices evenlySpacedIndices(long long total, long long wanted) { return {total, wanted}; }

}  // namespace orvane::map
