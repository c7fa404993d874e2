/*
 * Drives the pin editor, the pins-and-ports dialog and the property dialog's pin button against
 * fake ports: three ports, of which the first holds three pins, the second one and the third none.
 * Each test fills an editor with SetPortliste, then steers it through its port list, pin grid and
 * configure button and checks what reaches the fake pins. The range editor is a property dialog
 * made by the factory installed with PropertyDialog::InstallFactory; the fixture scripts it
 * through OnShown and clears the factory after each test. Dialogs that run their own event loop
 * are played by a zero-delay timer queued before the exec or click that opens them.
 */
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "props/Default_Dlg.h"
#include "props/Dlg_Pin_Port.h"
#include "props/PropRows.h"
#include "props/Props.h"
#include "support/PinFakes.h"
#include "support/ScopedLanguage.h"
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class PinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each fake pin takes a name, a comment, whether it offers a range the user may configure,
        // a direction (0 shown as input, 1 as output) and then its lower and upper limit.
        auto &a = m_portA;
        a.AddPin(std::make_unique<TFakePin>("AD0", "Temperatur", true, 0, -10, 50));
        a.AddPin(std::make_unique<TFakePin>("AD1", "Druck", false, 0));
        a.AddPin(std::make_unique<TFakePin>("DA0", "Ventil", true, 1, 0, 10));
        m_portB.AddPin(std::make_unique<TFakePin>("D0", "Lampe", false, 1));
    }
    void TearDown() override
    {
        // Cleared so a range editor scripted by one test never plays in the next.
        PropertyDialog::InstallFactory({});
    }
    // The order here is the port list's row order; the third port has no pins, for the empty-port
    // cases.
    std::vector<IPinEditPort *> Ports() { return {&m_portA, &m_portB, &m_empty}; }
    TFakePin &PinA(int i) { return *m_portA.Pins[size_t(i)]; }

    // The range editor's dialog, played by `act` once shown.
    void WhenRangeEditorShows(std::function<void(TDefault_Dlg &)> act)
    {
        // Every dialog the factory makes while installed gets the same script, so a test that
        // clicks Configure once per case installs a fresh script before each click.
        PropertyDialog::InstallFactory([act] {
            auto dlg = std::make_unique<TDefault_Dlg>();
            dlg->OnShown = act;
            return dlg;
        });
    }

    // The first test switches to English, while later tests expect German texts ("Eingang", "ist
    // keine Zahl"), so they depend on the language being back at its first index.
    ScopedLanguage m_language;
    TFakePort m_portA{QStringLiteral("Analog")};
    TFakePort m_portB{QStringLiteral("Digital")};
    TFakePort m_empty{QStringLiteral("Leer")};
};

} // namespace

