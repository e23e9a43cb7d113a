// dialogs_test.cpp: the scripted dialogs (answers in order, an unprepared question fails loudly), the handler wrapper,
// and the Qt message boxes driven offscreen.
#include "platform/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;
using Kind = ScriptedDialogs::Kind;

namespace {

// Collects what the double reports instead of failing the test, so the report itself can be checked.
struct Reports {
    QStringList texts;
    std::function<void(const QString&)> hook()
    {
        return [this](const QString& text) { texts.append(text); };
    }
};

} // namespace

// Five answers are queued for the five calls that ask something. message and openDocument take
// none, so the seven calls empty the queue and leave seven log entries: the question at index 1
// and saveFile at index 3.
TEST(ScriptedDialogsTest, AnswersComeInOrderAndEveryCallIsLogged)
{
    Reports reports;
    ScriptedDialogs dialogs(reports.hook());
    dialogs.answerQuestion(true);
    dialogs.answerConfirm(false);
    dialogs.answerSaveFile(QStringLiteral("/tmp/a.kwt"));
    // std::nullopt stands for a cancelled open dialog, and the test expects openFile to hand it
    // back unchanged.
    dialogs.answerOpenFile(std::nullopt);
    dialogs.answerOpenFiles({"/tmp/x.stp", "/tmp/y.stp"});

    dialogs.message("Projekt został zapisany");
    EXPECT_TRUE(dialogs.question("Zamknąć program?"));
    EXPECT_FALSE(dialogs.confirm("nadpisać typ?"));
    EXPECT_EQ(dialogs.saveFile("Zapisz", "Projekty KWT (*.kwt)", "kwt", "Osiedle", "/home"), "/tmp/a.kwt");
    EXPECT_EQ(dialogs.openFile("Otwórz", "Projekty KWT (*.kwt)", "/home", ""), std::nullopt);
    EXPECT_EQ(dialogs.openFiles("Wybierz", "*.stp", "/k"), QStringList({"/tmp/x.stp", "/tmp/y.stp"}));
    dialogs.openDocument("/p/Pomoc.pdf");

    // Zero pending answers shows that each queued answer was used exactly once.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(reports.texts.isEmpty());
    ASSERT_EQ(dialogs.log().size(), 7u);
    // question was called without a caption, yet its log entry holds "KWT", so the double records
    // the caption the real boxes show.
    EXPECT_EQ(dialogs.log()[1].caption, "KWT");
    EXPECT_EQ(dialogs.log()[1].text, "Zamknąć program?");
    EXPECT_EQ(dialogs.log()[3].kind, Kind::SaveFile);
    EXPECT_EQ(dialogs.log()[3].defaultSuffix, "kwt");
    EXPECT_EQ(dialogs.log()[3].fileName, "Osiedle");
    EXPECT_EQ(dialogs.log()[3].folder, "/home");
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList({"Projekt został zapisany"}));
    EXPECT_EQ(dialogs.texts(Kind::OpenDocument), QStringList({"/p/Pomoc.pdf"}));
}

// The first question meets an empty queue. The second meets a confirm answer at the head of the
// queue. Both throw, each reports once with the question's text, and the confirm answer is left
// queued.
TEST(ScriptedDialogsTest, UnpreparedOrMismatchedQuestionFailsWithItsText)
{
    Reports reports;
    ScriptedDialogs dialogs(reports.hook());
    EXPECT_THROW(dialogs.question("Usunąć studnię?"), ScriptedDialogs::UnpreparedQuestion);
    // The report has already reached the hook by the time the throw gets back to the test.
    ASSERT_EQ(reports.texts.size(), 1);
    EXPECT_TRUE(reports.texts[0].contains("Usunąć studnię?"));

    dialogs.answerConfirm(true);
    EXPECT_THROW(dialogs.question("Inne pytanie"), ScriptedDialogs::UnpreparedQuestion);
    ASSERT_EQ(reports.texts.size(), 2);
    EXPECT_TRUE(reports.texts[1].contains("Inne pytanie"));
    EXPECT_EQ(dialogs.pendingAnswers(), 1u);
}

// Four handlers run in turn: one that finishes, one that throws std::runtime_error, one that
// throws an int, and one that asks an unprepared question. None of their exceptions leaves
// runHandler, or the test would stop here.
TEST(RunHandlerTest, ErrorsBecomeTheKwtErrorBoxAndGoNoFurther)
{
    Reports reports;
    ScriptedDialogs dialogs(reports.hook());
    bool ran = false;
    runHandler(dialogs, [&] { ran = true; });
    runHandler(dialogs, [] { throw std::runtime_error("Błąd odczytu pliku!"); });
    runHandler(dialogs, [] { throw 42; });
    // A question nobody prepared ends the handler; the hook has reported it.
    runHandler(dialogs, [&] { dialogs.question("Nieprzygotowane?"); });

    EXPECT_TRUE(ran);
    // The runtime_error shows its own text in the box, while the int, which has no text, shows the
    // general message. Only the first two error entries are compared.
    EXPECT_EQ(dialogs.texts(Kind::Error).mid(0, 2),
              QStringList({"Błąd odczytu pliku!", QString::fromUtf8("Wystąpił nieoczekiwany błąd.")}));
    // Entry 0 is the first error box, because the handler that finished logged nothing.
    EXPECT_EQ(dialogs.log()[0].caption, "KWT");
    // The unprepared question produces exactly one report, made by the hook when question threw.
    EXPECT_EQ(reports.texts.size(), 1);
}

