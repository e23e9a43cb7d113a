// afisz_test.cpp: placement of the splash window.
#include "app/afisz.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

TEST(Afisz, CentredWithTruncatedHalves)
{
    struct Przypadek {
        QSize ekran;
        QPoint oczekiwane;
    };
    const Przypadek przypadki[] = {
        {{1366, 768}, {443, 224}},
        {{1367, 769}, {443, 224}}, // odd sizes: each half truncated
        {{1920, 1080}, {720, 380}},
        {{400, 300}, {-40, -10}}, // a screen smaller than the splash
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(PozycjaAfisza(p.ekran, QSize(480, 320)), p.oczekiwane) << p.ekran.width() << "x" << p.ekran.height();
    }
}

TEST(Afisz, IsA480x320FramelessWindowThatFreesItselfOnClose)
{
    auto* afisz = new TAfisz();
    EXPECT_EQ(afisz->size(), QSize(480, 320));
    EXPECT_TRUE(afisz->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(afisz->testAttribute(Qt::WA_DeleteOnClose));
    QPointer<TAfisz> straz(afisz);
    afisz->PokazNaSrodkuEkranu();
    EXPECT_TRUE(afisz->isVisible());
    afisz->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(straz.isNull());
}
