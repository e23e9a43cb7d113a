// swiezy_proces.h: cases measured once per fresh process of the benchmark program, as the user meets them: the
// import, open or read is the first of its process, on memory the process has never touched. The program starts
// itself again with KWT_BENCH_PROBKA naming the case; that child runs the case once and prints the seconds of the
// timed part, which the parent reports as the repetition's time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace swiezy {

inline constexpr const char* kZmienna = "KWT_BENCH_PROBKA";

// The case this process was started to run once, or empty in the benchmark program itself.
inline std::string Probka()
{
    const char* p = std::getenv(kZmienna);
    return p != nullptr ? p : "";
}

// In the child: runs the timed part once and prints its seconds.
template <class F> int ZmierzRaz(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - start;
    std::printf("kwt_probka %.9f\n", s.count());
    std::fflush(stdout);
    return 0;
}

// In the parent: the seconds one child took for `przypadek`, started with the extra variables ("NAME=value");
// a negative value when the child failed.
inline double CzasProbki(const std::string& przypadek, const std::vector<std::string>& zmienne)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.push_back(std::string(kZmienna) + "=" + przypadek);
    env.insert(env.end(), zmienne.begin(), zmienne.end());
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};

    int rura[2];
    if (pipe(rura) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_adddup2(&akcje, rura[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&akcje, rura[0]);
    pid_t pid = 0;
    const int blad = posix_spawn(&pid, program, &akcje, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&akcje);
    close(rura[1]);
    std::string wyjscie;
    if (blad == 0) {
        char bufor[256];
        for (ssize_t n; (n = read(rura[0], bufor, sizeof bufor)) > 0;) {
            wyjscie.append(bufor, static_cast<size_t>(n));
        }
    }
    close(rura[0]);
    if (blad != 0) {
        return -1.0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t p = wyjscie.rfind("kwt_probka ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || p == std::string::npos) {
        return -1.0;
    }
    return std::strtod(wyjscie.c_str() + p + 11, nullptr);
}

// One repetition of the case: a fresh child process.
inline void Powtorzenie(benchmark::State& state, const std::string& przypadek, const std::vector<std::string>& zmienne)
{
    for (auto _ : state) {
        const double s = CzasProbki(przypadek, zmienne);
        if (s < 0.0) {
            state.SkipWithError(("the child process of " + przypadek + " failed").c_str());
            break;
        }
        state.SetIterationTime(s);
    }
}

// Five fresh processes, each one sample.
inline void Ustaw(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
}

} // namespace swiezy
