// wsForma_kontakty.cpp: the contact panel: filled from the contact data file, written into it, cleared and closed.
#include "ui/wsForma.h"

#include "platform/dialogs.h"
#include "network/mcKonfiguracje.h"
#include "platform/textfile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

QString PlikKontaktow;

namespace {

void UstawTekst(QWidget* kontrolka, const QString& tekst)
{
    if (auto* etykieta = qobject_cast<QLabel*>(kontrolka)) {
        etykieta->setText(tekst);
    } else if (auto* edycja = qobject_cast<QLineEdit*>(kontrolka)) {
        edycja->setText(tekst);
    } else if (auto* przycisk = qobject_cast<QAbstractButton*>(kontrolka)) {
        przycisk->setText(tekst);
    }
}

} // namespace

void TFORMA::WczytajDaneKontaktowe(const QString& plik)
{
    // Only the panel's own labels and labelled edits take texts; unnamed controls never match.
    const QList<QWidget*> kontrolki = Panel_Kontakt->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const auto kontrolka = [&kontrolki](const QString& nazwa) -> QWidget* {
        if (nazwa.isEmpty()) {
            return nullptr;
        }
        for (QWidget* k : kontrolki) {
            if (k->objectName() == nazwa) {
                return k;
            }
        }
        return nullptr;
    };
    const TDaneKontaktowe dane =
        CzytajDaneKontaktowe(plik, [&kontrolka](const QString& nazwa) { return kontrolka(nazwa) != nullptr; });
    for (const TRekordKontrolki& r : dane.Rekordy) {
        UstawTekst(kontrolka(r.Nazwa), r.Rodzaj == RodzajRekordu::Etykieta ? r.Podpis : r.Tekst);
    }
}

TDaneKontaktowe TFORMA::DaneKontaktowePanelu() const
{
    TDaneKontaktowe dane;
    for (QObject* dziecko : Panel_Kontakt->children()) {
        TRekordKontrolki r;
        if (auto* edycja = qobject_cast<EdycjaZEtykieta*>(dziecko)) {
            r.Rodzaj = RodzajRekordu::Edycja;
            r.Nazwa = edycja->objectName();
            r.Lewo = edycja->x();
            r.Gora = edycja->y();
            r.Szerokosc = edycja->width();
            r.Tekst = edycja->text();
            r.Podpis = edycja->EditLabel()->text();
        } else if (auto* etykieta = qobject_cast<QLabel*>(dziecko);
                   etykieta != nullptr && qobject_cast<EtykietaEdycji*>(dziecko) == nullptr) {
            r.Rodzaj = RodzajRekordu::Etykieta;
            r.Nazwa = etykieta->objectName();
            r.Lewo = etykieta->x();
            r.Gora = etykieta->y();
            r.Podpis = etykieta->text();
        } else {
            continue;
        }
        dane.Rekordy.push_back(std::move(r));
    }
    return dane;
}

void TFORMA::ButZpiszKontaktClick()
{
    try {
        // The old file stays whole: the writer replaces it only on success.
        ZapiszDaneKontaktowe(PlikKontaktow, DaneKontaktowePanelu());
    } catch (const platform::InOutError&) {
        mDialogi.message(QStringLiteral("Błąd zapisu pliku Kontaktów!"));
    }
}

void TFORMA::ButWyczyscKontaktClick()
{
    for (EdycjaZEtykieta* edycja : Panel_Kontakt->findChildren<EdycjaZEtykieta*>(QString(), Qt::FindDirectChildrenOnly)) {
        edycja->clear();
    }
}

void TFORMA::ButZamknijKontaktClick()
{
    Kontakt_Pasek_ZamknijClick();
}

void TFORMA::Kontakt_Pasek_ZamknijClick()
{
    Panel_Kontakt->hide();
    ButZpiszKontaktClick();
}
