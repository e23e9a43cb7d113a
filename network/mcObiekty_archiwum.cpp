// mcObiekty_archiwum.cpp: the project archive ".kwt": packing the text member with the configurations, the contact
// data and the raster pictures; checking and unpacking an archive from elsewhere; putting its files in place.
#include "network/mcObiekty.h"

#include "platform/folders.h"
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using platform::InOutError;

namespace {

const QString NazwaKontaktow = QStringLiteral("Kontakty.stp");

bool NazwaRowna(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool Rozszerzenie(const QString& nazwa, const char* koncowka)
{
    return nazwa.endsWith(QLatin1String(koncowka), Qt::CaseInsensitive);
}

void SortujNazwy(QStringList& nazwy)
{
    std::sort(nazwy.begin(), nazwy.end(), [](const QString& a, const QString& b) {
        const int r = QString::compare(a, b, Qt::CaseInsensitive);
        return r != 0 ? r < 0 : a < b;
    });
}

QString ZUkosnikiem(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

[[noreturn]] void BladArchiwum(const std::exception& e)
{
    throw InOutError(e.what());
}

// Copies a file over the target through a temporary beside it, so a failed copy leaves the target whole.
bool KopiujPlik(const QString& zrodlo, const QString& cel)
{
    QFile wejscie(zrodlo);
    if (!wejscie.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile wyjscie(cel);
    if (!wyjscie.open(QIODevice::WriteOnly)) {
        return false;
    }
    char bufor[64 * 1024];
    for (;;) {
        const qint64 n = wejscie.read(bufor, sizeof bufor);
        if (n < 0) {
            wyjscie.cancelWriting();
            return false;
        }
        if (n == 0) {
            break;
        }
        if (wyjscie.write(bufor, n) != n) {
            wyjscie.cancelWriting();
            return false;
        }
    }
    return wyjscie.commit();
}

} // namespace

void ZapiszArchiwumProjektu(const QString& sciezkaKwt, const QString& folderTypyStudni,
                            const std::optional<QByteArray>& kontakty, const QString& folderRoboczy)
{
    // The member is named as the project file without its last letter: Osiedle.kwt holds Osiedle.kw. Any other
    // extension would give an archive without a ".kw" member, which no one could open.
    const QString nazwaProjektu = QFileInfo(sciezkaKwt).fileName();
    if (!nazwaProjektu.endsWith(QLatin1String(".kwt"), Qt::CaseInsensitive) || nazwaProjektu.size() < 5) {
        throw InOutError("Nieprawidłowa nazwa pliku projektu: " + sciezkaKwt.toStdString());
    }
    const QString nazwaCzlonu = nazwaProjektu.chopped(1);

    try {
        // The configurations and the contact data in name order, then the member, then the pictures, as a listing
        // of "*.stp;*.kw;*.jpg" would give them. The contact data are the caller's, never a file of the folder.
        std::vector<platform::ZipMember> wpisy;
        const QString typy = ZUkosnikiem(folderTypyStudni);
        QStringList stp = platform::listFiles(folderTypyStudni, QStringLiteral("*.stp"));
        stp.removeIf([](const QString& n) { return NazwaRowna(n, NazwaKontaktow); });
        if (kontakty) {
            stp.append(NazwaKontaktow);
            SortujNazwy(stp);
        }
        for (const QString& n : stp) {
            wpisy.push_back(kontakty && n == NazwaKontaktow ? platform::ZipMember::fromBytes(n, *kontakty)
                                                            : platform::ZipMember::fromFile(n, typy + n));
        }
        const size_t miejsceCzlonu = wpisy.size();
        if (PodkladMapy && PodkladMapy->JestRaster) {
            const QString robocze = ZUkosnikiem(folderRoboczy);
            for (const QString& n : {QStringLiteral("mapka.jpg"), QStringLiteral("temp.jpg")}) {
                if (QFileInfo(robocze + n).isFile()) {
                    wpisy.push_back(platform::ZipMember::fromFile(n, robocze + n));
                }
            }
        }
        // An archive that the opening would refuse as too large is not written in place of a good one.
        std::uint64_t razem = 0;
        for (const platform::ZipMember& w : wpisy) {
            razem += w.plainSize();
        }
        auto zaDuzy = [](const std::string& bajty) {
            return InOutError("Projekt jest za duży do zapisania: " + bajty + " bajtów");
        };
        if (razem > platform::defaultExtractLimit) {
            throw zaDuzy(std::to_string(razem));
        }
        // The member is written in parts on every processor, each part deflated as it is written, and held only
        // deflated; the size check stops the writing once the member would not fit.
        const TCzesciProjektu czesci = PodzielProjekt();
        auto czlon = platform::deflateTextParts(
            czesci.Liczba(), [&czesci](size_t i, platform::LineWriter& plik) { czesci.Zapisz(i, plik); },
            platform::defaultExtractLimit - razem);
        if (!czlon) {
            throw zaDuzy("ponad " + std::to_string(platform::defaultExtractLimit));
        }
        wpisy.insert(wpisy.begin() + static_cast<std::ptrdiff_t>(miejsceCzlonu),
                     platform::ZipMember::fromDeflated(nazwaCzlonu,
                                                       std::make_shared<platform::DeflatedMember>(std::move(*czlon))));
        platform::writeZip(sciezkaKwt, wpisy);
    } catch (const platform::ZipError& e) {
        BladArchiwum(e);
    }
}

QString SciezkaZRozszerzeniemKwt(const QString& sciezka)
{
    // Only the file name's last dot counts, never a dot of a folder.
    const qsizetype ukosnik = sciezka.lastIndexOf(u'/');
    const qsizetype kropka = sciezka.lastIndexOf(u'.');
    const QString bez = kropka > ukosnik ? sciezka.left(kropka) : sciezka;
    return bez + QStringLiteral(".kwt");
}

TArchiwumProjektu RozpakujProjekt(const QString& archiwum, const QString& folderTemp)
{
    // Checked whole before the unpacking folder is touched. The member is the first "*.kw" by name.
    QStringList czlony;
    try {
        for (const platform::ZipEntry& e : platform::listZip(archiwum)) {
            if (e.isSymlink || e.isSpecial || e.isDirectory ||
                !platform::isSafeMemberName(e.name, platform::ExtractPolicy::BareNamesOnly)) {
                throw InOutError("Niedozwolony element archiwum projektu: " + e.name.toStdString());
            }
            if (Rozszerzenie(e.name, ".kw")) {
                czlony.append(e.name);
            }
        }
        if (czlony.isEmpty()) {
            throw InOutError("Archiwum projektu nie zawiera pliku .kw: " + archiwum.toStdString());
        }
    } catch (const platform::ZipError& e) {
        BladArchiwum(e);
    }
    SortujNazwy(czlony);

    OproznijFolder(folderTemp);
    try {
        // The member is read into memory and never unpacked; the other files go into the unpacking folder.
        TArchiwumProjektu wynik;
        wynik.NazwaCzlonu = czlony.front();
        QStringList nazwy = platform::extractZip(archiwum, folderTemp, platform::ExtractPolicy::BareNamesOnly,
                                                 platform::defaultExtractLimit, {wynik.NazwaCzlonu});
        SortujNazwy(nazwy);
        const QString temp = ZUkosnikiem(folderTemp);
        for (const QString& n : nazwy) {
            if (Rozszerzenie(n, ".kw")) {
                continue;
            } else if (NazwaRowna(n, NazwaKontaktow)) {
                wynik.PlikKontaktow = temp + n;
            } else if (Rozszerzenie(n, ".stp")) {
                wynik.Konfiguracje.append(temp + n);
            } else if (NazwaRowna(n, QStringLiteral("mapka.jpg"))) {
                wynik.Mapka = temp + n;
            } else if (NazwaRowna(n, QStringLiteral("temp.jpg"))) {
                wynik.TempJpg = temp + n;
            }
        }
        // The member's text and what it makes share one budget that grows with the text as inflated. A member
        // larger than the archive can inflate to, than the unpacking allows or than half the memory is refused
        // before it is inflated.
        const uint64_t archiwumBajty = static_cast<uint64_t>(QFileInfo(archiwum).size());
        const uint64_t najwiecej = std::min({platform::defaultExtractLimit, PamiecProjektu(UINT64_MAX),
                                             archiwumBajty * platform::maximumDeflateRatio + 65536});
        std::vector<std::uint64_t> czesci;
        const QByteArray tekst = platform::readZipMember(archiwum, wynik.NazwaCzlonu, najwiecej, &czesci);
        const uint64_t budzet = PamiecProjektu(static_cast<uint64_t>(tekst.size()));
        wynik.Dane = ParsujProjekt(tekst, czesci, budzet - std::min(budzet, static_cast<uint64_t>(tekst.size())));
        return wynik;
    } catch (const platform::ZipError& e) {
        OproznijFolder(folderTemp);
        BladArchiwum(e);
    } catch (...) {
        OproznijFolder(folderTemp);
        throw;
    }
}

QStringList UmiescPlikiProjektu(const TArchiwumProjektu& archiwum, const QString& folderRoboczy,
                                const QString& folderTypyStudni, const QString& plikKontaktow)
{
    if (!archiwum.PlikKontaktow.isEmpty()) {
        QDir().mkpath(QFileInfo(plikKontaktow).absolutePath());
        KopiujPlik(archiwum.PlikKontaktow, plikKontaktow);
    }

    // Pictures of an earlier project must not stand in for the ones this project lacks.
    const QString robocze = ZUkosnikiem(folderRoboczy);
    QFile::remove(robocze + QStringLiteral("mapka.jpg"));
    QFile::remove(robocze + QStringLiteral("temp.jpg"));
    if (!archiwum.Mapka.isEmpty()) {
        KopiujPlik(archiwum.Mapka, robocze + QStringLiteral("mapka.jpg"));
    }
    if (!archiwum.TempJpg.isEmpty()) {
        KopiujPlik(archiwum.TempJpg, robocze + QStringLiteral("temp.jpg"));
    }

    const QString typy = ZUkosnikiem(folderTypyStudni);
    for (const char* maska : {"*.kwt", "*.kw", "*.jpg", "*.stp"}) {
        for (const QString& n : platform::listFiles(folderTypyStudni, QLatin1String(maska))) {
            QFile::remove(typy + n);
        }
    }
    QStringList nazwy;
    for (const QString& sciezka : archiwum.Konfiguracje) {
        const QString n = QFileInfo(sciezka).fileName();
        if (KopiujPlik(sciezka, typy + n)) {
            nazwy.append(n.chopped(4));
        }
    }
    return nazwy;
}

void OproznijFolder(const QString& folder)
{
    QDir dir(folder);
    const QStringList pliki = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : pliki) {
        dir.remove(n);
    }
}
