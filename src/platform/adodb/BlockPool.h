#pragma once
#include <cstddef>

namespace adodb {

// Large blocks of released results, kept for the next result: a report or a lookup opened again and again
// reuses memory the process already has, where fresh pages from the system cost more to touch the first
// time than to fill. At most kMaxBytes stay kept; thread-safe.
namespace blockpool {

constexpr std::size_t kMaxBytes = std::size_t(16) << 20;

// Uninitialised memory of `bytes`, kept or new.
void* take(std::size_t bytes);
// Memory from take() of the same size, kept when there is room, else freed.
void give(void* block, std::size_t bytes);
// Frees every kept block.
void release();

}  // namespace blockpool
}  // namespace adodb
