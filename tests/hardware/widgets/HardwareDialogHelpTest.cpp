// The hardware dialogs' help buttons: the "Hardware" window (withheld
// outside the editor), the COM protocol dialog, the OPC client and the
// character LCD's dialog (the topic its hardware component gives it; none
// without) show theirs at the start of their OK row, asking for their
// topic.
#include "hardware/ComDialog.h"
#include "hardware/lcd/LCD.h"
#include "hardware/lcd/LcdDialog.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "hardware/widgets/opc/OPCclientDlg.h"
#include "props/HelpButton.h"
#include "support/HelpButtonRow.h"
#include <gtest/gtest.h>

TEST(HardwareDialogHelp, EachDialogShowsItsHelpButtonLeftOfOkAskingForItsTopic)
{
    {
        SCOPED_TRACE("hardware");
        THardware_Dlg dialog;
        testsupport::ExpectHelpButtonLeftOfOk(dialog, THardware_Dlg::kHelpTopic);
        // Outside the editor the main window withholds it.
        dialog.SetHelpButtonVisible(false);
        EXPECT_FALSE(dialog.HelpBtn->isVisible());
    }
    {
        SCOPED_TRACE("COM protocol");
        TComDialogData data;
        TComDlg dialog(data);
        testsupport::ExpectHelpButtonLeftOfOk(dialog, 41000);
    }
    {
        SCOPED_TRACE("OPC client");
        TOPCDialogData data;
        TOPCclientDlg dialog(data);
        testsupport::ExpectHelpButtonLeftOfOk(dialog, TOPCclientDlg::kHelpContext);
    }
    {
        SCOPED_TRACE("LCD");
        TLCD lcd;
        lcd.KonfigDialog = lcd.CreateKonfigDialog();
        lcd.getKonfigData();
        lcd.KonfigDialog->SetHelpContext(lcd.HelpNumber);
        TLCDDlg dialog(static_cast<TLCDKonfigDialog &>(*lcd.KonfigDialog).Data);
        testsupport::ExpectHelpButtonLeftOfOk(dialog, 18835);
        lcd.KonfigDialog->SetHelpContext(0);
        TLCDDlg without(static_cast<TLCDKonfigDialog &>(*lcd.KonfigDialog).Data);
        EXPECT_FALSE(without.HelpBtn->isVisibleTo(&without));
    }
}
