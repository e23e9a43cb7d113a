// ocr_pomoc.h: a fake OCR program for the elevation-reading tests: it answers by the output base name it is given
// (so the two side-by-side runs may come in any order), writes the prepared result file and records every call.
#pragma once

#include "platform/process.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

class FakeTesseract : public platform::ProcessRunner {
  public:
    struct Odpowiedz {
        platform::ProcessResult wynik{platform::ProcessResult::Outcome::Finished, 0};
        std::optional<QByteArray> tekst; // written to <base>.txt when set
    };
    struct Wywolanie {
        QString program;
        QStringList argumenty;
        std::chrono::milliseconds limit;
    };

    // The answer to a run whose output base (second argument) has this file name ("ocr_g", "ocr_d").
    void Przygotuj(const QString& baza, Odpowiedz odpowiedz) { mOdpowiedzi[baza] = std::move(odpowiedz); }
    void Przygotuj(const QString& baza, const QByteArray& tekst)
    {
        Przygotuj(baza, Odpowiedz{{platform::ProcessResult::Outcome::Finished, 0}, tekst});
    }
    // Each run waits (up to 30 s) until this many runs are under way at once; RazemNajwiecej tells how many were.
    void CzekajNaRazem(int ile) { mCzekajNa = ile; }
    int RazemNajwiecej() const { return mNajwiecej; }

    // The override cursor the window showed during the run made on its own thread; -1 for none.
    int KursorPodczasOdczytu() const { return mKursor; }

    std::vector<Wywolanie> Wywolania() const
    {
        std::lock_guard blokada(mMutex);
        return mWywolania;
    }
    QStringList Bazy() const
    {
        QStringList bazy;
        for (const Wywolanie& w : Wywolania()) {
            bazy << QFileInfo(w.argumenty.value(1)).fileName();
        }
        bazy.sort();
        return bazy;
    }

    platform::ProcessResult run(const QString& program, const QStringList& arguments,
                                std::chrono::milliseconds limit) override
    {
        std::unique_lock blokada(mMutex);
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            const QCursor* kursor = QGuiApplication::overrideCursor();
            mKursor = kursor ? static_cast<int>(kursor->shape()) : -1;
        }
        mWywolania.push_back({program, arguments, limit});
        ++mTeraz;
        mNajwiecej = std::max(mNajwiecej, mTeraz);
        mZmiana.notify_all();
        mZmiana.wait_for(blokada, std::chrono::seconds(30), [&] { return mNajwiecej >= mCzekajNa; });
        const QString wyjscie = arguments.value(1);
        const Odpowiedz odpowiedz = mOdpowiedzi.value(QFileInfo(wyjscie).fileName(), Odpowiedz{});
        if (odpowiedz.tekst) {
            QFile plik(wyjscie + QStringLiteral(".txt"));
            if (plik.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                plik.write(*odpowiedz.tekst);
            }
        }
        --mTeraz;
        return odpowiedz.wynik;
    }

  private:
    mutable std::mutex mMutex;
    std::condition_variable mZmiana;
    QMap<QString, Odpowiedz> mOdpowiedzi;
    std::vector<Wywolanie> mWywolania;
    int mCzekajNa = 0;
    int mTeraz = 0;
    int mNajwiecej = 0;
    int mKursor = -1;
};
