#pragma once
#include "hardware/HardwareOverview.h"

class QWidget;
class TCLabDlg;

// The row editor of the hardware overview: the row's connection in the card
// dialog (its list or its address field), captioned with the device's name.
// True after OK, with the row's value replaced.
bool EditOverviewRow30(QWidget *parent, THardwareOverview::Row &row, const THardwareOverview::DeviceLists &lists);

// The form as the editor fills it, for the editor and its tests.
void FillOverviewRow30(TCLabDlg &form, const THardwareOverview::Row &row, const THardwareOverview::DeviceLists &lists);
QString OverviewRowValue30(const TCLabDlg &form, const THardwareOverview::Row &row);
