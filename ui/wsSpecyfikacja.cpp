// wsSpecyfikacja.cpp: the configuration editor: its fixed controls, the controls built from the records, the write
// back into the records, and the open, save and clear commands.
#include "ui/wsSpecyfikacja.h"

#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString FiltrKonfiguracji = QStringLiteral("Konfiguracje studni KWT |*.stp|");
const QString PodpisUwag = QStringLiteral("UWAGI:");
const QString NazwaEdycjiNazwy = QStringLiteral("LE_Bet_TypStud");

// Positions from a file are kept in the records as they are; the controls stay within what a widget can take.
int Polozenie(int32_t v)
{
    return std::clamp<int32_t>(v, -100000, 100000);
}

int Szerokosc(int32_t v)
{
    return std::clamp<int32_t>(v, 0, 100000);
}

bool Zapisywany(const TRekordKontrolki& r)
{
    if (r.Rodzaj == RodzajRekordu::Etykieta) {
        return r.Podpis != PodpisUwag;
    }
    if (r.Rodzaj == RodzajRekordu::Edycja) {
        return r.Nazwa != NazwaEdycjiNazwy;
    }
    return true;
}

} // namespace

TPanelSpecyfikacji::TPanelSpecyfikacji(QWidget* rodzic)
    : PanelPlywajacy(rodzic, QStringLiteral("PanelSpecyfikacja"), 620, 420)
{
    PanelSpec_Pasek = DodajPasek(QStringLiteral("PanelSpec_Pasek"), QStringLiteral("Konfiguracja studni"));
    PanelSpecPasekZamknij = PanelSpec_Pasek->DodajZamknij(QStringLiteral("PanelSpecPasekZamknij"));

    L14 = UtworzKontrolke<QLabel>(this, QStringLiteral("L14"), PodpisUwag);
    L14->move(20, 342);
    L14->adjustSize();
    LE_Bet_TypStud = new EdycjaZEtykieta(this);
    LE_Bet_TypStud->setObjectName(NazwaEdycjiNazwy);
    LE_Bet_TypStud->EditLabel()->setText(QStringLiteral("Nazwa konfiguracji:"));
    QFont pogrubiona = LE_Bet_TypStud->EditLabel()->font();
    pogrubiona.setBold(true);
    LE_Bet_TypStud->EditLabel()->setFont(pogrubiona);
    LE_Bet_TypStud->UstawPolozenieEtykiety(EdycjaZEtykieta::Polozenie::Lewo);
    LE_Bet_TypStud->setGeometry(136, 40, 186, 20);

    Mem_Beton_Uwagi = UtworzKontrolke<QPlainTextEdit>(this, QStringLiteral("Mem_Beton_Uwagi"));
    Mem_Beton_Uwagi->setGeometry(20, 358, 480, 54);
    connect(Mem_Beton_Uwagi, &QPlainTextEdit::textChanged, this, [this] { mUwagiZmienione = true; });
    auto przycisk = [this](const QString& nazwa, const QString& tekst, int y) {
        QPushButton* b = UtworzKontrolke<QPushButton>(this, nazwa, tekst);
        b->setGeometry(520, y, 85, 24);
        return b;
    };
    ButZapiszSpec = przycisk(QStringLiteral("ButZapiszSpec"), QStringLiteral("Zapisz"), 330);
    ButWyczyscSpec = przycisk(QStringLiteral("ButWyczyscSpec"), QStringLiteral("Wyczyść"), 358);
    ButZamknijSpec = przycisk(QStringLiteral("ButZamknijSpec"), QStringLiteral("Zamknij"), 386);

    UstawKonfiguracje(KonfiguracjaWbudowana());
}

