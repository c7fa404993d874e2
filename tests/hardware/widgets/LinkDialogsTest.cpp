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
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    OpcBackend::Install(&backend);
    TOPCDialogData data;
    data.Server = QStringLiteral("A.Server");
    data.Items = {QStringLiteral("A.y")};
    TOPCclientDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.cbServers->currentText(), QStringLiteral("A.Server"));
    ASSERT_EQ(dialog.lbItems->count(), 2);
    EXPECT_EQ(dialog.lbUsedItems->count(), 1); // opening keeps the chosen items
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    dialog.lbItems->setCurrentRow(0);
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.AddBtn, Qt::LeftButton); // the same item twice
    ASSERT_EQ(dialog.lbUsedItems->count(), 3);
    dialog.lbUsedItems->setCurrentRow(2);
    EXPECT_FALSE(dialog.DownBtn->isEnabled());
    QTest::mouseClick(dialog.UpBtn, Qt::LeftButton);
    QTest::mouseClick(dialog.UpBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.lbUsedItems->item(0)->text(), QStringLiteral("A.x"));
    EXPECT_EQ(dialog.lbUsedItems->item(1)->text(), QStringLiteral("A.y"));
    EXPECT_FALSE(dialog.UpBtn->isEnabled());
    dialog.seUpdateRate->setValue(1000);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(data.Items, (QStringList{QStringLiteral("A.x"), QStringLiteral("A.y"), QStringLiteral("A.x")}));
    EXPECT_EQ(data.UpdateRate, 1000);

    // Another server empties the chosen items.
    TOPCclientDlg again(data);
    again.cbServers->setCurrentIndex(1);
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

void DevicePicture(Pictures &pictures, TIOInterface &device, const QString &name)
{
    pictures.name = name;
    device.KonfigDialog = device.CreateKonfigDialog();
    device.getKonfigData();
    device.ShowKonfigDialog();
    device.KonfigDialog.reset();
}

TEST(LinkDialogs, PicturesInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *suffix[] = {"de", "en", "fr"};
    const uint8_t before = Sprachen::LanguageIndex();
    Translator::BuildTranslations();
    TwoServers backend;
    OpcBackend::Install(&backend);
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        const QString s = QString::fromLatin1(suffix[lang]);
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
        pictures.name = QStringLiteral("dde_server_dialog_") + s;
        TBT_DDE_Server server;
        server.EditProperties();
        pictures.name = QStringLiteral("dde_client_dialog_") + s;
        TBT_DDE_Client client;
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
    OpcBackend::Install(nullptr);
    Sprachen::SetLanguageIndex(before);
}

} // namespace
