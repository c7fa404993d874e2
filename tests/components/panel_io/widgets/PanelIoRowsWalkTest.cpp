// Every operating, source, string and outside-world component of
// zentrova40 against the table of the rows its property dialog shows:
// captions and rows in order, with their kinds. The classes without a
// generic dialog are named with what they open instead.
#include "components/panel_io/OutsideClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "components/panel_io/userdll/UserDllDialog.h"
#include "components/panel_io/widgets/OutsideWidgets.h"
#include "core/program/Release.h"
#include "support/ComponentRows.h"
#include "support/LentRows.h"
#include "support/ScopedSettings.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using dialogrows::ComponentOptions;
using dialogrows::ComponentTable;
using dialogrows::Kind;
using dialogrows::kComponentConditions;
using dialogrows::OpenNothing;
using dialogrows::OpensOwn;
using dialogrows::OwnDialog;
using dialogrows::Table;

// The text display's sixteen texts.
Table PanelIoTextDisplayRows()
{
    // One "Text" caption, then the rows "E = 0" to "E = 15", each a text row, then the shared
    // component options.
    Table t;
    t.Under("Text");
    for (int i = 0; i < 16; ++i)
        t.Row(QStringLiteral("E = %1").arg(i).toUtf8().constData(), Kind::Text);
    return t.Then(ComponentOptions());
}

std::vector<ComponentTable> PanelIoTables(const QByteArray &mailStorage)
{
    std::vector<ComponentTable> tables;
    // The optional setUp runs on the component before its dialog is compared. The recorder uses it
    // to get two channels and so two format rows.
    const auto add = [&tables](const char *name, const Table &rows, std::function<void(TBauteil &)> setUp = {}) {
        tables.push_back({QString::fromLatin1(name), rows, std::move(setUp)});
    };
    add("TBTAuswahlliste", Table().Row("Ausgang", Kind::List));
    add("TBTFest", Table().Row("Wert", Kind::Text).Then(ComponentOptions()));
    add("TBTFPActivate", Table().Row("Frontplatte #", Kind::Spin).Then(ComponentOptions()));
    add("TBTHotkey_Empfangen", Table().Row("Hotkey", Kind::Hotkey).Then(ComponentOptions()));
    add("TBTHotkey_Senden", Table().Row("Hotkey", Kind::Hotkey).Then(ComponentOptions()));
    add("TBTRandom",
        Table().Row("Ausgang", Kind::List).Row("Bereich [min]", Kind::Spin).Row("Bereich [max]", Kind::Spin));
    add("TBTStrPlus", Table().Row("Eingänge", Kind::List));
    add("TBTStrMux", Table().Row("Kanäle", Kind::List));
    add("TBTStrInfo", Table().Row("Info", Kind::List).Then(ComponentOptions()));
    add("TBTStrFormat", Table().Row("Format", Kind::Format).Then(ComponentOptions()));
    // Rows are listed in the order the dialog shows them. When(kComponentConditions) sits at the
    // same place in that order.
    add("TBTStrParts",
        Table()
            .Row("Trennzeichen", Kind::List)
            .Row("Ausgänge", Kind::List)
            .When(kComponentConditions)
            .Then(ComponentOptions()));
    add("TBT_Str_Fest", Table().Row("String", Kind::Text).Then(ComponentOptions()));
    add("TBTFileRead", Table().Row("Datei [*.*]", Kind::File).Then(ComponentOptions()));
    add("TBTFileWrite", Table().Row("Datei [*.*]", Kind::SaveFile).Then(ComponentOptions()));
    // Two channels: a format row for each.
    add("TBTMesswertRecorder",
        Table()
            .Row("Kanäle", Kind::Spin)
            .When(kComponentConditions)
            .Row("Dateipräfix", Kind::Text)
            .Row("Datei überschreiben", Kind::Check)
            .Row("Zeit aufzeichnen", Kind::Check)
            .Row("Datum aufzeichnen", Kind::Check)
            .Under("Format")
            .Row("Kanal 1", Kind::Format)
            .Row("Kanal 2", Kind::Format)
            .Then(ComponentOptions()),
        [](TBauteil &c) { dynamic_cast<TBTMesswertRecorder &>(c).Channels = 2; });
    add("TBTSampler", Table()
                          .Row("Kanäle", Kind::Spin)
                          .When(kComponentConditions)
                          .Row("Abtastrate [ms]", Kind::Spin)
                          .Row("Wiedergabeschleife", Kind::Check)
                          .Row("Aufzeichnung in Datei", Kind::Check)
                          .Row("Datei [*.smp]", Kind::SaveFile)
                          .Then(ComponentOptions()));
    add("TBTSound", dialogrows::SoundRows().Then(ComponentOptions()));
    add("TBTAudioTrigger", Table().Row("Eingang", Kind::List).Then(ComponentOptions()));
    add("TBTLed", Table().Row("Sensorausgänge", Kind::Check));
    add("TBTTextDisplay", PanelIoTextDisplayRows());
    add("TBTJump", Table().Row("Name", Kind::Text));
    add("TBTJumpTarget", Table().Row("Sprung", Kind::List));
    add("TBTEXE", Table()
                      .Row("Datei [*.*]", Kind::File)
                      .Row("Parameter", Kind::File)
                      .Row("Fenster", Kind::List)
                      .Row("Aktion", Kind::EditList)
                      .Then(ComponentOptions()));
    // The mail rows are built from the account storage text passed in, so they match the accounts
    // in the temporary mail folder.
    add("TBTEmailSenden", dialogrows::MailRows(mailStorage).Then(ComponentOptions()));
    add("TBtSendMessage", Table().Row("Funktion [wparam]", Kind::List).Then(ComponentOptions()));
    return tables;
}