QWidget* TPanelSpecyfikacji::UtworzKontrolkeRekordu(const TRekordKontrolki& r)
{
    switch (r.Rodzaj) {
    case RodzajRekordu::Etykieta: {
        QLabel* l = UtworzKontrolke<QLabel>(this, r.Nazwa, r.Podpis);
        l->move(Polozenie(r.Lewo), Polozenie(r.Gora));
        l->adjustSize();
        return l;
    }
    case RodzajRekordu::Edycja: {
        auto* e = new EdycjaZEtykieta(this);
        e->setObjectName(r.Nazwa);
        e->UstawPolozenieEtykiety(EdycjaZEtykieta::Polozenie::Lewo);
        e->setGeometry(Polozenie(r.Lewo), Polozenie(r.Gora), Szerokosc(r.Szerokosc), 20);
        e->setText(r.Tekst);
        e->EditLabel()->setText(r.Podpis);
        e->DopasujEtykiete();
        return e;
    }
    case RodzajRekordu::PoleWyboru: {
        QCheckBox* c = UtworzKontrolke<QCheckBox>(this, r.Nazwa, r.Podpis);
        c->move(Polozenie(r.Lewo), Polozenie(r.Gora));
        c->adjustSize();
        c->setChecked(r.Zaznaczony());
        return c;
    }
    case RodzajRekordu::Lista: {
        QComboBox* c = UtworzKontrolke<QComboBox>(this, r.Nazwa);
        c->setGeometry(Polozenie(r.Lewo), Polozenie(r.Gora), Szerokosc(r.Szerokosc), 21);
        c->addItems(r.Pozycje);
        // A text that is no item is shown without becoming one.
        c->setPlaceholderText(r.Tekst);
        c->setCurrentIndex(c->findText(r.Tekst));
        if (r.Nazwa.contains(QStringLiteral("KinetyPrefabrykowane"))) {
            c->hide();
        }
        return c;
    }
    }
    return nullptr;
}

void TPanelSpecyfikacji::UstawKonfiguracje(const TKonfiguracjaStudni& k)
{
    for (const QPointer<QWidget>& w : mKontrolki) {
        delete w.data();
    }
    mKontrolki.clear();
    mKonfiguracja = k;
    LE_Bet_TypStud->setText(k.Nazwa);
    for (const TRekordKontrolki& r : mKonfiguracja.Rekordy) {
        QWidget* w = UtworzKontrolkeRekordu(r);
        // Shown with the panel unless built hidden.
        if (w && !w->isHidden()) {
            w->show();
        }
        mKontrolki.emplace_back(w);
    }
    UstawUwagi(k.Uwagi);
}

void TPanelSpecyfikacji::UstawUwagi(const QStringList& uwagi)
{
    mKonfiguracja.Uwagi = uwagi;
    Mem_Beton_Uwagi->setPlainText(uwagi.join(QLatin1Char('\n')));
    mUwagiZmienione = false;
}

QStringList TPanelSpecyfikacji::Uwagi() const
{
    // The memo cannot tell one empty line from none: until it is edited, the lines it was given count; a memo the
    // user emptied holds no line.
    if (!mUwagiZmienione) {
        return mKonfiguracja.Uwagi;
    }
    const QString tekst = Mem_Beton_Uwagi->toPlainText();
    if (tekst.isEmpty()) {
        return QStringList();
    }
    return tekst.split(QLatin1Char('\n'));
}

QWidget* TPanelSpecyfikacji::Kontrolka(size_t i) const
{
    return i < mKontrolki.size() ? mKontrolki[i].data() : nullptr;
}

TKonfiguracjaStudni TPanelSpecyfikacji::Konfiguracja() const
{
    TKonfiguracjaStudni k;
    k.Nazwa = LE_Bet_TypStud->text();
    k.Szablon = QStringLiteral("Raport.fr3");
    k.Uwagi = Uwagi();
    for (size_t i = 0; i < mKonfiguracja.Rekordy.size(); ++i) {
        TRekordKontrolki r = mKonfiguracja.Rekordy[i];
        if (!Zapisywany(r)) {
            continue;
        }
        QWidget* w = Kontrolka(i);
        if (auto* e = qobject_cast<EdycjaZEtykieta*>(w); e && r.Rodzaj == RodzajRekordu::Edycja) {
            r.Tekst = e->text();
        } else if (auto* c = qobject_cast<QCheckBox*>(w); c && r.Rodzaj == RodzajRekordu::PoleWyboru) {
            // A box reads as ticked in any state but "cbUnchecked" and is written back as the box shows it.
            r.Stan = c->isChecked() ? QStringLiteral("cbChecked") : QStringLiteral("cbUnchecked");
        } else if (auto* l = qobject_cast<QComboBox*>(w); l && r.Rodzaj == RodzajRekordu::Lista) {
            if (l->currentIndex() >= 0) {
                r.Tekst = l->currentText();
            }
        }
        k.Rekordy.push_back(std::move(r));
    }
    return k;
}

void TPanelSpecyfikacji::Wyczysc()
{
    for (size_t i = 0; i < mKonfiguracja.Rekordy.size(); ++i) {
        TRekordKontrolki& r = mKonfiguracja.Rekordy[i];
        QWidget* w = Kontrolka(i);
        if (auto* e = qobject_cast<EdycjaZEtykieta*>(w); e && r.Nazwa != NazwaEdycjiNazwy) {
            e->clear();
            r.Tekst.clear();
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setChecked(false);
            r.Stan = QStringLiteral("cbUnchecked");
        } else if (auto* l = qobject_cast<QComboBox*>(w)) {
            l->setPlaceholderText(QString());
            l->setCurrentIndex(-1);
            r.Tekst.clear();
        }
    }
    UstawUwagi(QStringList(static_cast<int>(Uwagi().size()), QString()));
}