// A Qt filter passes through unchanged. The pipe form is read as description|patterns pairs: ';'
// between patterns becomes a space, and pairs join with ";;", so
// "Rysunki|*.dxf;*.DXF|Wszystkie|*.*" becomes "Rysunki (*.dxf *.DXF);;Wszystkie (*.*)".
TEST(QtDialogsTest, FiltersInEitherFormBecomeQtFilters)
{
    EXPECT_EQ(QtDialogs::qtFilter("Projekty KWT (*.kwt)"), "Projekty KWT (*.kwt)");
    EXPECT_EQ(QtDialogs::qtFilter("Konfiguracje studni KWT |*.stp|"), "Konfiguracje studni KWT (*.stp)");
    EXPECT_EQ(QtDialogs::qtFilter("Rysunki|*.dxf;*.DXF|Wszystkie|*.*"), "Rysunki (*.dxf *.DXF);;Wszystkie (*.*)");
}

// logLine prefixes "kwt: <kind>: " and escapes backslash, CR and LF, so a text spanning several
// lines stays one stderr line. For example, a, CR, LF, b, backslash, n becomes a\r\nb\\n. Empty
// text leaves only the prefix.
TEST(QtDialogsTest, LogLineKeepsTheTextWhole)
{
    const struct {
        QString text;
        QString line;
    } cases[] = {
        {"Projekt został zapisany", "kwt: message: Projekt został zapisany"},
        {"Nie znaleziono (x):\n/tmp/katalog z łąką/Pomoc.pdf",
         "kwt: message: Nie znaleziono (x):\\n/tmp/katalog z łąką/Pomoc.pdf"},
        {"a\r\nb\\n", "kwt: message: a\\r\\nb\\\\n"},
        {"", "kwt: message: "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logLine("message", c.text), c.line) << c.text.toStdString();
    }
}

TEST(QtDialogsTest, MessageBoxesHaveTheirCaptionIconAndButtons)
{
    // With no parent, the boxes open as top-level windows, which activeModalWidget still finds.
    QtDialogs dialogs(nullptr);
    // Each box writes its line to stderr as it shows.
    testing::internal::CaptureStderr();
    struct Seen {
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    } seen;
    // Answers the next message box with the button of the given role, noting what it showed.
    auto answer = [&seen](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&seen, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no message box is open";
                // Closing every window ends any other modal loop, so the test fails instead of
                // hanging.
                QApplication::closeAllWindows();
                return;
            }
            // The button flags are cast to int so that EXPECT_EQ can compare and print them.
            seen = {box->windowTitle(), box->icon(), int(box->standardButtons())};
            box->button(button)->click();
        });
    };

    // Clicking No must make question return false.
    answer(QMessageBox::No);
    EXPECT_FALSE(dialogs.question("Zamknąć program?"));
    EXPECT_EQ(seen.caption, "KWT");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, int(QMessageBox::Yes | QMessageBox::No));

    answer(QMessageBox::Yes);
    EXPECT_TRUE(dialogs.confirm("Nadpisać?"));
    EXPECT_EQ(seen.buttons, int(QMessageBox::Yes | QMessageBox::No));

    answer(QMessageBox::Ok);
    dialogs.error("Błąd");
    EXPECT_EQ(seen.caption, "KWT");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, int(QMessageBox::Ok));

    // The program's name for its folders is "kwt"; the boxes still say "KWT", as the close question does.
    const QString name = QApplication::applicationName();
    // The application name is changed to show that the caption does not follow it. It is restored
    // right after the box, so later tests see the old name.
    QApplication::setApplicationName("kwt");
    answer(QMessageBox::Ok);
    dialogs.message("Projekt został zapisany");
    QApplication::setApplicationName(name);
    EXPECT_EQ(seen.caption, "KWT");
    EXPECT_EQ(seen.buttons, int(QMessageBox::Ok));

    // Qt's own warnings may come between the lines.
    QStringList lines;
    // Only lines with the "kwt: " prefix are kept, and they must appear in call order, one per
    // box.
    for (const QString& line : QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("kwt: "))) {
            lines.append(line);
        }
    }
    EXPECT_EQ(lines, QStringList({"kwt: question: Zamknąć program?", "kwt: confirmation: Nadpisać?", "kwt: error: Błąd",
                                  "kwt: message: Projekt został zapisany"}));
}

