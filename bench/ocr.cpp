// ocr.cpp: one whole elevation reading in the main window (started headless): a rectangle dragged around a manhole's
// label on the imported sample map and read from the map panel's pixels: the redraw, the pictures, both runs of the
// real tesseract side by side and the parsing into the manhole panel's edits.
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

    // S4's label, "103,70" over a bar over "101,05", at the zoom the import fitted; the map panned to show it.
    const GElement* gora = nullptr;
    const GElement* dol = nullptr;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        if (el->Rodzaj == rgTekst && el->Tekst == "103,70") {
            gora = el.get();
        } else if (el->Rodzaj == rgTekst && el->Tekst == "101,05") {
            dol = el.get();
        }
    }
    if (!gora || !dol) {
        state.SkipWithError("the sample map has no label of S4");
        return;
    }
    const double lewy = gora->Ramka.Left - 8;
    const double prawy = std::max(gora->Ramka.Right, dol->Ramka.Right) + 14;
    const double gorny = gora->Ramka.Bottom + 6;
    const double dolny = dol->Ramka.Top - 6;
    const double zoom = WspPowiekszenia;
    PrzesuniecieX = rnd(400 * WspolczynnikSkali - zoom * lewy);
    PrzesuniecieY = rnd((WysokoscPanelu - 400) * WspolczynnikSkali - zoom * gorny);
    forma.NarysujMape();
    forma.STUDNIA->show();
    forma.ChB_OdczytRzedn->click();
    forma.CB_RodzajeOCR->setCurrentText(QStringLiteral("OCRrast"));
    const QPoint a = Piksel(lewy, gorny);
    const QPoint b = Piksel(prawy, dolny);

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
