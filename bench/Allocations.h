#pragma once
// Allocations made so far by the whole benchmark binary: every operator new, and the physics
// engine's own allocator.
#include <cstdint>

uint64_t benchAllocations();
