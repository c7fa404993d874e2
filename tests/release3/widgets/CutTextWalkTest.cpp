// Every dialog of both programs in each of their three languages, opened
// as its user opens it from the program's window: the dialogs of every
// component, element and device class, every "..." entry of the main
// window's menus and of the front panel's page menu, the dialogs their
// "..." buttons open in turn (pins, formats, files, fonts), and the few
// opened from a window's own parts (a recorder's comment, the scope's
// threshold, the language choice). No window's title is cut by its title
// bar, no label's text by its label, no button's by its button, no table
// cell's by its column, no text lies under another control or beyond the
// edge of what holds it, the file dialogs show their columns whole, and OK
// and Cancel carry their keys.
// Every text shown is one of the window's language: none is the "???" of a
// text the dictionary does not hold (a row's name or a list's entry).
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "app/ComponentOwnDialogs.h"
#include "core/files/SaveFile.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "core/widgets/DlgSprache.h"
#include "frontpanel/widgets/Frontpl.h"
#include "hardware/SupportedDevices.h"
#include "hardware/cards/FakeControl.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "recorders/widgets/DLG_Schreiber_Kommentar.h"
#include "recorders/widgets/Oszillograph.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/elements/widgets/analysers/OSC_Dlg.h"
#include "support/ClassDialogs.h"
#include "support/CutTextWalk.h"
#include "support/FakeMakerLibrary.h"
#include "support/ScopedSettings.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

const char *const kCutWalkLanguages[] = {"de", "en", "fr"};

class CutTextWalkTest : public ProgramDialogsTest {
protected:
    // The program's window in `language`, with the dialogs its main()
    // installs, and a switch, an LED and a macro pin on its sheet (so that
    // printing, the parts list and "Als Makro speichern" have something).
    TForm1 &Open(const ReleaseInfo &info, int language)
    {
        OpenWithDialogs(info, language);
        form->resize(1200, 800);
        QApplication::setActiveWindow(form.get());
        for (const char *name : {"TBTSchalter", "TBTLed", "TBTPin"})
            form->PlaceComponent(QString::fromLatin1(name));
        // A port card, whose makers' links "Hersteller-Links..." shows.
        card = form->PlaceLibraryEntry(TBiboSearch::HardwareEntry(QStringLiteral("TwPort")));
        EXPECT_NE(card, nullptr);
        form->RootSheet->DeselectAll();
        return *form;
    }

    TIOBauteil *card = nullptr;