// On Unix a leading dot hides a file. Every 20 ms, for each of the three file dialogs, the test
// finds the modal QFileDialog's QFileSystemModel and reads the folder's rows. It rejects the
// dialog once "Zwykla.stp" shows the listing has loaded, or after 30 s, then checks that
// ".Moja.stp" was listed.
TEST(QtDialogsTest, FileDialogsListFilesNamedWithADot)
{
    QTemporaryDir folder;
    for (const char* plik : {".Moja.stp", "Zwykla.stp"}) {
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QFile(folder.filePath(QString::fromLatin1(plik))).open(QIODevice::WriteOnly);
    }
    QtDialogs dialogs(nullptr);
    const QString filtr = QStringLiteral("Konfiguracje studni KWT |*.stp|");
    const std::vector<std::pair<const char*, std::function<void()>>> rodzaje{
        {"openFile", [&] { dialogs.openFile("Wybierz", filtr, folder.path(), QString()); }},
        {"openFiles", [&] { dialogs.openFiles("Wybierz", filtr, folder.path()); }},
        {"saveFile", [&] { dialogs.saveFile("Zapisz", filtr, "stp", "Nowa", folder.path()); }},
    };
    for (const auto& [nazwa, otworz] : rodzaje) {
        SCOPED_TRACE(nazwa);
        // The names the open dialog lists in the folder, once it has listed "Zwykla.stp" (or given up).
        QStringList widziane;
        QElapsedTimer czas;
        czas.start();
        QTimer zegar;
        QObject::connect(&zegar, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
            // Until the dialog and its model exist, the tick does nothing and the next one tries
            // again.
            if (model == nullptr) {
                return;
            }
            const QModelIndex korzen = model->index(folder.path());
            // The list is cleared each tick, so it holds only the latest listing.
            widziane.clear();
            for (int i = 0; i < model->rowCount(korzen); ++i) {
                widziane << model->fileName(model->index(i, 0, korzen));
            }
            if (widziane.contains(QStringLiteral("Zwykla.stp")) || czas.elapsed() > 30000) {
                // Rejecting ends the dialog's modal loop, so otworz returns. The timer is
                // destroyed with this iteration.
                dialog->reject();
            }
        });
        zegar.start(20);
        otworz();
        EXPECT_TRUE(widziane.contains(QStringLiteral(".Moja.stp"))) << widziane.join(' ').toStdString();
    }
}

namespace {

// PATH holding only a folder with a stand-in for xdg-open (or nothing) while it lives.
class SciezkaProgramow {
  public:
    // exitCode < 0: no launcher in the folder.
    explicit SciezkaProgramow(int exitCode) : mStara(qgetenv("PATH"))
    {
        // The script writes its first argument to a .tmp file and then renames it, so the waiting
        // test never reads a half-written file. It then exits with the given code.
        if (exitCode >= 0) {
            QFile skrypt(mFolder.filePath(QStringLiteral("xdg-open")));
            skrypt.open(QIODevice::WriteOnly);
            skrypt.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\nexit %2\n")
                             .arg(argumentFile())
                             .arg(exitCode)
                             .toUtf8());
            skrypt.close();
            skrypt.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // PATH names only this folder, so no other launcher can be found there.
        qputenv("PATH", mFolder.path().toLocal8Bit());
    }
    // The old PATH is put back before mFolder, declared first, is destroyed.
    ~SciezkaProgramow() { qputenv("PATH", mStara); }
    QString argumentFile() const { return mFolder.filePath(QStringLiteral("argument")); }

  private:
    QTemporaryDir mFolder;
    QByteArray mStara;
};

// Runs the event loop for the given time or until the condition holds.
template <typename Warunek> bool czekaj(Warunek warunek, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!warunek() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The condition is checked once more after the loop, so a condition that turns true at the
    // deadline still counts.
    return warunek();
}

} // namespace

// Exit codes 3 and 4 must report once, code 0 must not report, and -1, with no launcher, must
// report once. When a launcher exists, the path it received must be the document's.
TEST(QtDialogsTest, ADocumentThatNoProgramOpensIsToldToTheCaller)
{
    QTemporaryDir dokumenty;
    const QString pdf = dokumenty.filePath(QStringLiteral("Pomoc.pdf"));
    QFile(pdf).open(QIODevice::WriteOnly);
    // The launcher's exit status: 3 (no program for the type) and 4 (the program failed) are told, 0 is not; with no
    // launcher at all, the platform's own services find none either.
    for (const int kod : {3, 4, 0, -1}) {
        SCOPED_TRACE(kod);
        SciezkaProgramow sciezka(kod);
        QtDialogs dialogi(nullptr);
        int zgloszenia = 0;
        // The callback counts reports. They arrive later, while czekaj runs the event loop.
        dialogi.openDocument(pdf, [&] { ++zgloszenia; });
        if (kod >= 0) {
            ASSERT_TRUE(czekaj([&] { return QFile::exists(sciezka.argumentFile()); }, 30000));
            QFile argument(sciezka.argumentFile());
            argument.open(QIODevice::ReadOnly);
            EXPECT_EQ(QString::fromUtf8(argument.readAll()), pdf);
        }
        // For code 0 no report is expected, so the loop runs only 500 ms, the window in which a
        // wrong report would show.
        czekaj([&] { return zgloszenia > 0; }, kod == 0 ? 500 : 30000);
        EXPECT_EQ(zgloszenia, kod == 0 ? 0 : 1);
    }
}
