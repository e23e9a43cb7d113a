// dane_test.cpp: the shipped program data: configurations in the configuration file format whose records match the
// editor's designed controls, and the data archive's layout.
#include "srodowisko.h"

#include "platform/textfile.h"
#include "platform/zip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// Reads a configuration's member and checks every record against the editor panel of the window.
void SprawdzKonfiguracje(const QString& plik, TFORMA& forma)
{
    // The trace names the checked file, so a failure inside this shared checker shows which
    // configuration it came from.
    SCOPED_TRACE(plik.toStdString());
    const QString nazwa = QFileInfo(plik).completeBaseName();
    // The archive must hold exactly one member, named after the file with ".st" in place of
    // ".stp"; it is read with a 1 << 20 byte limit.
    const auto czlony = platform::listZip(plik);
    ASSERT_EQ(czlony.size(), 1u);
    EXPECT_EQ(czlony[0].name, nazwa + QStringLiteral(".st"));
    platform::LineReader r = platform::LineReader::fromBytes(platform::readZipMember(plik, czlony[0].name, 1 << 20));
    // The member begins with the configuration's own name, which must equal the file name, and
    // then the report file name.
    EXPECT_EQ(r.line(), nazwa);
    EXPECT_EQ(r.line(), QStringLiteral("Raport.fr3"));
    int rekordy = 0;
    // Each record is a kind word, the control's object name, and its x and y; records end at
    // "EndControls".
    for (QString slowo = r.line(); slowo != QLatin1String("EndControls"); slowo = r.line()) {
        const QString kontrolka = r.line();
        // Controls are looked up by object name inside the editor panel only. The ASSERT stops
        // this check before a missing control is used.
        QWidget* w = forma.PanelSpecyfikacja->findChild<QWidget*>(kontrolka);
        ASSERT_NE(w, nullptr) << kontrolka.toStdString();
        EXPECT_EQ(r.integer(), w->x()) << kontrolka.toStdString();
        EXPECT_EQ(r.integer(), w->y()) << kontrolka.toStdString();
        if (slowo == QLatin1String("LABEL")) {
            EXPECT_EQ(r.line(), qobject_cast<QLabel*>(w)->text());
        } else if (slowo == QLatin1String("CHECKBOX")) {
            EXPECT_EQ(r.line(), qobject_cast<QCheckBox*>(w)->text());
            const QString stan = r.line();
            EXPECT_TRUE(stan == QLatin1String("cbUnchecked") || stan == QLatin1String("cbChecked"))
                << stan.toStdString();
        } else {
            // Any kind other than LABEL or CHECKBOX must be COMBOBOX, because the reader cannot
            // step over a record whose layout it does not know.
            ASSERT_EQ(slowo, QStringLiteral("COMBOBOX"));
            auto* lista = qobject_cast<QComboBox*>(w);
            EXPECT_EQ(r.integer(), lista->width());
            const int64_t ile = r.integer();
            ASSERT_EQ(ile, lista->count()) << kontrolka.toStdString();
            for (int i = 0; i < ile; ++i) {
                EXPECT_EQ(r.line(), lista->itemText(i));
            }
            // A combo record gives its width, item count and items in order, then a text line that
            // is read only to stay in step.
            r.line(); // the list's text
        }
        ++rekordy;
    }
    EXPECT_GE(rekordy, 12);
    // After the controls comes a count, then that many note lines, which are skipped; nothing may
    // follow them.
    const int64_t uwagi = r.integer();
    for (int64_t i = 0; i < uwagi; ++i) {
        r.line();
    }
    EXPECT_TRUE(r.eof());
}

} // namespace

TEST(Dane, ShippedConfigurationsMatchTheEditorsDesign)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    SprawdzKonfiguracje(QStringLiteral(KWT_PROGRAM_DIR "/Formularze/Studnia DN600.stp"), *forma);
    const QStringList wArchiwum = platform::listFiles(FolderTypyStudni, QStringLiteral("*.stp"));
    // Exactly two configurations are expected in the types folder, besides the one in Formularze.
    ASSERT_EQ(wArchiwum.size(), 2);
    for (const QString& plik : wArchiwum) {
        SprawdzKonfiguracje(FolderTypyStudni + plik, *forma);
    }
}

TEST(Dane, DataArchiveHoldsOnlyTheConfigurationFolder)
{
    QStringList nazwy;
    for (const platform::ZipEntry& e : platform::listZip(QStringLiteral(KWT_PROGRAM_DIR "/kwt.dll"))) {
        nazwy << e.name;
        EXPECT_TRUE(platform::isSafeMemberName(e.name, platform::ExtractPolicy::SubfoldersAllowed));
    }
    // Sorting makes the comparison independent of the archive's order. The folder's own entry
    // "TypyStudni/" is expected too.
    nazwy.sort();
    EXPECT_EQ(nazwy, QStringList({"TypyStudni/", "TypyStudni/Studnia DN600 SN8.stp", "TypyStudni/Studnia DN600.stp"}));
}