TEST_F(PinEditTest, ShowsPortsPinsAndTheFirstPin)
{
    Sprachen::SetLanguageIndex(1);
    TPinEdit edit;
    EXPECT_EQ(edit.size(), QSize(210, 274));
    EXPECT_EQ(edit.PinGrid->horizontalHeaderItem(0)->text(), "Connection");
    EXPECT_EQ(edit.PinGrid->horizontalHeaderItem(1)->text(), "Comment");
    // The pin names 60 pixels or as wide as their heading needs, the
    // comments the rest of the editor's width: nothing is cut and the grid
    // never scrolls sideways.
    edit.show();
    // Column 0 takes the larger of 60 and its heading's size hint; column 1 gets exactly the rest
    // of the viewport.
    EXPECT_GE(edit.PinGrid->columnWidth(0), 60);
    EXPECT_GE(edit.PinGrid->columnWidth(0), edit.PinGrid->horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(edit.PinGrid->columnWidth(0) + edit.PinGrid->columnWidth(1), edit.PinGrid->viewport()->width());
    EXPECT_EQ(edit.PinGrid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit.ConfigBtn->geometry(), QRect(40, 20, 120, 25));
    EXPECT_EQ(edit.ConfigBtn->text(), "&Configuration...");
    int pinChanges = 0;
    edit.OnPinChange = [&](TPinEdit &) { ++pinChanges; };

    edit.SetPortliste(Ports());
    ASSERT_EQ(edit.PortList->count(), 3);
    EXPECT_EQ(edit.PortList->item(1)->text(), "Digital");
    EXPECT_EQ(edit.PortList->currentRow(), 0);
    ASSERT_EQ(edit.PinGrid->rowCount(), 3);
    EXPECT_EQ(edit.PinGrid->item(2, 0)->text(), "DA0");
    EXPECT_EQ(edit.PinGrid->item(2, 1)->text(), "Ventil");
    EXPECT_EQ(edit.PinGrid->rowHeight(0), 16);
    // Filling selects the comment column of the first row, which makes pin 0 the selected pin and
    // fires OnPinChange at least once.
    EXPECT_EQ(edit.PinGrid->currentRow(), 0);
    EXPECT_EQ(edit.PinGrid->currentColumn(), 1);
    EXPECT_EQ(edit.SelectedPin(), &PinA(0));
    EXPECT_EQ(edit.PinBox->title(), "Temperatur [AD0]");
    EXPECT_TRUE(edit.ConfigBtn->isEnabled());
    EXPECT_EQ(edit.RangeLabel->text(), "-10 ... 50 (input)");
    EXPECT_GE(pinChanges, 1);

    edit.PinGrid->setCurrentCell(1, 1); // not user-scalable
    EXPECT_EQ(edit.PinBox->title(), "Druck [AD1]");
    EXPECT_FALSE(edit.ConfigBtn->isEnabled());
    EXPECT_EQ(edit.RangeLabel->text(), "");
    edit.PinGrid->setCurrentCell(2, 1);
    EXPECT_EQ(edit.RangeLabel->text(), "0 ... 10 (output)");

    // A port without pins leaves no selected pin: the grid is disabled and the pin box hidden
    // instead of showing the last pin.
    edit.PortList->setCurrentRow(2); // a port without pins
    EXPECT_EQ(edit.PinGrid->rowCount(), 0);
    EXPECT_FALSE(edit.PinGrid->isEnabled());
    EXPECT_TRUE(edit.PinBox->isHidden());
    EXPECT_EQ(edit.SelectedPin(), nullptr);
    EXPECT_FALSE(edit.ConfigBtn->isEnabled());
}

TEST_F(PinEditTest, CommentsAreStoredWhenAnotherCellOrPortIsChosen)
{
    TPinEdit edit;
    edit.SetPortliste(Ports());
    // Setting the cell's text writes nothing to the pin yet; the comment reaches the pin only when
    // the current cell moves or another port is chosen.
    edit.PinGrid->item(0, 1)->setText(QStringLiteral("Vorlauf"));
    EXPECT_EQ(PinA(0).CommentText, "Temperatur"); // not yet
    edit.PinGrid->setCurrentCell(1, 1);
    EXPECT_EQ(PinA(0).CommentText, "Vorlauf");
    edit.PinGrid->item(1, 1)->setText(QStringLiteral("Kessel"));
    // Choosing port B first stores port A's pin 1 comment, then refills the grid with port B's
    // single pin.
    edit.PortList->setCurrentRow(1);
    EXPECT_EQ(PinA(1).CommentText, "Kessel");
    EXPECT_EQ(edit.PinGrid->item(0, 1)->text(), "Lampe");
}

TEST_F(PinEditTest, PinsAndPortsDialogKeepsCommentsOnOkOnly)
{
    TPinPortDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Pins & Ports");
    EXPECT_EQ(dlg.PinEdit1->geometry(), QRect(7, 8, 210, 293));
    dlg.PinEdit1->SetPortliste(Ports());
    // Row 1 is chosen before exec; the check in the timer shows the dialog starts again at row 0
    // once shown.
    dlg.PinEdit1->PortList->setCurrentRow(1); // showing starts at the first port again

    // The zero-delay timer fires inside exec's event loop, once the dialog runs, and ends it with
    // Cancel so the edited comment is dropped.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.PinEdit1->PortList->currentRow(), 0);
        dlg.PinEdit1->PinGrid->item(0, 1)->setText(QStringLiteral("verworfen"));
        dlg.CancelBtn->click();
    });
    dlg.exec();
    EXPECT_EQ(PinA(0).CommentText, "Temperatur");

    QTimer::singleShot(0, &dlg, [&] {
        // Row 2 is edited while row 0 stays current, yet OK still stores it: OK writes the
        // comments without any cell change.
        dlg.PinEdit1->PinGrid->item(2, 1)->setText(QStringLiteral("Mischer"));
        dlg.OKBtn->click();
    });
    dlg.exec();
    EXPECT_EQ(PinA(2).CommentText, "Mischer");
}

TEST_F(PinEditTest, ConfigureRunsTheRangeEditor)
{
    TPinEdit edit;
    edit.SetPortliste(Ports());
    QString caption, rowName;
    WhenRangeEditorShows([&](TDefault_Dlg &d) {
        caption = d.windowTitle();
        rowName = d.Page->Prop(0)->Name;
        auto *range = dynamic_cast<TRangeProp *>(d.Page->Prop(0));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->Row->MinEdit->text(), "-10");
        range->Row->MinEdit->setText(QStringLiteral("-20.5"));
        d.OKBtn->click();
    });
    edit.ConfigBtn->click();
    EXPECT_EQ(caption, "Temperatur");
    EXPECT_EQ(rowName, "Bereich [min/max]");
    // Only the lower limit was changed, so Upper keeps 50; the range line is German because the
    // language is back at its first index.
    EXPECT_EQ(PinA(0).Lower, -20.5L);
    EXPECT_EQ(PinA(0).Upper, 50.0L);
    EXPECT_EQ(edit.RangeLabel->text(), "-20.5 ... 50 (Eingang)");
}

