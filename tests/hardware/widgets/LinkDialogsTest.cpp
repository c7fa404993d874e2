// The OPC client dialog driven as a user would, and pictures of the links'
// dialogs (TCP, MIDI, DDE in the generic property dialog; OPC) in three
// languages.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/dde/BT_DDE_Client.h"
#include "hardware/dde/BT_DDE_Server.h"
#include "hardware/midi/IO_MIDI.h"
#include "hardware/tcp/TCP.h"
#include "hardware/widgets/opc/OPCclientDlg.h"
#include "props/Default_Dlg.h"
#include "props/Dlg_Pin_Port.h"
#include "props/Props.h"
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fake OPC backend: it always lists A.Server and B.Server, and a connected server names its items
// after the first letter of its program id, so B.Server offers B.x and B.y. AddGroup returns
// nullptr.
class TwoServers : public OpcBackend {
public:
    QStringList ServerNames(const QString &) override { return {QStringLiteral("A.Server"), QStringLiteral("B.Server")}; }
    std::unique_ptr<OpcServer> Connect(const QString &, const QString &progId, QString &) override
    {
        struct S : OpcServer {
            QString id;
            QStringList BrowseItemIds() override { return {id + QStringLiteral(".x"), id + QStringLiteral(".y")}; }
            std::unique_ptr<OpcGroup> AddGroup(const QString &, int) override { return nullptr; }
        };
        auto s = std::make_unique<S>();
        s->id = progId.left(1);
        return s;
    }
};

TEST(OPCclientDlg, ChooseItemsOrderAndServerChange)
{
    TwoServers backend;
    // The backend is installed as a raw pointer, so it is removed again before the local goes out
    // of scope.
    OpcBackend::Install(&backend);
    TOPCDialogData data;
    data.Server = QStringLiteral("A.Server");
    data.Items = {QStringLiteral("A.y")};
    TOPCclientDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.cbServers->currentText(), QStringLiteral("A.Server"));
    ASSERT_EQ(dialog.lbItems->count(), 2);
    EXPECT_EQ(dialog.lbUsedItems->count(), 1); // opening keeps the chosen items
    // Add stays disabled until an available item is selected.
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    dialog.lbItems->setCurrentRow(0);
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton);
    // Adding the same item twice is allowed, giving A.y, A.x, A.x.
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton); // the same item twice
    ASSERT_EQ(dialog.lbUsedItems->count(), 3);
    // Selecting the last row disables Down. The first Up swaps the two A.x entries and the second
    // moves one to the top, so the list becomes A.x, A.y, A.x and Up is disabled.
    dialog.lbUsedItems->setCurrentRow(2);
    EXPECT_FALSE(dialog.DownBtn->isEnabled());
    QTest::mouseClick(dialog.UpBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.UpBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.lbUsedItems->item(0)->text(), QStringLiteral("A.x"));
    EXPECT_EQ(dialog.lbUsedItems->item(1)->text(), QStringLiteral("A.y"));
    EXPECT_FALSE(dialog.UpBtn->isEnabled());
    dialog.seUpdateRate->setValue(1000);
    // OK writes the list, duplicate included, and the update rate back into data.
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(data.Items, (QStringList{QStringLiteral("A.x"), QStringLiteral("A.y"), QStringLiteral("A.x")}));
    EXPECT_EQ(data.UpdateRate, 1000);

    // Another server empties the chosen items.
    TOPCclientDlg again(data);
    again.cbServers->setCurrentIndex(1);
    // Switching to B.Server clears the chosen items, since the A items do not exist there, and
    // lists B.x and B.y.
    again.ServerChanged(true);
    EXPECT_EQ(again.lbUsedItems->count(), 0);
    EXPECT_EQ(again.lbItems->item(0)->text(), QStringLiteral("B.x"));
    OpcBackend::Install(nullptr);
}

