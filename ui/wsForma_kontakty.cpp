// wsForma_kontakty.cpp: filling the contact panel from the contact data file.
#include "ui/wsForma.h"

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
