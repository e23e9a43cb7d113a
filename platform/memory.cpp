// memory.cpp: the start-up hook that gives the allocator transparent huge pages.
#include "platform/memory.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <cstdint>
#include <gnu/libc-version.h>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kTunable = "glibc.malloc.hugetlb";

// The value of `name` in a GLIBC_TUNABLES list ("a=1:b=2"), or nothing.
std::optional<std::string_view> tunableValue(std::string_view tunables, std::string_view name)
{
    while (!tunables.empty()) {
        const size_t end = tunables.find(':');
        const std::string_view item = tunables.substr(0, end);
        if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=') {
            return item.substr(name.size() + 1);
        }
        if (end == std::string_view::npos) {
            break;
        }
        tunables.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool versionAtLeast(std::string_view version, int major, int minor)
{
    int ma = 0;
    int mi = 0;
    const char* p = version.data();
    const char* end = p + version.size();
    auto r = std::from_chars(p, end, ma);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '.') {
        return false;
    }
    if (std::from_chars(r.ptr + 1, end, mi).ec != std::errc()) {
        return false;
    }
    return ma > major || (ma == major && mi >= minor);
}

} // namespace

std::optional<std::string> tunablesWithHugePages(const char* tunables, std::string_view thpEnabled,
                                                 std::string_view glibcVersion)
{
    // The allocator asks per mapping only where the system leaves it to the program; with "always" every mapping
    // gets huge pages anyway, with "never" none does.
    if (thpEnabled.find("[madvise]") == std::string_view::npos || !versionAtLeast(glibcVersion, 2, 35)) {
        return std::nullopt;
    }
    const std::string_view current = tunables != nullptr ? tunables : "";
    if (tunableValue(current, kTunable)) {
        return std::nullopt;
    }
    std::string value(current);
    if (!value.empty()) {
        value += ':';
    }
    value += kTunable;
    value += "=1";
    return value;
}

void hugePagesForThreadHeap()
{
    // glibc: a heap of a thread's arena is 64 MiB, aligned to its size; bit 2 of a chunk's size field marks a chunk
    // outside the main arena.
    constexpr std::uintptr_t heapSize = std::uintptr_t{64} << 20;
    constexpr std::size_t nonMainArena = 4;
    // The sanitizer's allocator has no such heaps, and the look at the chunk's header would be an error for it.
    bool sanitized = false;
#if defined(__SANITIZE_ADDRESS__)
    sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    sanitized = true;
#endif
#endif
    static const bool on = !sanitized && allocatorHugePages();
    if (!on) {
        return;
    }
    void* p = std::malloc(1);
    if (p == nullptr) {
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const std::size_t sizeField = *reinterpret_cast<const volatile std::size_t*>(address - sizeof(std::size_t));
    std::free(p);
    const std::uintptr_t heap = address & ~(heapSize - 1);
    thread_local std::uintptr_t advised = 0;
    if ((sizeField & nonMainArena) == 0 || heap == advised) {
        return;
    }
    advised = heap;
    // The allocator opens its heap for writing a page at a time as it grows, so the huge page around the top would
    // never lie inside the open part: the whole heap is opened at once (pages still come only when touched).
    ::madvise(reinterpret_cast<void*>(heap), heapSize, MADV_HUGEPAGE);
    ::mprotect(reinterpret_cast<void*>(heap), heapSize, PROT_READ | PROT_WRITE);
}

bool allocatorHugePages()
{
    // The environment the process was started with: the allocator read its tunables from there.
    const int fd = ::open("/proc/self/environ", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::string environ;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        environ.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    constexpr std::string_view name = "GLIBC_TUNABLES=";
    for (std::string_view rest = environ; !rest.empty();) {
        const size_t end = rest.find('\0');
        const std::string_view item = rest.substr(0, end);
        if (item.substr(0, name.size()) == name) {
            return tunableValue(item.substr(name.size()), kTunable) == std::string_view("1");
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

std::uint64_t usableMemory()
{
    std::uint64_t bytes = std::uint64_t(1) << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        bytes = std::uint64_t(pages) * std::uint64_t(pageSize);
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 0) {
        bytes = std::min<std::uint64_t>(bytes, limit.rlim_cur);
    }
    // cgroup v2: "max" or a number of bytes.
    std::ifstream cgroup("/sys/fs/cgroup/memory.max");
    std::string text;
    if (cgroup >> text) {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value > 0) {
            bytes = std::min(bytes, value);
        }
    }
    return bytes;
}

} // namespace platform

// Runs before the program's own static objects; glibc hands the executable's constructors argc, argv and envp.
// Linked into every executable through kwt_platform's link options.
extern "C" __attribute__((constructor(101))) void kwt_huge_pages_start(int argc, char** argv, char** /*envp*/)
{
    if (argc < 1 || argv == nullptr || argv[0] == nullptr) {
        return;
    }
    char enabled[128] = {};
    const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const ssize_t n = ::read(fd, enabled, sizeof enabled - 1);
    ::close(fd);
    if (n <= 0) {
        return;
    }
    const std::optional<std::string> value = platform::tunablesWithHugePages(
        std::getenv("GLIBC_TUNABLES"), std::string_view(enabled, static_cast<size_t>(n)), gnu_get_libc_version());
    if (!value) {
        return;
    }
    // Set even if the start fails, so that nothing tries again; the process then goes on without huge pages.
    ::setenv("GLIBC_TUNABLES", value->c_str(), 1);
    ::execv("/proc/self/exe", argv);
}