    // A folder with a file of each kind the program names, two others and
    // a folder.
    QString FileFolder()
    {
        const QString files = ProgramFolder() + QStringLiteral("Dateien");
        QDir().mkpath(files + QStringLiteral("/Unterordner"));
        for (const char *name : {"Anlage.prj", "Regler.mak", "Einstellung.EST", "Anlage_Default.set", "gatter.bib",
                                 "Messung.txt", "Bild.bmp"}) {
            QFile file(files + QLatin1Char('/') + QString::fromLatin1(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(1500, 'x'));
        }
        return files;
    }

    // The "..." entries of a menu, as it shows them when opened.
    static std::vector<QAction *> DialogEntries(QMenu &menu)
    {
        emit menu.aboutToShow();
        std::vector<QAction *> entries;
        for (QAction *a : menu.actions())
            if (a->isVisible() && a->isEnabled() && !a->menu() &&
                cuttexts::ShownText(a->text()).trimmed().endsWith(QStringLiteral("..")))
                entries.push_back(a);
        return entries;
    }

    // Every dialog of the program open in `f`, read by `walker`.
    void WalkProgram(TForm1 &f, cuttexts::Walker &walker, const QString &where)
    {
        const auto path = [&where](const QString &name) { return where + QLatin1Char(' ') + name; };

        for (const auto &list : {classdialogs::Components(), classdialogs::Elements(), classdialogs::Devices()})
            for (const dialogwalk::DialogUnderTest &dialog : list)
                walker.Walk(dialog, path(dialog.name));

        // The main window's menus; the forum and the help topics leave the
        // program.
        for (QMenu *menu : f.menuBar()->findChildren<QMenu *>()) {
            for (QAction *entry : DialogEntries(*menu)) {
                if (entry == f.Act.Forum || entry == f.Act.HelpTopics)
                    continue;
                const QString name = path(cuttexts::ShownText(menu->title()) + QStringLiteral(" > ") +
                                          cuttexts::ShownText(entry->text()));
                f.RootSheet->DeselectAll();
                // The makers' links are those of the hardware selected.
                if (entry == f.Act.ManufacturerLinks && card)
                    f.RootSheet->SetObjectSelected(card, true);
                walker.WalkTriggered([entry] { entry->trigger(); }, name);
            }
        }

        // The front panel's page menu.
        TFrontplatte &panel = *f.FrontPanel();
        QMenu pageMenu;
        panel.FillTabMenu(pageMenu);
        for (QAction *entry : DialogEntries(pageMenu))
            walker.WalkTriggered([entry] { entry->trigger(); },
                                 path(QStringLiteral("Frontplatte > ") + cuttexts::ShownText(entry->text())));
        // Its settings files.
        for (const bool save : {false, true})
            walker.WalkTriggered([&panel, save] { panel.ChooseSettingsFile(save, QString()); },
                                 path(save ? QStringLiteral("Frontplatte > Einstellungen speichern")
                                           : QStringLiteral("Frontplatte > Einstellungen laden")));

        // Dialogs a window's own parts open: the language choice, a
        // recorder's comment, the release-3.0 scope's threshold.
        const QString programFolder = ProgramFolder();
        walker.WalkTriggered([programFolder] { Sprachen::ChooseLanguage(programFolder); }, path(QStringLiteral("Sprache")));
        walker.WalkTriggered(
            [&f] {
                TKommentarDlg comment(QStringLiteral("Messung 1"), 2.5, 1.25, f.font(), &f);
                comment.exec();
            },
            path(QStringLiteral("Schreiber > Kommentar")));
        if (testsupport::IsRelease30(Release::Current()))
            walker.WalkTriggered(
                [] {
                    TOscillograph scope;
                    AskScopeThreshold30(scope);
                },
                path(QStringLiteral("Oszilloskop > Triggerschwelle")));
    }
};

TEST_F(CutTextWalkTest, EveryDialogOfBothProgramsShowsItsTextsWhole)
{
    // The supported-hardware list reads its table from the program folder.
    QString error;
    ASSERT_TRUE(SaveFile::Write(ProgramFolder() + QStringLiteral("DEVICES.DBF"),
                                SupportedDevices::MakeTable(SupportedDevices::Rows()).Write(), &error))
        << error.toStdString();
    const ScopedMakerFolder makers(QStringLiteral(ZEN_FAKE_MAKER_DIR));
    // The file dialogs open as on a first start, not as the last run left them.
    const testsupport::ScopedQtSettings freshQtSettings;
    cardtest::FakeControlLog controlLog;
    const cardtest::ScopedFakeControls controls{controlLog};

    std::vector<cuttexts::Found> found;
    QStringList read;
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        for (int language = 0; language < 3; ++language) {
            const QString where = info.executableName + QLatin1Char(' ') + QString::fromLatin1(kCutWalkLanguages[language]);
            SCOPED_TRACE(where.toStdString());
            TForm1 &f = Open(info, language);
            ASSERT_EQ(Sprachen::LanguageIndex(), language);
            cuttexts::Walker walker;
            walker.fileFolder = FileFolder();
            WalkProgram(f, walker, where);
            found.insert(found.end(), walker.found.begin(), walker.found.end());
            read << walker.read;
            form.reset();
        }
    }
    for (const cuttexts::Found &f : found)
        ADD_FAILURE() << f.Describe();

    // The walk reached every kind of dialog in both programs: each of
    // these begins a way to a dialog read.
    for (const char *reached :
         {"zentrova40 de TBTLed", "zentrova40 fr TSchalter", "zentrova40 en TBTKorrekturtabelle", "zentrova40 de Frame",
          "zentrova40 de TLCD", "zentrova40 fr TComZahlSenden > ", "zentrova30 en TBTRAM", "zentrova30 fr TMeter",
          "zentrova30 de TwPort", "zentrova40 de Datei > Öffnen", "zentrova30 fr Fichier > Ouvrir",
          "zentrova40 de Datei > Speichern unter", "zentrova30 en ? > Manufacturer links"}) {
        EXPECT_TRUE(std::any_of(read.begin(), read.end(),
                                [&](const QString &r) { return r.startsWith(QString::fromUtf8(reached)); }))
            << reached;
    }
}

} // namespace