// The classes that open no generic property dialog.
std::vector<OwnDialog> PanelIoOwnDialogs()
{
    std::vector<OwnDialog> c;
    // Each call groups classes that open nothing, together with the reason recorded for them.
    OpenNothing(c, {"TBTTaster", "TBTSchalter", "TBTAnalogSchalter", "TBTAnalogSchalter2", "TBTAnalogTaster",
                    "TBTAnalogTaster2", "TBTDPoti", "TBTDSlider", "TBTPoti", "TBTSlider", "TBTJoyst", "TBTRaendel"},
                "the look, start position and hotkeys are its element's");
    OpenNothing(c, {"TBTHexInput", "TBTTastatur", "TBTNumEingabe", "TBTSetliste", "TBTStrEdit", "TBTStrDisplay"},
                "what it offers is its element's");
    OpenNothing(c, {"TBTStopUhr", "TBTSchaltUhr", "TBTWochenSchaltuhr", "TBTTagesSchaltuhr", "TBTSysTime",
                    "TBTSysDate"},
                "the times and the looks are its element's");
    OpenNothing(c, {"TBTProjektor", "TBTMediaPlayer"}, "the pictures and the medium are its element's");
    OpenNothing(c, {"TBTStop", "TBTTestpunkt"}, "nothing to set");
    OpenNothing(c, {"TBTPulse", "TBTVcc", "TBTFktGenerator", "TBTRampenGenerator"}, "its values come from its inputs");
    OpenNothing(c, {"TBTStrCopy", "TBTStrReplace", "TBTStrCompare", "TBTStrChr", "TBTStrASCII", "TBTStrInsert",
                    "TBTStrLength", "TBTStrPos", "TBTStrTrim", "TBTStrUpper", "TBTStrIndex", "TBTStrDelete",
                    "TBTStrBuffer", "TBTStrHold", "TBT_Str_Value"},
                "a string operation with fixed pins, nothing to set");
    OpenNothing(c, {"TBTDuoLED", "TBTRGB_LED", "TBTLedBar", "TBTLeuchtbalken", "TBTZeiger", "TBTLampe"},
                "the look is its element's");
    OpenNothing(c, {"TBTNumDisplay", "TBTLEDDisplay", "TBTCounter", "TBT7Segment", "TBTHexDisplay",
                    "TBTASCII_Display"},
                "the look and the format are its element's");
    // TBTDLL is the only class listed as opening its own dialog, TDLLDlg, instead of none.
    OpensOwn(c, "TBTDLL", "TDLLDlg", "the user library's own dialog: its file and its settings");
    return c;
}

class PanelIoRowsWalk : public ::testing::Test {
protected:
    // The 4.0 edition and language index 0 are in force for the fixture's whole life, which is why
    // the captions are German.
    const Release::Scoped edition{Release::Release40()};
    const testsupport::ScopedLanguageIndex german{0};
    ClassRegistry registry;
    QTemporaryDir mailFolder;
    void SetUp() override
    {
        // If the temporary folder cannot be made, the test stops here, before the mail folder
        // points anywhere.
        ASSERT_TRUE(mailFolder.isValid());
        MailAccounts::SetFolder(mailFolder.path());
        // Both class families are registered into the fixture's own registry, so the walks see
        // only the source and outside classes.
        RegisterSourceClasses(registry);
        RegisterOutsideClasses(registry);
        InstallOutsideWidgets();
    }
    void TearDown() override
    {
        // Clears the installed dialog model, trust question and mail folder, so no hook outlives
        // this fixture.
        TUserDllDialogModel::Install({});
        OutsideTrust::InstallQuestion({});
        MailAccounts::SetFolder(QString());
    }
};

TEST_F(PanelIoRowsWalk, EachDialogShowsTheRowsOfItsTable)
{
    // The storage text is passed as UTF-8, so the mail rows are built from the same accounts the
    // dialog reads.
    dialogrows::ExpectComponentRows(registry, PanelIoTables(MailAccounts::StorageText().toUtf8()));
}

TEST_F(PanelIoRowsWalk, TheOthersOpenTheirOwnDialogOrNone)
{
    dialogrows::ExpectOwnDialogs(registry, PanelIoOwnDialogs());
}

TEST_F(PanelIoRowsWalk, EveryClassIsWalked)
{
    // The tables here are built with an empty mail storage. The check is about which classes the
    // tables and the own-dialog list cover, measured against the registry.
    dialogrows::ExpectEveryComponentWalked(registry, PanelIoTables({}), PanelIoOwnDialogs());
}

} // namespace
