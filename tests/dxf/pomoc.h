// pomoc.h: helpers of the DXF tests: fixture paths, the ezdxf oracles, DXF text made from records, a reader run
// that collects the messages.
#pragma once

#include "dxf/mcDxf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <utility>
#include <vector>

namespace testdxf {

inline std::string Sciezka(const std::string& nazwa)
{
    return std::string(KWT_FIXTURES) + "/dxf/" + nazwa;
}

inline QJsonObject Wyrocznia(const std::string& nazwa)
{
    QFile f(QString::fromStdString(Sciezka(nazwa + ".json")));
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// DXF text from (code, value) records; codes right-aligned to three characters unless bezWyrownania.
inline std::string Dxf(const std::vector<std::pair<int, std::string>>& rekordy, bool bezWyrownania = false,
                       const char* koniecLinii = "\n")
{
    std::string s;
    for (const auto& [kod, wartosc] : rekordy) {
        std::string k = std::to_string(kod);
        if (!bezWyrownania && k.size() < 3) {
            k.insert(0, 3 - k.size(), ' ');
        }
        s += k + koniecLinii + wartosc + koniecLinii;
    }
    return s;
}

// Runs the count and read passes on text, collecting the messages.
struct Odczyt {
    DTempDxf dxf;
    std::vector<std::string> komunikaty;

    Odczyt()
    {
        dxf.Komunikat = [this](std::string_view t) { komunikaty.emplace_back(t); };
    }
    void Czytaj(const std::string& dane)
    {
        dxf.ZliczObiekty(std::string_view(dane));
        dxf.OdczytajObiekty(std::string_view(dane));
    }
    void CzytajPlik(const std::string& nazwa)
    {
        dxf.ZliczObiekty(Sciezka(nazwa));
        dxf.OdczytajObiekty(Sciezka(nazwa));
    }
    void Rozwin()
    {
        dxf.PrzepiszZBlokow();
        dxf.PrzepiszDoObiektow();
        dxf.UstalZasieg();
    }
};

// Entity list sizes of one scope by the oracle's kind names.
inline std::vector<std::pair<const char*, size_t>> Liczby(const DEntities& e)
{
    return {{"POINT", e.Punkty.size()},     {"LINE", e.Linie.size()},         {"XLINE", e.Proste.size()},
            {"RAY", e.Polproste.size()},    {"POLYLINE", e.Polilinie.size()}, {"LWPOLYLINE", e.LWPolilinie.size()},
            {"LEADER", e.Odnosniki.size()}, {"SOLID", e.Wypelnienia.size()},  {"MLINE", e.MLinie.size()},
            {"SPLINE", e.Splajny.size()},   {"ARC", e.Luki.size()},           {"CIRCLE", e.Okregi.size()},
            {"ELLIPSE", e.Elipsy.size()},   {"TEXT", e.Teksty.size()},        {"MTEXT", e.MTeksty.size()},
            {"HATCH", e.Kreskowania.size()}};
}

} // namespace testdxf
