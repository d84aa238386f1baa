#pragma once

// Bytes the process holds on the heap now, and the most it held since the last resetPeak().
namespace heap {
long long current();
long long peak();
void resetPeak();
}  // namespace heap
