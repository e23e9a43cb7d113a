// wsRaport_dane.cpp: what the report reads from files: the contact data and a configuration's page data, taken
// from the readers of those files.
#include "ui/wsRaport.h"

#include "platform/textfile.h"

// SEAM: the contact data and configuration readers are not in this tree yet; both report a read error until the
// report is pointed at them.
TKontaktyRaportu CzytajKontaktyRaportu(const QString& plik)
{
    throw platform::InOutError("contact data reader missing: " + plik.toStdString());
}

TStronaKonfiguracji CzytajStroneKonfiguracji(const QString& folder, const QString& nazwa)
{
    throw platform::InOutError("configuration reader missing: " + (folder + nazwa).toStdString());
}
