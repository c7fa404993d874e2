/*
 * Edits one row of the hardware overview in the card dialog TCLabDlg. FillOverviewRow30 sets the
 * caption and either the connection list or the address field. OverviewRowValue30 turns the form's
 * state back into a row value. EditOverviewRow30 runs fill, the modal dialog and the read-back in
 * that order, and changes the row only after OK.
 */
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/devices/OverviewRow30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void FillOverviewRow30(TCLabDlg &form, const THardwareOverview::Row &row, const THardwareOverview::DeviceLists &lists)
{
    form.Memo1->clear();
    form.OptionsBtn->hide();
    form.FeldTitel->setTitle(row.Kind);
    form.setWindowTitle(row.Name);
    if (OverviewRow30::IsListKind(row.Kind)) {
        // A COM row keeps the items the form already lists. Every other list kind gets a fresh
        // list headed by the none item, so index 0 stands for no device.
        if (row.Kind != QLatin1String("COM")) {
            form.ComListe->clear();
            form.ComListe->addItem(TCLabDlg::NoneItem(QStringLiteral("kein")));
            form.ComListe->addItems(OverviewRow30::ListEntries(row.Kind, lists.Joysticks));
        }
        form.ComListe->setCurrentIndex(DeviceRules30::IndexFromText(row.Value));
    } else {
        form.ShowPortEdit(OverviewRow30::FieldText(row.Value));
    }
    form.SetMemoLines(OverviewRow30::Lines(row.Kind));
}

QString OverviewRowValue30(const TCLabDlg &form, const THardwareOverview::Row &row)
{
    return OverviewRow30::ValueAfterOk(row.Kind, form.ComListe->currentIndex(), form.PortEdit->text());
}

bool EditOverviewRow30(QWidget *parent, THardwareOverview::Row &row, const THardwareOverview::DeviceLists &lists)
{
    TCLabDlg form(parent);
    FillOverviewRow30(form, row, lists);
    if (form.exec() != TCLabDlg::mrOK)
        return false;
    row.Value = OverviewRowValue30(form, row);
    return true;
}
