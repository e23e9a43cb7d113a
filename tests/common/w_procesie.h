// w_procesie.h: a piece of work run in a child process, its plain result brought back through a pipe with the
// child's peak memory and processor time, so that what one measurement builds and frees leaves nothing to the next.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

struct ZuzycieDziecka {
    double pamiecMB = 0; // peak resident memory, MB
    double czas = 0;     // processor time, s
};

// praca fills the result in the child; an exception that leaves it ends the child and fails the test.
template <class Wynik> Wynik WProcesiePotomnym(const std::function<void(Wynik&)>& praca, ZuzycieDziecka& zuzycie)
{
    static_assert(std::is_trivially_copyable_v<Wynik>);
    int rura[2];
    EXPECT_EQ(::pipe(rura), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rura[0]);
        Wynik w{};
        praca(w);
        const ssize_t n = ::write(rura[1], &w, sizeof w);
        ::_exit(n == ssize_t(sizeof w) ? 0 : 1);
    }
    ::close(rura[1]);
    Wynik w{};
    const ssize_t n = ::read(rura[0], &w, sizeof w);
    ::close(rura[0]);
    int status = 0;
    rusage r{};
    ::wait4(pid, &status, 0, &r);
    EXPECT_TRUE(n == ssize_t(sizeof w) && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    zuzycie.pamiecMB = double(r.ru_maxrss) / 1024.0;
    zuzycie.czas =
        double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    return w;
}
