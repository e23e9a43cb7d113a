// ocr.cpp: one whole elevation reading in the main window (started headless): a rectangle dragged around the number
// part of a manhole's label on the imported sample map, then the redraw, the pictures, both runs of the real
// tesseract side by side and the parsing into the manhole panel's edits.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsOCR.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using platform::rnd;

namespace {

QPoint Piksel(double x, double y)
{
    const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
    return QPoint(rnd(p.X), rnd(p.Y));
}

void BM_OdczytRzednych(benchmark::State& state)
{
    QTemporaryDir korzen;
    platform::FolderBases bazy;
    bazy.programData = QStringLiteral(KWT_PROGRAM_DIR "/");
    bazy.cache = korzen.filePath(QStringLiteral("cache"));
    bazy.documents = korzen.filePath(QStringLiteral("Dokumenty"));
    bazy.userData = korzen.filePath(QStringLiteral("dane"));
    platform::ScriptedDialogs dialogi([](const QString& pytanie) {
        std::fprintf(stderr, "unprepared: %s\n", qPrintable(pytanie));
        std::abort();
    });
    TFORMA forma(bazy, dialogi);
    forma.resize(1600, 1000);
    forma.show();
    QCoreApplication::processEvents();
    forma.FormActivate();
    dialogi.answerOpenFile(QStringLiteral(KWT_PROGRAM_DIR "/Mapy/Osiedle przykładowe.dxf"));
    forma.MENU_Funkcje_ZaladujPodklad->trigger();

    // S4's label, "rz.t. 103.70" over "rz.d. 101.05"; the rectangle takes the numbers at zoom 4.
    const GElement* gora = nullptr;
    const GElement* dol = nullptr;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        if (el->Tekst == "rz.t. 103.70") {
            gora = el.get();
        } else if (el->Tekst == "rz.d. 101.05") {
            dol = el.get();
        }
    }
    if (!gora || !dol) {
        state.SkipWithError("the sample map has no label of S4");
        return;
    }
    const QFontMetricsF miara(QFont(QStringLiteral("Liberation Sans Narrow"), 100));
    const double ulamek =
        (miara.horizontalAdvance(QStringLiteral("rz.t.")) + miara.horizontalAdvance(QStringLiteral("rz.t. "))) / 2.0 /
        miara.horizontalAdvance(QStringLiteral("rz.t. 103.70"));
    const double h = gora->Punkty[1].Y - gora->Punkty[0].Y;
    const double lewy = gora->Punkty[1].X + ulamek * (gora->Punkty[2].X - gora->Punkty[1].X);
    const double prawy = std::max(gora->Punkty[2].X, dol->Punkty[2].X) + 0.3 * h;
    const double srodek = (gora->Punkty[0].Y + dol->Punkty[1].Y) / 2.0;
    const double polowa = std::max(gora->Punkty[1].Y - srodek, srodek - dol->Punkty[0].Y) + 0.25 * h;
    WspPowiekszenia = 4.0;
    PrzesuniecieX = rnd(200 * WspolczynnikSkali - 4.0 * lewy);
    PrzesuniecieY = rnd((WysokoscPanelu - 300) * WspolczynnikSkali - 4.0 * srodek);
    forma.NarysujMape();
    forma.STUDNIA->show();
    forma.ChB_OdczytRzedn->click();
    const QPoint a = Piksel(lewy, srodek + polowa);
    const QPoint b = Piksel(prawy, srodek - polowa);

    for (auto _ : state) {
        forma.STUD_rzT->clear();
        forma.STUD_rzD->clear();
        forma.MAPA_pbxMapaMouseDown(Qt::LeftButton, Qt::NoModifier, a.x(), a.y());
        forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, b.x(), b.y());
        forma.MAPA_pbxMapaMouseUp(Qt::LeftButton, Qt::NoModifier, b.x(), b.y());
    }
    if (forma.STUD_rzT->text() != QStringLiteral("103,70") || forma.STUD_rzD->text() != QStringLiteral("101,05")) {
        state.SkipWithError(qPrintable(QStringLiteral("read %1 / %2 %3")
                                           .arg(forma.STUD_rzT->text(), forma.STUD_rzD->text(),
                                                dialogi.texts(platform::ScriptedDialogs::Kind::Message).join(u' '))));
    }
    bool zamknij = true;
    dialogi.answerQuestion(true);
    forma.FormCloseQuery(zamknij);
}
BENCHMARK(BM_OdczytRzednych)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
