#include "components/logic/InputCountDialog.h"
#include "core/model/Iobt.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include <algorithm>

int EditInputCount(TIOBauteil &bt, int minimum, int maximum)
{
    QStringList items;
    for (int n = minimum; n <= maximum; ++n)
        items << QString::number(n);

    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(bt.BiboName());
    dialog->SetHelpContext(bt.HelpId);
    int32_t index = bt.InputCount - minimum;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Eingänge")), index, 64, items);
    const int result = dialog->ShowModal();
    // After cancel the index is unchanged, and so is the count: setting the
    // same count keeps the pins.
    bt.SetInputCount(std::clamp(index + minimum, minimum, maximum));
    return result;
}
