// ograniczenie.h: a scope in which the files this process writes cannot grow beyond a size, so that a write fails
// as on a full disk (for root as well, whom a read-only folder does not stop).
#pragma once

#include <csignal>
#include <sys/resource.h>

class OgraniczenieRozmiaru {
  public:
    explicit OgraniczenieRozmiaru(rlim_t bajty)
    {
        ::getrlimit(RLIMIT_FSIZE, &mPoprzednie);
        mSygnal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nowe = mPoprzednie;
        nowe.rlim_cur = bajty;
        ::setrlimit(RLIMIT_FSIZE, &nowe);
    }
    ~OgraniczenieRozmiaru()
    {
        ::setrlimit(RLIMIT_FSIZE, &mPoprzednie);
        std::signal(SIGXFSZ, mSygnal);
    }
    OgraniczenieRozmiaru(const OgraniczenieRozmiaru&) = delete;
    OgraniczenieRozmiaru& operator=(const OgraniczenieRozmiaru&) = delete;

  private:
    rlimit mPoprzednie{};
    void (*mSygnal)(int) = SIG_DFL;
};
