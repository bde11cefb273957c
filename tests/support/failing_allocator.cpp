#include "failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {

long gAllocationsBeforeFailure = -1;  // negative: never fail

void* AllocateOrNull(std::size_t size) noexcept
{
    if (gAllocationsBeforeFailure == 0) {
        gAllocationsBeforeFailure = -1;
        return nullptr;
    }
    if (gAllocationsBeforeFailure > 0) --gAllocationsBeforeFailure;
    return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size)
{
    if (void* memory = AllocateOrNull(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace test_support {

void FailAllocationAfter(long allowed) { gAllocationsBeforeFailure = allowed < 0 ? 0 : allowed; }

void AllowAllAllocations() { gAllocationsBeforeFailure = -1; }

}  // namespace test_support

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
