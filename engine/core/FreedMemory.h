// How freed heap memory goes back to the system, for a process that runs for hours: large blocks
// on their own mappings, and what the allocator keeps after a burst of frees handed back.
#pragma once

namespace nf {

// Blocks of 256 KiB and more are mapped on their own and unmapped when freed. By default glibc
// raises that threshold each time such a block is freed (up to 32 MiB), after which frame-sized
// buffers, recorded drawings and sound clips share the heap and leave holes there it cannot
// return. Called once at the start of the process; nothing on other allocators.
void mapLargeBlocksApart();

// Hands the heap's free pages back to the system (glibc keeps them for reuse): after freeing
// megabytes at once. Costs a walk of the heap (a fraction of a millisecond).
void returnFreedMemory();

}  // namespace nf
