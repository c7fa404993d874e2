/*
 * Wraps a PropertyDialog from PropertyDialog::Create as the generic hardware dialog, forwarding
 * showing, help context and caption to it; the constructor sets caption, help topic 0 and the pin
 * button before any device adds its rows.
 */
#include "hardware/HardwareDialog.h"
#include "core/model/PropertyDialog.h"

TGenericHardwareDialog::TGenericHardwareDialog(const QString &caption) : m_dialog(PropertyDialog::Create())
{
    m_dialog->SetCaption(caption);
    m_dialog->SetHelpContext(0);
    m_dialog->SetPinButtonVisible(true);
}

TGenericHardwareDialog::~TGenericHardwareDialog() = default;

int TGenericHardwareDialog::ShowModal() { return m_dialog->ShowModal(); }
void TGenericHardwareDialog::SetHelpContext(int context) { m_dialog->SetHelpContext(context); }
int TGenericHardwareDialog::HelpContext() const { return m_dialog->HelpContext(); }
QString TGenericHardwareDialog::Caption() const { return m_dialog->Caption(); }
