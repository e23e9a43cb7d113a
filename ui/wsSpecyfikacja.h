// wsSpecyfikacja.h: the configuration editor PanelSpecyfikacja: a floating panel whose labels, labelled edits,
// check boxes and lists are built at run time from a configuration's ordered records and write their values back
// into them; opening a configuration file into it, saving it as one, clearing it.
#pragma once

#include "network/mcKonfiguracje.h"
#include "ui/wsKontrolki.h"

#include <QPointer>

#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace platform {
class Dialogs;
}

class TPanelSpecyfikacji : public PanelPlywajacy {
    Q_OBJECT
  public:
    // The panel with its fixed controls (title bar, name edit, "UWAGI:", notes, buttons) and the built-in content.
    explicit TPanelSpecyfikacji(QWidget* rodzic);

    // Replaces the configuration's controls, the name and the notes by those of k.
    void UstawKonfiguracje(const TKonfiguracjaStudni& k);
    // The configuration as the panel shows it now: the name edit, the records with the values of their controls
    // (a label captioned "UWAGI:" and a labelled edit named "LE_Bet_TypStud" are not recorded), the notes, and the
    // template "Raport.fr3".
    TKonfiguracjaStudni Konfiguracja() const;
    // The control built for record i of the configuration (null when that record has none).
    QWidget* Kontrolka(size_t i) const;

    // "Wyczyść": labelled edits but the name emptied, check boxes cleared, lists with no item chosen, every note line
    // emptied (their number stays).
    void Wyczysc();
    // "Zapisz": asks where to save the configuration under its name and writes it; messages through dialogi. Gives
    // whether a file was written.
    bool Zapisz(platform::Dialogs& dialogi, const QString& folderKonfiguracji);
    // "Edytuj konfigurację studni": asks for a configuration file and reads it into the panel; a file that does not
    // read, or whose name is not the configuration's own (case aside), leaves the panel as it was. Gives whether the
    // panel now shows the file.
    bool Otworz(platform::Dialogs& dialogi, const QString& folderKonfiguracji);

    PasekTytulu* PanelSpec_Pasek = nullptr;
    QToolButton* PanelSpecPasekZamknij = nullptr;
    QLabel* L14 = nullptr;
    EdycjaZEtykieta* LE_Bet_TypStud = nullptr;
    QPlainTextEdit* Mem_Beton_Uwagi = nullptr;
    QPushButton* ButZapiszSpec = nullptr;
    QPushButton* ButWyczyscSpec = nullptr;
    QPushButton* ButZamknijSpec = nullptr;

  private:
    QWidget* UtworzKontrolkeRekordu(const TRekordKontrolki& r);
    void UstawUwagi(const QStringList& uwagi);
    QStringList Uwagi() const;

    TKonfiguracjaStudni mKonfiguracja;
    bool mUwagiZmienione = false;              // the notes memo was edited since its lines were set
    std::vector<QPointer<QWidget>> mKontrolki; // one per record of mKonfiguracja
};