TEST_F(PinEditTest, RangeEditorRefusesBadInputAndSaysWhy)
{
    TPinEdit edit;
    edit.SetPortliste(Ports());
    QStringList messages;
    edit.OnMessage = [&](const QString &message) { messages << message; };
    struct Case {
        QString lower, upper;
    } cases[] = {{QStringLiteral("abc"), QStringLiteral("50")}, {QStringLiteral("50"), QStringLiteral("50")}};
    for (const Case &c : cases) {
        // The factory keeps its own copy of the case, one script per click.
        WhenRangeEditorShows([c](TDefault_Dlg &d) {
            auto *range = dynamic_cast<TRangeProp *>(d.Page->Prop(0));
            range->Row->MinEdit->setText(c.lower);
            range->Row->MaxEdit->setText(c.upper);
            d.OKBtn->click();
        });
        edit.ConfigBtn->click();
        EXPECT_EQ(PinA(0).Lower, -10.0L);
        EXPECT_EQ(PinA(0).Upper, 50.0L);
    }
    // Both refusals, one per case, reach OnMessage and neither writes a range to the pin.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("\"abc\" ist keine Zahl"));
    EXPECT_TRUE(messages[1].contains("gleich"));
    EXPECT_EQ(PinA(0).RangeWrites, 0);
}

TEST_F(PinEditTest, OwnConfigureHandlerReplacesTheRangeEditor)
{
    TPinEdit edit;
    edit.SetPortliste(Ports());
    int configured = 0, changes = 0;
    // With OnConfigure set the click goes to that handler; OnPinChange is set after SetPortliste,
    // so the one change counted comes from the click.
    edit.OnConfigure = [&](TPinEdit &) { ++configured; };
    edit.OnPinChange = [&](TPinEdit &) { ++changes; };
    edit.ConfigBtn->click();
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(PinEditTest, PinButtonOpensThePortsOfTheDevice)
{
    TDefault_Dlg dlg;
    dlg.SetCaption(QStringLiteral("ME-2600"));
    dlg.SetPinPorts(Ports());
    QString title;
    int ports = 0;
    dlg.OnShown = [&](TDefault_Dlg &d) {
        // PinBtn->click runs the pins-and-ports dialog modally and returns only when it closes, so
        // the timer is queued first; it finds that dialog as the active modal widget and closes
        // it, then the device dialog.
        QTimer::singleShot(0, &d, [&] {
            auto *pins = qobject_cast<TPinPortDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(pins, nullptr);
            title = pins->windowTitle();
            ports = pins->PinEdit1->PortList->count();
            pins->CancelBtn->click();
            d.CancelBtn->click();
        });
        d.PinBtn->click();
    };
    dlg.ShowModal();
    // The pins dialog takes its title from the device dialog's caption.
    EXPECT_EQ(title, "ME-2600");
    EXPECT_EQ(ports, 3);
}

TEST_F(PinEditTest, TheDevicesHooksConfigureAndDescribeThePinShown)
{
    TDefault_Dlg dlg;
    dlg.SetPinPorts(Ports());
    std::vector<std::pair<IPinEditPort *, int>> configured;
    // This hook takes the place of the range editor: it gets the port and pin index and sets the
    // range itself, here from -10 ... 50 to -5 ... 5.
    dlg.SetPinConfigure([&](IPinEditPort &port, int pin) {
        configured.push_back({&port, pin});
        port.Pin(pin)->SetRange(-5, 5);
    });
    dlg.SetPinInfo([](IPinEditPort &port, int pin) {
        // Only pin 2 gets a description; for other pins the empty text leaves their range line,
        // which the checks on pin 0 below rely on.
        return pin == 2 ? QStringLiteral("10 Volt, bipolar") : QString();
    });
    QString infoOfPin2, lineAfterConfigure, lineOfPin0;
    dlg.OnShown = [&](TDefault_Dlg &d) {
        QTimer::singleShot(0, &d, [&] {
            auto *pins = qobject_cast<TPinPortDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(pins, nullptr);
            TPinEdit &edit = *pins->PinEdit1;
            lineOfPin0 = edit.RangeLabel->text();
            edit.PinGrid->setCurrentCell(2, 1);
            infoOfPin2 = edit.RangeLabel->text();
            edit.PinGrid->setCurrentCell(0, 1);
            edit.ConfigBtn->click();
            lineAfterConfigure = edit.RangeLabel->text();
            pins->CancelBtn->click();
            d.CancelBtn->click();
        });
        d.PinBtn->click();
    };
    dlg.ShowModal();
    EXPECT_EQ(infoOfPin2, QStringLiteral("10 Volt, bipolar"));
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].first, &m_portA);
    EXPECT_EQ(configured[0].second, 0);
    // The editor shows the configured pin again, with its own range line.
    EXPECT_NE(lineOfPin0, lineAfterConfigure);
    // The line now starts with the lower limit -5 set by the hook.
    EXPECT_TRUE(lineAfterConfigure.startsWith(QStringLiteral("-5"))) << lineAfterConfigure.toStdString();

    // The next caller of the dialog starts without the hooks.
    dlg.AddCaption(QStringLiteral("x"));
    // After AddCaption, as the next caller of the dialog would begin, both hooks read empty.
    EXPECT_FALSE(dlg.PinConfigure());
    EXPECT_FALSE(dlg.PinInfo());
}
