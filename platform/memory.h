// memory.h: transparent huge pages for the allocator's memory, where the system allows them.
//
// Touching fresh memory costs a page fault for every 4 KiB; a huge page takes 2 MiB in one. glibc (2.35 and later)
// asks for huge pages on the memory its allocator takes from the system when the tunable glibc.malloc.hugetlb=1 is
// set, which it reads only when the process starts. So every executable of the project starts itself again, at once
// and with the same arguments and environment, with the tunable added (a start-up hook linked into each of them),
// when the system gives huge pages on request ("madvise") and the tunable is not set already. A user who sets
// glibc.malloc.hugetlb to any value keeps that value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of GLIBC_TUNABLES to start again with, or nothing when the process should go on as it is: `tunables` is
// the current value (null when unset), `thpEnabled` the text of /sys/kernel/mm/transparent_hugepage/enabled, and
// `glibcVersion` the C library's version ("2.36").
std::optional<std::string> tunablesWithHugePages(const char* tunables, std::string_view thpEnabled,
                                                 std::string_view glibcVersion);

// Extends the huge pages to the allocator's memory of the calling thread. glibc gives every thread but the main one
// an arena of its own, in heaps of 64 MiB that it asks no huge pages for and opens for writing a page at a time, so
// that memory first touched near a heap's top could never be a huge page (and every page costs a fault and a call to
// the system). This advises the heap the thread allocates from now (once per heap) and opens it whole. Does nothing
// on the main thread's arena or without huge pages.
void hugePagesForThreadHeap();

// Whether this process was started with the allocator's huge pages on (the tunable set to 1).
bool allocatorHugePages();

// The memory this process may count on: the machine's physical memory, or less when the process's address space or
// its control group is limited to less. Never 0 (a machine that does not say counts as 1 GiB).
std::uint64_t usableMemory();

} // namespace platform
