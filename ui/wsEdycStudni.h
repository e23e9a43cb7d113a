// wsEdycStudni.h: the selected-manholes panel EdycStudni: gives every selected manhole another configuration,
// removes the selected manholes from the map, starts their report and closes.
#pragma once

#include "ui/wsKontrolki.h"

#include <QString>
#include <QStringList>

#include <map>

class QComboBox;
class QPushButton;
class TFORMA;

class TEdycStudni : public PanelPlywajacy {
    Q_OBJECT
  public:
    // The panel (hidden) with its controls, in the window's client area; the commands act through forma.
    TEdycStudni(QWidget* rodzic, TFORMA& forma);

    // "Zmień": the configuration of the combo's text for every selected manhole (none for "różne"), then the
    // prefabricated bases that the configurations no longer offer are dropped and every manhole takes its
    // configuration's own name. A typed name is the listed one it equals (case aside); a name not listed, or a
    // configuration it needs that is missing, changes nothing and says so.
    void EdycStud_ZmienClick();
    // "Usuń": as the Delete key, the selected manholes leave the map (the others keep their order), the parameters
    // panel closes on a removed one, and their copies leave the selection.
    void EdycStud_UsunClick();
    // "Raport": the report of the selected manholes.
    void EdycStud_ZestClick();
    // "Zamknij" and the title bar's "×": the tools and the selection marks are reset and the panel hidden; the
    // copies of the selection stay.
    void EdycStud_ZamknijClick();
    void EdycStud_Pasek_ZamknijClick();

    PasekTytulu* EdycStud_Pasek = nullptr;
    QToolButton* EdycStud_Pasek_Zamknij = nullptr;
    QLabel* L17 = nullptr;
    QComboBox* EdycStud_CBTypStud = nullptr;
    QPushButton* EdycStud_Zmien = nullptr;
    QPushButton* EdycStud_Usun = nullptr;
    QPushButton* EdycStud_Zest = nullptr;
    QPushButton* EdycStud_Zamknij = nullptr;

  private:
    // The lines of the configuration's member, read once per command; nothing when it cannot be found.
    const QStringList* Konfiguracja(std::map<QString, QStringList>& wczytane, const QString& nazwa) const;

    TFORMA& mForma;
};

// Whether the configuration's lines up to and including "EndControls" hold the prefabricated base exactly.
bool KonfiguracjaMaKinete(const QStringList& linie, const QString& kineta);
