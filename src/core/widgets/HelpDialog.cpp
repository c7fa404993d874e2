/*
 * Turns the title bar's help button into a direct call for one help topic, skipping Qt's What's
 * This pointer mode.
 */
#include "core/widgets/HelpDialog.h"
#include "core/program/Publics.h"
#include <QEvent>
#include <QWhatsThis>

THelpDialog::THelpDialog(int32_t helpId, QWidget *parent) : QDialog(parent), m_helpId(helpId)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

bool THelpDialog::event(QEvent *event)
{
    if (event->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        Publics::ShowHelp(m_helpId);
        // Taken here, so QDialog never enters the pointer mode.
        return true;
    }
    return QDialog::event(event);
}
