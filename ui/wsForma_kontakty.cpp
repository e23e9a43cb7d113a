// wsForma_kontakty.cpp: the contact data file: filling the contact panel from it and writing the panel into it.
#include "ui/wsForma.h"

#include "platform/dialogs.h"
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
    platform::LineReader czytnik = platform::LineReader::fromFile(plik);
    // The reading ends at "EndControls" or, in a file cut short, at its end.
    for (int i = 0; i < 2; ++i) {
        if (czytnik.eof()) {
            return;
        }
        czytnik.line();
    }
    const QList<QWidget*> kontrolki = Panel_Kontakt->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    while (!czytnik.eof()) {
        const QString slowo = czytnik.line();
        if (slowo == QLatin1String("EndControls")) {
            return;
        }
        const bool etykieta = slowo == QLatin1String("LABEL");
        if (!etykieta && slowo != QLatin1String("LABELEDEDIT")) {
            continue;
        }
        if (czytnik.eof()) {
            return;
        }
        const QString nazwa = czytnik.line();
        // A name that matches no control leaves its number and text lines to be read (and skipped) as keywords.
        // Unnamed controls (the edits' own captions) never match.
        if (nazwa.isEmpty()) {
            continue;
        }
        for (QWidget* kontrolka : kontrolki) {
            if (kontrolka->objectName() != nazwa) {
                continue;
            }
            // Position (and width) lines: read and checked, their values unused.
            for (int i = 0; i < (etykieta ? 2 : 3); ++i) {
                if (czytnik.eof()) {
                    return;
                }
                czytnik.integer();
            }
            if (czytnik.eof()) {
                return;
            }
            UstawTekst(kontrolka, czytnik.line());
        }
    }
}

void TFORMA::ButZpiszKontaktClick()
{
    try {
        platform::LineWriter plik(PlikKontaktow);
        plik.line(QStringLiteral("Telbra KWT-NV : Dane Kontaktowe"));
        plik.line(QStringLiteral("Kontakt.fr3"));
        for (QObject* dziecko : Panel_Kontakt->children()) {
            if (auto* edycja = qobject_cast<EdycjaZEtykieta*>(dziecko)) {
                plik.line(QStringLiteral("LABELEDEDIT"));
                plik.line(edycja->objectName());
                plik.integer(edycja->x());
                plik.integer(edycja->y());
                plik.integer(edycja->width());
                plik.line(edycja->text());
                plik.line(edycja->EditLabel()->text());
            } else if (auto* etykieta = qobject_cast<QLabel*>(dziecko);
                       etykieta != nullptr && qobject_cast<EtykietaEdycji*>(dziecko) == nullptr) {
                plik.line(QStringLiteral("LABEL"));
                plik.line(etykieta->objectName());
                plik.integer(etykieta->x());
                plik.integer(etykieta->y());
                plik.line(etykieta->text());
            }
        }
        plik.line(QStringLiteral("EndControls"));
        plik.commit();
    } catch (const platform::InOutError&) {
        // The old file stays whole: the writer replaces it only on success.
        mDialogi.message(QStringLiteral("Błąd zapisu pliku Kontaktów!"));
    }
}

void TFORMA::Kontakt_Pasek_ZamknijClick()
{
    Panel_Kontakt->hide();
    ButZpiszKontaktClick();
}
