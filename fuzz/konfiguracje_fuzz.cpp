// konfiguracje_fuzz.cpp: libFuzzer target over the configuration member reader and the contact data reader. The
// first input byte picks the reader; whatever reads must write back and read again to the same records.
#include "network/mcKonfiguracje.h"
#include "platform/textfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    if (rozmiar == 0) {
        return 0;
    }
    const QByteArray bajty(reinterpret_cast<const char*>(dane + 1), static_cast<qsizetype>(rozmiar - 1));
    if (dane[0] & 1) {
        TKonfiguracjaStudni k;
        try {
            k = ParsujKonfiguracje(bajty);
        } catch (const platform::InOutError&) {
            return 0;
        }
        const QByteArray tekst = TekstKonfiguracji(k);
        const TKonfiguracjaStudni z = ParsujKonfiguracje(tekst);
        if (z != k || TekstKonfiguracji(z) != tekst) {
            std::abort();
        }
        for (const TRekordKontrolki& r : k.Rekordy) {
            if (r.Rodzaj == RodzajRekordu::Lista) {
                for (const QString& p : r.Pozycje) {
                    ParsujKinete(p);
                }
            }
        }
        KinetyKonfiguracji(QString::fromUtf8(bajty).split(QLatin1Char('\n')));
    } else {
        const bool tylkoPanel = (dane[0] & 2) != 0;
        const auto znana = [](const QString& n) { return n.startsWith(QLatin1Char('L')); };
        TDaneKontaktowe d;
        try {
            d = tylkoPanel ? ParsujDaneKontaktowe(bajty, znana) : ParsujDaneKontaktowe(bajty);
        } catch (const platform::InOutError&) {
            return 0;
        }
        const QByteArray tekst = TekstDanychKontaktowych(d);
        const TDaneKontaktowe z = ParsujDaneKontaktowe(tekst);
        if (z != d || TekstDanychKontaktowych(z) != tekst) {
            std::abort();
        }
    }
    return 0;
}
