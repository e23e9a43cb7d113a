// wsForma_raport.cpp: the report commands of the main window: the report of the selected manholes with its parts
// panel, and the preview of the manhole in the parameters panel.
#include "ui/wsForma.h"
#include "ui/wsRaport.h"

#include "drawing/mcGlobalne.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/report.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {

QString FolderRaportow()
{
    return FolderProgramu + QStringLiteral("Raporty/");
}

std::vector<const TWezel*> Wybrane()
{
    std::vector<const TWezel*> studnie;
    studnie.reserve(ZaznaczoneStudnie.size());
    for (const auto& s : ZaznaczoneStudnie) {
        studnie.push_back(s.get());
    }
    return studnie;
}

// The question before a report with incomplete manholes; a long list names its first manholes and the count.
QString PytanieONiepelnychDanych(const QStringList& niepelne)
{
    constexpr qsizetype Wymienione = 30;
    QString lista = niepelne.mid(0, Wymienione).join(QStringLiteral(", "));
    if (niepelne.size() > Wymienione) {
        lista += QStringLiteral(" i inne (razem: %1)").arg(niepelne.size());
    }
    return QStringLiteral("Studnie z niepełnymi danymi: ") + lista + QStringLiteral(".\nCzy mimo to utworzyć raport?");
}

} // namespace

platform::Report& TFORMA::Raport()
{
    if (!frxReport1) {
        frxReport1 = std::make_unique<platform::Report>();
    }
    return *frxReport1;
}

void TFORMA::MenuRaport_ZSClick()
{
    if (ZaznaczoneStudnie.empty()) {
        mDialogi.message(QStringLiteral("Najpierw zaznacz studnie"));
        return;
    }
    if (!CB_DaneKont->isChecked() && !CB_TypyStud->isChecked() && !CB_ZegaryStud->isChecked()) {
        mDialogi.message(QStringLiteral("Nie wybrano żadnej składowej raportu"));
        return;
    }
    QStringList lista;
    for (int i = 0; i < CLB_Typy->count(); ++i) {
        lista.append(CLB_Typy->item(i)->text());
    }
    const TSkladoweRaportu skladowe{CB_DaneKont->isChecked(), CB_TypyStud->isChecked(), CB_ZegaryStud->isChecked()};
    const std::vector<const TWezel*> studnie = Wybrane();
    // Nothing is printed as if it were entered, and no manhole is left out, without the user knowing.
    if (const QStringList niepelne = StudnieZNiepelnymiDanymi(studnie, skladowe, lista, FolderTypyStudni);
        !niepelne.isEmpty() && !mDialogi.question(PytanieONiepelnychDanych(niepelne))) {
        return;
    }
    platform::Report& raport = Raport();
    // The order's contact data as this window shows them: the per-user file may hold another running program's.
    const QStringList nazwy = PrzygotujRaport(raport, studnie, skladowe, KontaktyRaportu(DaneKontaktowePanelu()), lista,
                                              FolderTypyStudni, FolderRaportow());
    if (skladowe.Konfiguracje) {
        LB_DodaneDoZest->clear();
        LB_DodaneDoZest->addItems(nazwy);
    }
    mDialogi.showReport(raport.pages());
}

void TFORMA::But_PodgladStudniClick()
{
    if (!StudniaBiezaca || StudniaBiezaca->ozn.empty()) {
        mDialogi.message(QStringLiteral("Najpierw zapisz studnię!"));
        return;
    }
    platform::Report& raport = Raport();
    raport.loadTemplate(FolderRaportow() + QStringLiteral("Podglad_Studni.fr3"));
    UstawZmienneStudni(raport, 1, *StudniaBiezaca);
    UstawPrzylaczaZegara(raport, 1, SrodekZegaraPodgladu, *StudniaBiezaca);
    raport.prepare(true);
    mDialogi.showReport(raport.pages());
}

void TFORMA::ButZamknijKonfigClick()
{
    Panel_Konfig->hide();
}

void TFORMA::PodlaczRaport()
{
    Podlacz(MenuRaport_ZS, &QAction::triggered, &TFORMA::MenuRaport_ZSClick);
    Podlacz(But_PodgladStudni, &QPushButton::clicked, &TFORMA::But_PodgladStudniClick);
    Podlacz(ButZamknijKonfig, &QPushButton::clicked, &TFORMA::ButZamknijKonfigClick);
}
