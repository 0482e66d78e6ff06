#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace orvane::user_data::testing {

// Writes small database files byte by byte, for the meta-page and tree
// cases the fixture generator cannot make: meta pages with chosen
// transaction ids and roots, odd page sizes, empty leaves.
class SyntheticDatabase {
 public:
  explicit SyntheticDatabase(std::uint32_t pageSize = 4096, int pages = 2)
      : pageSize_(pageSize), bytes_(static_cast<std::size_t>(pageSize) * pages, '\0') {}

  // Meta page n (0 or 1) with the magic number, the page size, the root and
  // the transaction id.
  void setMeta(int n, std::int64_t root, std::int64_t transaction, std::uint32_t magic = 0xBEEFC0DE) {
    const std::size_t base = static_cast<std::size_t>(n) * pageSize_;
    put(base + 16, magic, 4);
    put(base + 40, pageSize_, 4);
    put(base + 128, static_cast<std::uint64_t>(root), 8);
    put(base + 144, static_cast<std::uint64_t>(transaction), 8);
  }

  // Appends a leaf page of inline values; answers its number.
  std::int64_t addLeaf(const std::vector<std::pair<std::string, std::string>>& nodes) {
    return addPage(0x02, nodes, {});
  }

  // Appends a branch page; node i has key keys[i] (node 0's is ignored by
  // readers) and child children[i].
  std::int64_t addBranch(const std::vector<std::string>& keys, const std::vector<std::int64_t>& children) {
    std::vector<std::pair<std::string, std::string>> nodes;
    for (const std::string& key : keys) nodes.emplace_back(key, "");
    return addPage(0x01, nodes, children);
  }

  std::string& bytes() { return bytes_; }

  void write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }

 private:
  void put(std::size_t offset, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }

  std::int64_t addPage(std::uint16_t flags, const std::vector<std::pair<std::string, std::string>>& nodes,
                       const std::vector<std::int64_t>& children) {
    const auto number = static_cast<std::int64_t>(bytes_.size() / pageSize_);
    const std::size_t base = bytes_.size();
    bytes_.resize(bytes_.size() + pageSize_, '\0');
    put(base + 10, flags, 2);
    put(base + 12, 16 + 2 * nodes.size(), 2);
    std::size_t upper = pageSize_;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto& [key, value] = nodes[i];
      upper -= 8 + key.size() + value.size();
      put(base + 16 + 2 * i, upper, 2);
      const std::uint64_t low = children.empty() ? value.size() : static_cast<std::uint64_t>(children[i]);
      put(base + upper, low & 0xFFFF, 2);
      put(base + upper + 2, (low >> 16) & 0xFFFF, 2);
      put(base + upper + 4, children.empty() ? 0 : (low >> 32) & 0xFFFF, 2);
      put(base + upper + 6, key.size(), 2);
      bytes_.replace(base + upper + 8, key.size(), key);
      bytes_.replace(base + upper + 8 + key.size(), value.size(), value);
    }
    put(base + 14, upper, 2);
    return number;
  }

  std::uint32_t pageSize_;
  std::string bytes_;
};

}  // namespace orvane::user_data::testing
