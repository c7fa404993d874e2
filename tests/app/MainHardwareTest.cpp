// The hardware commands of the main window: "Hardware..." opens the project
// hardware window over the project's settings, "Supported hardware..." the
// device list from the program folder, and a missing table is reported.
#include "MainWindowSupport.h"
#include "hardware/SupportedDevices.h"
#include "hardware/widgets/Form_Hardware.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class MainHardware : public MainWindowTest {};

template <class D>
void CloseWhenShown(const std::function<void(D &)> &check)
{
    QTimer::singleShot(0, [check] {
        auto *dialog = dynamic_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        check(*dialog);
        dialog->reject();
    });
}

TEST_F(MainHardware, CommandsOpenTheOverviewAndTheSupportedList)
{
    TForm1 &form = Open();
    // A hardware component without its device is no list entry.
    for (int i = 0; i < form.BiboList->count(); ++i)
        EXPECT_NE(form.BiboList->item(i)->data(Qt::UserRole).toString(), QStringLiteral("TBTHardware"));
    ASSERT_TRUE(form.Act.ConfigHardware->isEnabled());
    bool shown = false;
    CloseWhenShown<THardware_Dlg>([&](THardware_Dlg &d) {
        shown = true;
        EXPECT_EQ(d.Grid->topLevelItemCount(), 1); // an empty project: the "no hardware" row
        EXPECT_EQ(d.Grid->topLevelItem(0)->text(0), QStringLiteral("-"));
    });
    form.Act.ConfigHardware->trigger();
    EXPECT_TRUE(shown);

    QString text;
    AnswerNextMessageBox(QMessageBox::Ok, &text);
    form.Act.SupportedHardware->trigger();
    EXPECT_TRUE(text.contains(QStringLiteral("DEVICES.DBF")));

    QFile table(ProgramFolder() + QStringLiteral("DEVICES.DBF"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(SupportedDevices::MakeTable(SupportedDevices::Rows()).Write());
    table.close();
    shown = false;
    CloseWhenShown<TForm_Hardware>([&](TForm_Hardware &d) {
        shown = true;
        EXPECT_TRUE(d.cb_Studio->isChecked());
        EXPECT_GT(d.DBGrid1->rowCount(), 0);
    });
    form.Act.SupportedHardware->trigger();
    EXPECT_TRUE(shown);
}

} // namespace
