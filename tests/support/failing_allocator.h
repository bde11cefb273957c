// Makes one allocation fail, for the tests of what happens when memory runs out. Linking
// this replaces the program's global operator new and delete (all on malloc and free, so
// that every pairing stays consistent, also under AddressSanitizer).
#pragma once

namespace test_support {

// The next `allowed` allocations succeed and the one after them throws std::bad_alloc
// (a nothrow new returns null). The failure happens once, so that the error's own
// message can still be allocated.
void FailAllocationAfter(long allowed);

// No failure planned.
void AllowAllAllocations();

}  // namespace test_support