// Every generic property dialog that opens is saved as a picture and closed.
struct Pictures {
    QString name;
    explicit Pictures()
    {
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = [this](TDefault_Dlg &dlg) {
                EXPECT_TRUE(dlg.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/%1.png").arg(name)));
                dlg.reject();
            };
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    ~Pictures() { PropertyDialog::InstallFactory({}); }
};

// Create, fill, show and release in this order: ShowKonfigDialog opens the dialog, whose OnShown
// saves the picture and rejects it.
void DevicePicture(Pictures &pictures, TIOInterface &device, const QString &name)
{
    pictures.name = name;
    device.KonfigDialog = device.CreateKonfigDialog();
    device.getKonfigData();
    device.ShowKonfigDialog();
    device.KonfigDialog.reset();
}

// The row of the open dialog with this name.
TPropEditor *RowNamed(TDefault_Dlg &dialog, const QString &name)
{
    // Searches the dialog's property rows by name and returns nullptr when none matches.
    for (int i = 0; i < dialog.Page->RowCount(); ++i)
        if (dialog.Page->Prop(i)->Name == name)
            return dialog.Page->Prop(i)->Editor;
    return nullptr;
}

// Chooses the next entry of a row's list with the keyboard, as a user does.
void ChooseNext(TPropEditor *row)
{
    // A null row or a row without a combo box fails the ASSERT, which returns only from this
    // helper.
    auto *combo = row ? row->findChild<QComboBox *>() : nullptr;
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
}

// The TCP dialog as a user meets it: "Server" disables the host row, and a
// digital signal shows its sixteen pins per side in "Pins & Ports" before OK.
TEST(LinkDialogs, TcpServerDisablesTheHostAndTheSignalRefreshesThePins)
{
    // Translations must exist for Translate to give the row names the dialog shows.
    Translator::BuildTranslations();
    // Each flag starts at the opposite of what is expected, so a dialog that never showed fails
    // the checks below.
    bool hostEnabledAtFirst = false, hostEnabledForServer = true;
    int pinsShown = -1;
    PropertyDialog::InstallFactory([&] {
        auto d = std::make_unique<TDefault_Dlg>();
        d->OnShown = [&](TDefault_Dlg &dlg) {
            TPropEditor *host = RowNamed(dlg, QStringLiteral("Host"));
            ASSERT_NE(host, nullptr);
            hostEnabledAtFirst = host->isEnabled();
            ChooseNext(RowNamed(dlg, Translator::Translate(QStringLiteral("Typ"))));
            hostEnabledForServer = host->isEnabled();
            ChooseNext(RowNamed(dlg, Translator::Translate(QStringLiteral("Signal"))));
            // "Pins & Ports" now lists the digital pins of the first port.
            QTimer::singleShot(0, [&] {
                auto *pins = qobject_cast<TPinPortDlg *>(QApplication::activeModalWidget());
                ASSERT_NE(pins, nullptr);
                pinsShown = pins->PinEdit1->PinGrid->rowCount();
                pins->reject();
            });
            QTest::mouseClick(dlg.PinBtn, Qt::LeftButton);
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        };
        return std::unique_ptr<PropertyDialog>(std::move(d));
    });
    TTCP link;
    link.KonfigDialog = link.CreateKonfigDialog();
    link.getKonfigData();
    // The test expects 1 after OK here and 2 after the rejection in the MIDI test.
    ASSERT_EQ(link.ShowKonfigDialog(), 1);
    // Only ApplyKonfig moves the dialog's choices into the link's mode and signal kind.
    link.ApplyKonfig();
    link.KonfigDialog.reset();
    PropertyDialog::InstallFactory({});
    EXPECT_TRUE(hostEnabledAtFirst);
    EXPECT_FALSE(hostEnabledForServer);
    EXPECT_EQ(pinsShown, 17); // TX0 .. TX15 and EN
    EXPECT_EQ(link.ModeValue, TTCP::Server);
    EXPECT_EQ(link.SignalKind, TTCP::Digital);
}

// MIDI IN: choosing another message type shows the filter rows of that type
// at once.
TEST(LinkDialogs, MidiInFilterRowsFollowTheMessageType)
{
    Translator::BuildTranslations();
    QStringList shownAtFirst, shownForControl, shownForPitchwheel;
    // Collects which of the four filter rows are visible within the dialog, keeping this fixed
    // order.
    const auto visibleFilters = [](TDefault_Dlg &dlg) {
        QStringList names;
        for (const char *name : {"Channel", "Note", "Control", "Program"})
            if (TPropEditor *row = RowNamed(dlg, QString::fromLatin1(name)); row && row->isVisibleTo(&dlg))
                names << QString::fromLatin1(name);
        return names;
    };
    PropertyDialog::InstallFactory([&] {
        auto d = std::make_unique<TDefault_Dlg>();
        d->OnShown = [&](TDefault_Dlg &dlg) {
            shownAtFirst = visibleFilters(dlg);
            TPropEditor *type = RowNamed(dlg, QStringLiteral("MSG"));
            // Each Down press moves to the next message type: two presses reach control change and
            // three more reach pitchwheel.
            ChooseNext(type); // poly aftertouch
            ChooseNext(type); // control change
            shownForControl = visibleFilters(dlg);
            ChooseNext(type);
            ChooseNext(type);
            ChooseNext(type); // pitchwheel
            shownForPitchwheel = visibleFilters(dlg);
            dlg.reject();
        };
        return std::unique_ptr<PropertyDialog>(std::move(d));
    });
    TMIDIReceiveInterface in;
    in.KonfigDialog = in.CreateKonfigDialog();
    in.getKonfigData();
    EXPECT_EQ(in.ShowKonfigDialog(), 2);
    in.KonfigDialog.reset();
    PropertyDialog::InstallFactory({});
    EXPECT_EQ(shownAtFirst, (QStringList{QStringLiteral("Channel"), QStringLiteral("Note")}));
    EXPECT_EQ(shownForControl, (QStringList{QStringLiteral("Channel"), QStringLiteral("Control")}));
    EXPECT_EQ(shownForPitchwheel, QStringList{QStringLiteral("Channel")});
    // Cancelled: the note port is back.
    EXPECT_EQ(in.MessageType, 0);
}

TEST(LinkDialogs, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *suffix[] = {"de", "en", "fr"};
    const uint8_t before = Sprachen::LanguageIndex();
    Translator::BuildTranslations();
    TwoServers backend;
    // The OPC dialog needs a backend to list servers and items for its pictures.
    OpcBackend::Install(&backend);
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        const QString s = QString::fromLatin1(suffix[lang]);
        // A new Pictures per language reinstalls the factory, and its destructor removes it at the
        // end of each pass.
        Pictures pictures;
        TTCP tcp;
        DevicePicture(pictures, tcp, QStringLiteral("tcp_dialog_") + s);
        TMIDIReceiveInterface midiIn;
        midiIn.SetMessageType(2);
        DevicePicture(pictures, midiIn, QStringLiteral("midi_in_dialog_") + s);
        TMIDIInterface midiOut;
        DevicePicture(pictures, midiOut, QStringLiteral("midi_out_dialog_") + s);
        TMIDIThruInterface thru;
        DevicePicture(pictures, thru, QStringLiteral("midi_thru_dialog_") + s);
        // The name is set before EditProperties because that call opens the generic dialog, which
        // saves its picture under the current name.
        pictures.name = QStringLiteral("dde_server_dialog_") + s;
        TBT_DDE_Server server;
        server.EditProperties();
        pictures.name = QStringLiteral("dde_client_dialog_") + s;
        TBT_DDE_Client client;
        // Filled fields make the client's picture show real values instead of empty rows.
        client.Server = QStringLiteral("zentrova40");
        client.Topic = QStringLiteral("DDE");
        client.Item = QStringLiteral("MAIN_DDES1_S0");
        client.EditProperties();

        TOPCDialogData data;
        data.Server = QStringLiteral("A.Server");
        data.Items = {QStringLiteral("A.x")};
        TOPCclientDlg opc(data);
        opc.show();
        EXPECT_TRUE(opc.grab().toImage().save(QStringLiteral(ZEN_SCREENSHOT_DIR "/opc_dialog_%1.png").arg(s)));
    }
    // Both pieces of global state are restored for the tests that follow.
    OpcBackend::Install(nullptr);
    Sprachen::SetLanguageIndex(before);
}

} // namespace
