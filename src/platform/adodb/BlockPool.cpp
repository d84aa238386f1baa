/*
 * Keeps freed blocks in free lists by exact size, all under one mutex, with a running byte total
 * capped at kMaxBytes. take pops a kept block of exactly the asked size or falls back to operator
 * new. give keeps a block while the total stays within the cap and deletes it otherwise.
 */
#include "platform/adodb/BlockPool.h"

#include <mutex>
#include <new>
#include <vector>

namespace adodb::blockpool {

namespace {

struct Kept {
  std::size_t bytes;
  std::vector<void*> blocks;
};

struct Pool {
  std::mutex lock;
  std::vector<Kept> sizes;  // a few sizes only: the cell store's blocks
  std::size_t total = 0;
  void release() {
    for (Kept& k : sizes)
      for (void* b : k.blocks) ::operator delete(b);
    sizes.clear();
    total = 0;
  }
};

// Never destroyed, so that a result freed during the program's exit still finds it.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

void* take(std::size_t bytes) {
  Pool& p = pool();
  {
    std::lock_guard<std::mutex> guard(p.lock);
    // A linear search over the size lists; only a list of exactly the same size can serve.
    for (Kept& k : p.sizes)
      if (k.bytes == bytes && !k.blocks.empty()) {
        void* b = k.blocks.back();
        k.blocks.pop_back();
        p.total -= bytes;
        return b;
      }
  }
  // The lock's scope has ended here, so a fresh allocation runs without holding it.
  return ::operator new(bytes);
}

void give(void* block, std::size_t bytes) {
  if (!block) return;
  Pool& p = pool();
  {
    std::lock_guard<std::mutex> guard(p.lock);
    // Example: with 100 bytes less than the cap kept, a 4096-byte block is freed rather than kept.
    if (p.total + bytes <= kMaxBytes) {
      Kept* kept = nullptr;
      for (Kept& k : p.sizes)
        if (k.bytes == bytes) kept = &k;
      // The pointer into sizes is used at once under the lock, before any other emplace_back could
      // move the list.
      if (!kept) kept = &p.sizes.emplace_back(Kept{bytes, {}});
      kept->blocks.push_back(block);
      p.total += bytes;
      return;
    }
  }
  ::operator delete(block);
}

void release() {
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  p.release();
}

}  // namespace adodb::blockpool
