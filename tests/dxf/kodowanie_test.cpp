// kodowanie_test.cpp: the encoding of DXF texts (the code page the header names, UTF-8 from AutoCAD 2007) against
// ezdxf's reading of files it wrote (fixtures/dxf/kodowanie_ezdxf.py), and the MTEXT codes against ezdxf's parser.
// DXF texts keep a U+FEFF at their start: only the file's first bytes are a byte-order mark.
#include "pomoc.h"

#include <gtest/gtest.h>

using testdxf::Dxf;
using testdxf::Odczyt;
using testdxf::Sciezka;
using testdxf::Wyrocznia;

namespace {

QJsonDocument Json(const std::string& nazwa)
{
    QFile f(QString::fromStdString(Sciezka(nazwa)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazwa;
    return QJsonDocument::fromJson(f.readAll());
}

std::string Linie(const QJsonArray& linie)
{
    QStringList l;
    for (const auto& x : linie) {
        l << x.toString();
    }
    return l.join('\n').toStdString();
}

} // namespace

TEST(KodowanieDxf, TextsOfAnsi1250Ansi1252AndUtf8FilesEqualEzdxfs)
{
    const QJsonObject w = Wyrocznia("kodowanie_ezdxf");
    ASSERT_EQ(w.size(), 3);
    for (auto it = w.begin(); it != w.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        Odczyt r;
        r.CzytajPlik(it.key().toStdString() + ".dxf");
        r.Rozwin();
        EXPECT_TRUE(r.komunikaty.empty());
        const QJsonArray teksty = it.value().toObject().value("TEXT").toArray();
        const QJsonArray mteksty = it.value().toObject().value("MTEXT").toArray();
        auto& e = r.dxf.Obiekty;
        ASSERT_EQ(e.Teksty.size(), static_cast<size_t>(teksty.size()));
        ASSERT_EQ(e.MTeksty.size(), static_cast<size_t>(mteksty.size()));
        for (qsizetype i = 0; i < teksty.size(); ++i) {
            EXPECT_EQ(e.Teksty[static_cast<size_t>(i)].Tekst, teksty[i].toString().toStdString());
        }
        for (qsizetype i = 0; i < mteksty.size(); ++i) {
            DMText& m = e.MTeksty[static_cast<size_t>(i)];
            m.Konwertuj();
            EXPECT_EQ(m.Tekst, Linie(mteksty[i].toArray()));
        }
    }
}

TEST(KodowanieDxf, EachWindowsCodePageTheHeaderNamesAndCp1250Otherwise)
{
    auto plik = [](const std::string& wersja, const std::string& strona, const std::string& tekst) {
        std::vector<std::pair<int, std::string>> r = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, wersja}};
        if (!strona.empty()) {
            r.insert(r.end(), {{9, "$DWGCODEPAGE"}, {3, strona}});
        }
        r.insert(r.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"}, {40, "1"},
                           {1, tekst}, {0, "ENDSEC"}, {0, "EOF"}});
        Odczyt o;
        o.Czytaj(Dxf(r));
        return o.dxf.Obiekty.Teksty.at(0).Tekst;
    };
    // Bytes of each code page as Python's codecs (ezdxf's) give them.
    const QJsonObject strony = Json("strony_kodowe.json").object();
    ASSERT_EQ(strony.size(), 10);
    for (auto it = strony.begin(); it != strony.end(); ++it) {
        const QJsonObject p = it.value().toObject();
        const QByteArray bajty = QByteArray::fromHex(p.value("bajty").toString().toLatin1());
        EXPECT_EQ(plik("AC1015", it.key().toStdString(), bajty.toStdString()), p.value("tekst").toString().toStdString())
            << it.key().toStdString();
    }
    const std::string oslash = "\xD8"; // Ø in CP1252, Ř in CP1250
    EXPECT_EQ(plik("AC1015", "ansi_1252", oslash), "Ø");
    EXPECT_EQ(plik("AC1015", "ANSI_932", oslash), "Ř");
    EXPECT_EQ(plik("AC1009", "", oslash), "Ř");
    EXPECT_EQ(plik("AC1032", "ANSI_1252", "Ø \xD8"), "Ø \xEF\xBF\xBD"); // UTF-8 whatever the code page
    // The header is taken where DXF readers take it, in the section that opens the file: texts never change their
    // code page halfway.
    Odczyt o;
    o.Czytaj(Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {1, oslash}, {0, "ENDSEC"}, {0, "SECTION"},
                  {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {0, "ENDSEC"}, {0, "SECTION"},
                  {2, "ENTITIES"}, {0, "TEXT"}, {1, oslash}, {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(o.dxf.Obiekty.Teksty.size(), 2u);
    EXPECT_EQ(o.dxf.Obiekty.Teksty[0].Tekst, "Ř");
    EXPECT_EQ(o.dxf.Obiekty.Teksty[1].Tekst, "Ř");
}

TEST(KodowanieDxf, MtextCodesAreRemovedAndTheTextKeptAsEzdxfReadsThem)
{
    const QJsonArray tabela = Json("mtext_ezdxf.json").array();
    ASSERT_GE(tabela.size(), 30);
    for (const auto& w : tabela) {
        const QJsonObject o = w.toObject();
        DMText m;
        m.Tekst = o.value("mtext").toString().toStdString();
        m.Konwertuj();
        EXPECT_EQ(m.Tekst, Linie(o.value("linie").toArray())) << o.value("mtext").toString().toStdString();
    }
}

TEST(KodowanieDxf, Utf8TextStartingWithByteOrderMarkKeepsIt)
{
    // A file of AutoCAD 2007 or later (UTF-8), itself starting with a byte-order mark.
    const std::string s =
        "\xEF\xBB\xBF" + Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1021"}, {0, "ENDSEC"},
                              {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"},
                              {40, "2.5"}, {1, "\xEF\xBB\xBFStudnia Ż"}, {0, "MTEXT"}, {8, "0"}, {10, "1"},
                              {20, "2"}, {40, "2.5"}, {1, "\xEF\xBB\xBFŻ"}, {0, "ENDSEC"}, {0, "EOF"}});
    Odczyt r;
    r.Czytaj(s);
    EXPECT_TRUE(r.komunikaty.empty());
    ASSERT_EQ(r.dxf.Obiekty.Teksty.size(), 1u);
    ASSERT_EQ(r.dxf.Obiekty.MTeksty.size(), 1u);
    EXPECT_EQ(r.dxf.Obiekty.Teksty[0].Tekst, "\xEF\xBB\xBFStudnia Ż");
    EXPECT_EQ(r.dxf.Obiekty.MTeksty[0].Tekst, "\xEF\xBB\xBFŻ");
}