bool TPanelSpecyfikacji::Zapisz(platform::Dialogs& dialogi, const QString& folderKonfiguracji)
{
    const QString nazwa = LE_Bet_TypStud->text();
    if (nazwa.isEmpty()) {
        dialogi.message(QStringLiteral("Wpisz nazwę konfiguracji studni!"));
        LE_Bet_TypStud->setFocus();
        return false;
    }
    if (nazwa.compare(QLatin1String("Kontakty"), Qt::CaseInsensitive) == 0) {
        dialogi.message(QStringLiteral("Nazwa Kontakty jest zarezerwowana!"));
        LE_Bet_TypStud->setFocus();
        return false;
    }
    // A pasted name may hold what the key filter keeps out; the name becomes a file name.
    if (!NazwaKonfiguracjiDozwolona(nazwa)) {
        dialogi.message(QStringLiteral("Nazwa konfiguracji studni nie może zawierać znaków < > : \" | ? * / \\"));
        LE_Bet_TypStud->setFocus();
        return false;
    }
    const std::optional<QString> wybrany =
        dialogi.saveFile(QStringLiteral("Zapisz konfigurację studni jako ..."), FiltrKonfiguracji,
                         QStringLiteral("stp"), nazwa, folderKonfiguracji, false);
    if (!wybrany) {
        return false;
    }
    QString sciezka = *wybrany;
    // The member is named after the file, and readers find a configuration by its name: the two must agree. The
    // extension may be written in any case ("Test.STP").
    const QString plik = QFileInfo(sciezka).fileName();
    const QString folder = QFileInfo(sciezka).absolutePath() + QLatin1Char('/');
    if (plik.size() != nazwa.size() + 4 || !plik.startsWith(nazwa) ||
        plik.right(4).compare(QLatin1String(".stp"), Qt::CaseInsensitive) != 0) {
        dialogi.message(QStringLiteral("Nazwa pliku musi być taka sama jak nazwa Konfiguracji Studni. Zmieniono "
                                       "nazwę pliku na prawidłową."));
        sciezka = folder + nazwa + QStringLiteral(".stp");
    }
    // A file whose name differs only in case is this configuration's file, as in a Windows folder: it is the one
    // replaced, so that the folder never holds the configuration twice.
    if (const QString obecny = ZnajdzPlikKonfiguracji(folder, nazwa); !obecny.isEmpty()) {
        sciezka = obecny;
    }
    // The only question about an existing file: the dialog was told not to ask its own.
    if (QFileInfo::exists(sciezka) &&
        !dialogi.question(QStringLiteral("Taka konfiguracja już istnieje. Czy nadpisać istniejącą konfigurację?"))) {
        return false;
    }
    try {
        // The old file is replaced only by a whole new one.
        ZapiszPlikKonfiguracji(sciezka, Konfiguracja());
    } catch (const platform::InOutError&) {
        dialogi.message(QStringLiteral("Błąd zapisu do pliku!"));
        return false;
    }
    return true;
}

bool TPanelSpecyfikacji::Otworz(platform::Dialogs& dialogi, const QString& folderKonfiguracji)
{
    const std::optional<QString> wybrany = dialogi.openFile(QStringLiteral("Wybierz konfigurację studni do edycji"),
                                                            FiltrKonfiguracji, folderKonfiguracji, QString());
    if (!wybrany) {
        dialogi.message(QStringLiteral("Nic nie wybrano!"));
        return false;
    }
    TKonfiguracjaStudni k;
    try {
        // Read whole before anything of the panel changes.
        // A file whose name is not the configuration's own would give its manholes a name no file has.
        if (const std::optional<QString> wewnatrz = NiezgodnaNazwaKonfiguracji(*wybrany)) {
            dialogi.message(KomunikatNiezgodnejNazwy(QFileInfo(*wybrany).fileName(), *wewnatrz));
            return false;
        }
        k = CzytajPlikKonfiguracji(*wybrany);
    } catch (const platform::InOutError&) {
        dialogi.message(QStringLiteral("Błąd odczytu pliku!"));
        return false;
    }
    UstawKonfiguracje(k);
    return true;
}
