// Counts the bytes held on the heap by this process, through every malloc and free of the program and of
// the libraries it loads (sqlite, Qt, the ODBC driver): glibc's allocator is wrapped here by name.
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};

void added(void* p) {
  if (!p) return;
  const long long now = g_current.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                        static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void removed(void* p) {
  if (p) g_current.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  added(p);
  return p;
}

void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  added(p);
  return p;
}

void* realloc(void* old, size_t n) {
  removed(old);
  void* p = __libc_realloc(old, n);
  if (p) added(p);
  else if (old && n != 0) added(old);  // the old block stays
  return p;
}

void free(void* p) {
  removed(p);
  __libc_free(p);
}

void* memalign(size_t align, size_t n) {
  void* p = __libc_memalign(align, n);
  added(p);
  return p;
}

void* aligned_alloc(size_t align, size_t n) { return memalign(align, n); }

int posix_memalign(void** out, size_t align, size_t n) {
  void* p = memalign(align, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}

}  // extern "C"

namespace heap {

long long current() { return g_current.load(std::memory_order_relaxed); }
long long peak() { return g_peak.load(std::memory_order_relaxed); }
void resetPeak() { g_peak.store(current(), std::memory_order_relaxed); }

}  // namespace heap
