// main.cpp: the program's entry: splash window, main window, message loop.
#include "app/afisz.h"
#include "ui/wsForma.h"

#include "platform/dialogs.h"
#include "platform/folders.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kwt"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));

    QPointer<TAfisz> Afisz = new TAfisz();
    Afisz->PokazNaSrodkuEkranu();
    QApplication::processEvents();

    platform::QtDialogs dialogi(nullptr);
    TFORMA FORMA(platform::FolderBases::standard(), dialogi);
    if (Afisz) {
        Afisz->close();
    }
    if (!FORMA.Uruchomiony()) {
        return 1;
    }
    // Placed at the top-left corner over the whole work area first, so that the window fills the screen even
    // where no window manager maximises it.
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        FORMA.setGeometry(ekran->availableGeometry());
    }
    FORMA.showMaximized();
    return QApplication::exec();
}
