// memory.cpp: the start-up hook that gives the allocator transparent huge pages.
#include "platform/memory.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gnu/libc-version.h>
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
