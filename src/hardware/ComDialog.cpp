#include "hardware/ComDialog.h"
#include "hardware/SerialInterface.h"
#include "core/text/Sprachen.h"

int TComKonfigDialog::ShowModal()
{
    if (!Installed())
        return 2;
    // The dialog works on a copy, so a cancelled dialog leaves the data alone.
    TComDialogData edited = Data;
    const int result = Installed()(edited);
    if (result == 1)
        Data = edited;
    return result;
}

QStringList ComDialogPortChoices()
{
    QStringList list{Sprachen::Pick(QStringLiteral("KEIN"), QStringLiteral("None"), QStringLiteral("Aucun"))};
    for (int n = 1; n <= ComPorts::HighestListed(ComPorts::kProtocolDialogHighest); ++n)
        list.append(QStringLiteral("COM") + QString::number(n));
    return list;
}
