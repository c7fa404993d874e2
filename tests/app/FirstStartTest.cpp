// What a new user meets first, in German, English and French: the library
// menus, Qt's own dialog texts, component hints, Esc in dialogs, help and a
// project opened from the command line. Pictures of the library menu, a
// property dialog, the save question and the open dialog go to
// build-dir/screenshots/ for reviewers.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "components/logic/widgets/DLG_Korrekturtabelle.h"
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "core/widgets/DlgSprache.h"
#include "props/FileDialogTexts.h"
#include "core/widgets/LinkOpener.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "core/widgets/InfoDlg.h"
#include "app/HintBox.h"
#include "app/PlatineView.h"
#include "app/QtTranslations.h"
#include "components/logic/LogicClasses.h"
#include "components/panel_io/SourceClasses.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/project/ProjectFiles.h"
#include "core/program/Publics.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpViewer.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "props/Dlg_Pin_Port.h"
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include "support/TestSupport.h"

namespace {

using testsupport::S;

// Removes every ampersand, the mnemonic marker in Qt button texts, so "&Cancel" compares equal to
// "Cancel"; a literal "&&" loses both characters.
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// One row per interface language: the index passed to Open, a tag that names screenshots and
// traces, and the captions and Qt button texts expected for that language.
struct LanguageCase {
    int language;
    const char *tag;
    const char *firstBranch;
    const char *logicBranch;
    const char *gates;        // group 2 under the logic branch
    const char *macros;
    const char *addToProject;
    const char *yes, *no, *cancel; // Qt's message box buttons
};

// Rows are listed in language order, so the row with language i sits at position i; the
// damaged-file test indexes its own table with c.language and needs the same order.
const LanguageCase kCases[] = {
    {0, "de", "Frontplattenelemente", "Logikbauteile", "Gatter", "Makros", "Zum Projekt hinzufügen", "Ja", "Nein",
     "Abbrechen"},
    {1, "en", "Control elements", "Logic components", "Gates", "Macros", "Add to project", "Yes", "No", "Cancel"},
    {2, "fr", "Eléments de commande", "Composants logiques", "Portes", "Macros", "Ajoutez au projet", "Oui", "Non",
     "Annuler"},
};

// The window with every open popup menu painted where it shows.
QImage WithPopups(QWidget *window, const QList<QWidget *> &popups)
{
    // Every rectangle is measured from the window's top-left on screen, so a popup hanging past
    // the window grows the canvas: a 1024x700 window at global (100,100) and a 200x300 popup at
    // global (1050,150) give the popup (950,50,200,300) and a union 1150 wide and 700 high.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect all(QPoint(0, 0), window->size());
    for (QWidget *p : popups)
        all |= QRect(p->mapToGlobal(QPoint(0, 0)) - origin, p->size());
    QImage image(all.size(), QImage::Format_ARGB32);
    // Dark gray fills whatever part of the canvas neither the window nor any popup covers.
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    // A popup left of or above the window makes the union's top-left negative; shifting the
    // painter by it keeps every piece inside the image.
    painter.translate(-all.topLeft());
    painter.drawPixmap(0, 0, window->grab());
    // Popups are painted after the window and in list order, so menus lie on top and later entries
    // cover earlier ones.
    for (QWidget *p : popups)
        painter.drawPixmap(p->mapToGlobal(QPoint(0, 0)) - origin, p->grab());
    return image;
}

class FirstStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Classes are registered before the library is written, because WriteAll reads them from
        // the class registry; a failed write stops the test at once.
        MainWindowTest::SetUp();
        RegisterCoreClasses();
        RegisterLogicClasses();
        RegisterSourceClasses();
        ASSERT_TRUE(
            BiboGenerator::WriteAll(ProgramFolder() + QStringLiteral("EXP_BIBO"), ClassRegistry::Instance(), nullptr));
        InstallWidgetPropertyDialog();
    }
    void TearDown() override
    {
        // Resetting the Qt translations to English and clearing the help viewer keeps a test that
        // ended in German or French, or installed a help recorder, from affecting the next test.
        MainWindowTest::TearDown();
        QtTranslations::Install(1);
        Publics::SetHelpViewer({});
    }

    TForm1 &OpenIn(const LanguageCase &c)
    {
        // The stored language file is deleted and the previous window destroyed first, so each
        // loop pass gets a fresh window opened for c.language.
        QFile::remove(ProgramFolder() + QStringLiteral("SPRACHE.INI"));
        form.reset();
        return Open(c.language);
    }

    static QString ScreenshotFile(const QString &name, const LanguageCase &c)
    {
        // Pictures go to a screenshots folder beside the test binary's folder; mkpath creates
        // missing parents and also succeeds when it exists; the name joins picture and tag, e.g.
        // "properties-fr.png".
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(folder);
        return folder + QStringLiteral("/%1-%2.png").arg(name, QLatin1String(c.tag));
    }
};

TEST_F(FirstStartTest, LibraryMenusAndQtTextsFollowTheLanguage)
{
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        QMenu *menu = f.BiboPanel->GroupMenu();
        const QList<QAction *> top = menu->actions();
        // At least nine top entries are required before the fixed indices below, up to 6, are
        // read.
        ASSERT_GE(top.size(), 9);
        EXPECT_EQ(top[0]->text(), S(c.firstBranch));
        EXPECT_EQ(top[1]->text(), S(c.logicBranch));
        // Every group under every branch carries the caption of this language.
        for (int b = 0; b < BiboGroups::kBranchCount; ++b) {
            // Branch captions are compared with the caption for the installed language, while
            // group captions below pass c.language explicitly.
            EXPECT_EQ(top[b]->text(), BiboGroups::BranchCaption(b));
            ASSERT_NE(top[b]->menu(), nullptr);
            for (QAction *a : top[b]->menu()->actions())
                if (!a->isSeparator()) {
                    // Each group action carries its group number in data(); separators have no
                    // caption and are skipped.
                    EXPECT_EQ(a->text(), BiboGroups::Caption(a->data().toInt(), c.language));
                }
        }
        bool gatesFound = false;
        // The gates group is found by its text anywhere in the logic branch, not by its position.
        for (QAction *a : top[1]->menu()->actions())
            gatesFound |= a->text() == S(c.gates);
        EXPECT_TRUE(gatesFound);
        EXPECT_EQ(top[6]->text(), S(c.macros));
        EXPECT_EQ(f.BiboPanel->DeleteMacroAction()->text(),
                  Sprachen::Pick(QStringLiteral("Makro löschen"), QStringLiteral("Delete macro"),
                                 QStringLiteral("Effacer macro")));
        EXPECT_EQ(f.BiboPanel->AddToProjectAction()->text(), S(c.addToProject));
        EXPECT_TRUE(f.BiboPanel->SearchResults()->actions().contains(f.BiboPanel->AddToProjectAction()));

        // Qt's own buttons in the save question.
        f.PlaceComponent(QStringLiteral("TBTAnd"));
        QStringList buttons;
        // The handler runs on the next modal widget, records every button text without mnemonics
        // and clicks Cancel, so AskSaveChanges must return false.
        WhenModal([&buttons](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *b : box->buttons())
                buttons << Plain(b->text());
            box->button(QMessageBox::Cancel)->click();
        });
        EXPECT_FALSE(f.AskSaveChanges());
        EXPECT_TRUE(buttons.contains(S(c.yes))) << buttons.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(buttons.contains(S(c.no)));
        EXPECT_TRUE(buttons.contains(S(c.cancel)));
        // The placed gate is removed before the next language pass opens a new window.
        f.SelectAll();
        f.RootSheet->DeleteSelection();
    }
}

TEST_F(FirstStartTest, QtTranslationsAreInstalledAndReplaced)
{
    // Each Install replaces the previous Qt translation, shown by French replacing German; the
    // QPlatformTheme context holds Qt's standard button texts, and English is installed last.
    ASSERT_TRUE(QtTranslations::Install(0));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    ASSERT_TRUE(QtTranslations::Install(2));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    ASSERT_TRUE(QtTranslations::Install(1));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(FirstStartTest, HintLinesBreakAndTheHintHidesWhileEditing)
{
    // Lines turns "\r" and "\r\n" into "\n" and drops a trailing break: "AND 1\rAND\r" becomes
    // "AND 1\nAND".
    EXPECT_EQ(THintBox::Lines(QStringLiteral("AND 1\rAND\r")), QStringLiteral("AND 1\nAND"));
    EXPECT_EQ(THintBox::Lines(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
        ASSERT_NE(gate, nullptr);
        f.RootSheet->DeselectAll();
        // "AND 1", then the library name of this language.
        const QString hint = gate->GetHint();
        // Exactly one carriage return means the hint has two lines, which the height checks below
        // rely on.
        ASSERT_EQ(hint.count(QLatin1Char('\r')), 1);
        f.ShowComponentHint(hint);
        ASSERT_TRUE(f.HintBox->isVisible());
        EXPECT_EQ(f.HintBox->text(), QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        EXPECT_EQ(f.HintBox->text().split(QLatin1Char('\n')).size(), 2);
        // Two lines make the box two lines high.
        const int lineHeight = f.HintBox->fontMetrics().height();
        // Between two and three line heights allows for the box's margins while rejecting both a
        // one-line and a three-line box.
        EXPECT_GE(f.HintBox->height(), 2 * lineHeight);
        EXPECT_LT(f.HintBox->height(), 3 * lineHeight);

        // Drawing a wire hides it, and no hint shows until the user selects again.
        f.SetEditMode(3);
        // The signal is emitted directly so the form's reaction to a mode change runs inside the
        // test.
        emit f.RootSheet->OnModeChange();
        EXPECT_FALSE(f.HintBox->isVisible());
        // While the mode set above holds, showing the hint is refused; after switching to mode 1
        // the same call shows it again.
        f.ShowComponentHint(hint);
        EXPECT_FALSE(f.HintBox->isVisible());
        f.SetEditMode(1);
        f.ShowComponentHint(hint);
        EXPECT_TRUE(f.HintBox->isVisible());

        // The context menu hides it, and it stays hidden while the menu is open.
        f.RootSheet->SetObjectSelected(gate, true);
        f.ShowSheetMenu();
        EXPECT_FALSE(f.HintBox->isVisible());
        // An open popup is what keeps the hint hidden; hiding BauteilMenu lifts that, as the next
        // calls check.
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        f.ShowComponentHint(hint);
        EXPECT_FALSE(f.HintBox->isVisible());
        f.BauteilMenu->hide();
        f.ShowComponentHint(hint);
        EXPECT_TRUE(f.HintBox->isVisible());
        f.DeleteCommand();
    }
}

// The same with the mouse on the view: hovering shows the hint, pressing on
// a pin starts a wire and the hint goes, and stays away while the wire is
// drawn and after it ends.
TEST_F(FirstStartTest, HintGoesWhenTheMouseStartsAWire)
{
    TForm1 &f = Open();
    TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
    ASSERT_NE(gate, nullptr);
    f.RootSheet->DeselectAll();
    // Fitting brings the gate into the viewport, and processing events lets the view settle before
    // device positions are computed from the transform.
    f.RootSheet->FitObjects(false);
    QApplication::processEvents();
    QWidget *view = f.PlatineScrollbox->viewport();
    const QTransform toDevice = f.RootSheet->DeviceTransform();
    // A 10 by 10 logical square at the gate's origin, mapped to device pixels; the pointer is
    // placed 20 pixels right of and below its centre.
    const QRect body = toDevice.mapRect(QRect(gate->X, gate->Y, 10, 10));
    QTest::mouseMove(view, body.center() + QPoint(20, 20));
    QApplication::processEvents();
    ASSERT_TRUE(f.HintBox->isVisible());
    EXPECT_GE(f.HintBox->height(), 2 * f.HintBox->fontMetrics().height());

    const TBauteilPin &out = gate->Output(0);
    const QPoint pin = toDevice.map(QPoint(out.X, out.Y));
    // Pressing on output 0's pin in device coordinates must switch the sheet into wire mode and
    // hide the hint at once.
    QTest::mousePress(view, Qt::LeftButton, {}, pin);
    EXPECT_EQ(f.RootSheet->Mode, TPlatine::ModeWire);
    EXPECT_FALSE(f.HintBox->isVisible());
    QTest::mouseMove(view, pin + QPoint(80, 0));
    // Moving back to the hover point while the wire is drawn must not bring the hint back.
    QTest::mouseMove(view, body.center() + QPoint(20, 20));
    EXPECT_FALSE(f.HintBox->isVisible());
    QTest::mouseRelease(view, Qt::LeftButton, {}, pin + QPoint(80, 0));
    // The release ends the drag 80 pixels right of the pin and a click 40 pixels lower follows;
    // the hint is checked only while the sheet is not back in select mode.
    QTest::mouseClick(view, Qt::LeftButton, {}, pin + QPoint(80, 40));
    QTest::mouseMove(view, body.center() + QPoint(20, 20));
    if (f.RootSheet->Mode != TPlatine::ModeSelect) {
        EXPECT_FALSE(f.HintBox->isVisible());
    }
}

TEST_F(FirstStartTest, EscCancelsThePropertyDialog)
{
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1000, 1000));
        ASSERT_NE(gate, nullptr);
        f.RootSheet->DeselectAll();
        f.RootSheet->SetObjectSelected(gate, true);
        // Input count, label and hint are recorded before the dialog so the checks after it prove
        // that Esc discarded every edit.
        const int inputs = gate->InputCount;
        const QString label = gate->GetLabel();
        const QString hint = gate->GetHint();
        bool shown = false;
        WhenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<TDefault_Dlg *>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            // The user changes every field, then thinks better of it.
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                if (edit->isVisible() && !edit->isReadOnly())
                    edit->setText(QStringLiteral("changed"));
            for (QSpinBox *spin : dialog->findChildren<QSpinBox *>())
                if (spin->isVisible())
                    spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->maximum());
            EXPECT_EQ(dialog->CancelBtn->text(),
                      Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")));
            QApplication::processEvents();
            EXPECT_TRUE(dialog->grab().save(ScreenshotFile(QStringLiteral("properties"), c)));
            // Esc goes to the focused widget, as a key press would, so a field that swallows Esc
            // makes the check fail and its class name is printed; with nothing focused the dialog
            // gets it.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible()) << target->metaObject()->className();
            // Rejecting when Esc failed lets EditProperties return so the loop can go on to the
            // next language.
            if (dialog->isVisible())
                dialog->reject();
        });
        f.EditProperties();
        EXPECT_TRUE(shown);
        EXPECT_EQ(gate->InputCount, inputs);
        EXPECT_EQ(gate->GetLabel(), label);
        EXPECT_EQ(gate->GetHint(), hint);
        // No modal widget may remain after the dialog returns.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        f.SelectAll();
        f.RootSheet->DeleteSelection();
    }
}

TEST(DialogKeys, EscClosesEveryDialogAsCancel)
{
    // A factory per dialog builds each one fresh with its default state; the name labels failures.
    const std::pair<const char *, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"TInfoDlg", [] { return std::make_unique<TInfoDlg>(); }},
        {"TDlgSprache", [] { return std::make_unique<TDlgSprache>(); }},
        {"THexEditor", [] { return std::make_unique<THexEditor>(); }},
        {"TKorrekturtabelleDlg", [] { return std::make_unique<TKorrekturtabelleDlg>(); }},
        {"TI2C_Dlg", [] { return std::make_unique<TI2C_Dlg>(); }},
        {"TPinPortDlg", [] { return std::make_unique<TPinPortDlg>(); }},
        {"TFormatDlg", [] { return std::make_unique<TFormatDlg>(); }},
        {"TDefault_Dlg", [] { return std::make_unique<TDefault_Dlg>(); }},
    };
    for (const auto &[name, make] : dialogs) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        // Activating the dialog gives it keyboard focus, so focusWidget below points inside it
        // when it has a focusable child.
        QApplication::setActiveWindow(dialog.get());
        QApplication::processEvents();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << target->metaObject()->className();
        // Rejected proves that Esc closed the dialog as Cancel, not as an accepted one.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

TEST_F(FirstStartTest, HelpTellsOnceWhereItWasLookedForWhenItIsMissing)
{
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        QStringList told;
        // The recorder keeps the text of each message; the menu action, F1 on the view and
        // HelpClick together must produce exactly one message.
        HelpViewer::Install([&told](const QString &, const QString &text) { told << text; });
        f.Act.HelpTopics->trigger();
        QTest::keyClick(f.PlatineScrollbox->viewport(), Qt::Key_F1);
        f.HelpClick();
        ASSERT_EQ(told.size(), 1);
        // The missing collection's path is built for this language, and the message must be
        // MissingText of it, starting with the translated sentence and ending with the path.
        const QString looked = HelpFiles::Collection(ProgramFolder() + QStringLiteral("Help/Zentrova40"), c.language);
        EXPECT_EQ(told[0], HelpViewer::MissingText(looked));
        EXPECT_TRUE(told[0].startsWith(Sprachen::Pick(QStringLiteral("Die Hilfe wurde nicht gefunden."),
                                                      QStringLiteral("The help was not found."),
                                                      QStringLiteral("L'aide est introuvable."))));
        EXPECT_TRUE(told[0].endsWith(looked)) << told[0].toStdString();
        // The recorder captures the loop-local list by reference, so it is removed before that
        // list goes out of scope.
        Publics::SetHelpViewer({});
    }
}

TEST_F(FirstStartTest, AProjectFromTheCommandLineStaysFittedWhileTheWindowSettles)
{
    // A project with two gates far apart.
    {
        // A first window places two gates far apart and saves them; the sheet is then emptied and
        // the window destroyed, so the second Open starts from the saved file alone.
        TForm1 &f = Open();
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(500, 500));
        f.PlaceComponent(QStringLiteral("TBTOr"), QPoint(5000, 3000));
        f.Files().CurrentSheet = f.RootSheet;
        f.Files().SaveProject(ProgramFolder() + QStringLiteral("two.prj"));
        f.SelectAll();
        f.RootSheet->DeleteSelection();
        form.reset();
    }
    // The project path is passed as a command-line argument to a window opened in language 0.
    TForm1 &f = Open(0, {ProgramFolder() + QStringLiteral("two.prj")});
    ASSERT_GE(f.RootSheet->ObjectCount(), 2);
    const double first = f.RootSheet->Zoom();
    // The window manager gives the window its final size only now.
    f.resize(1400, 950);
    QApplication::processEvents();
    QApplication::processEvents();
    const double settled = f.RootSheet->Zoom();
    EXPECT_GT(settled, first * 1.2);
    // Fitting again changes no more than the rounding of the zoom steps.
    f.RootSheet->FitObjects(false);
    // A 3% tolerance: a settled zoom of 0.20 accepts any refit between 0.194 and 0.206.
    EXPECT_NEAR(f.RootSheet->Zoom(), settled, settled * 0.03);

    // Once the user works in the view, a resize keeps the user's zoom.
    QTest::mouseClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    f.RootSheet->SetZoom(settled / 2);
    f.resize(900, 600);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f.RootSheet->Zoom(), settled / 2);
}

// A project named on the command line is as it was saved: closing asks
// nothing, although the view fitted it to the window. An edit asks.
TEST_F(FirstStartTest, AProjectFromTheCommandLineAsksToBeSavedOnlyAfterAnEdit)
{
    const QString project = ProgramFolder() + QStringLiteral("two.prj");
    {
        TForm1 &f = Open();
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(500, 500));
        f.PlaceComponent(QStringLiteral("TBTOr"), QPoint(5000, 3000));
        f.Files().CurrentSheet = f.RootSheet;
        ASSERT_TRUE(f.Files().SaveProject(project));
        f.SelectAll();
        f.RootSheet->DeleteSelection();
        form.reset();
    }
    {
        TForm1 &f = Open(0, {project});
        ASSERT_GE(f.RootSheet->ObjectCount(), 2);
        f.resize(1400, 950);
        QApplication::processEvents();
        QApplication::processEvents();
        QString question;
        // The next message box is answered with Cancel and its text stored; an empty text after
        // close means no question was asked, and leftover answers are dropped so they cannot
        // answer a later box.
        AnswerNextMessageBox(QMessageBox::Cancel, &question);
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(question.isEmpty()) << question.toStdString();
        DropUnansweredBoxes();
        form.reset();
    }
    TForm1 &f = Open(0, {project});
    f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(2500, 500));
    QString question;
    AnswerNextMessageBox(QMessageBox::Cancel, &question);
    // With a new gate placed, close shows the question, which is answered with Cancel, so the
    // window stays open.
    EXPECT_FALSE(f.close());
    // The question is in German because the window was opened in language 0.
    EXPECT_EQ(question, QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?"));
    // Saved, it closes without a question again.
    ASSERT_TRUE(f.Speichern1Click());
    question.clear();
    AnswerNextMessageBox(QMessageBox::Cancel, &question);
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(question.isEmpty()) << question.toStdString();
}

TEST_F(FirstStartTest, LibraryNamesFitThePanel)
{
    TForm1 &f = Open();
    ASSERT_TRUE(f.BiboPanel->isVisible());
    for (int group = 0; group < BiboGroups::kCount; ++group) {
        // Groups whose library file is absent under EXP_BIBO are skipped.
        if (!QFile::exists(ProgramFolder() + QStringLiteral("EXP_BIBO/") + BiboGroups::FileName(group)))
            continue;
        SCOPED_TRACE(group);
        f.BiboPanel->SelectGroup(group);
        QApplication::processEvents();
        TBibo *bibo = f.BiboPanel->Bibo();
        const TBiboLibrary &lib = bibo->Library();
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(44);
        const QFontMetrics metrics(font);
        // Names are measured in logical units with a 44-pixel Arial; the room is the panel width
        // in logical units minus the name's left offset and right margin.
        const int room = TBiboLibrary::ToLogical(bibo->width()) - TBibo::kNameLeft - TBibo::kNameRightMargin;
        for (int i = 0; i < lib.Count(); ++i) {
            // Every drawn name must take at most two lines, and each line must fit the room.
            const QStringList lines = TBibo::NameLines(lib.DrawnName(i), metrics, room);
            EXPECT_LE(lines.size(), 2) << lib.EntryName(i).toStdString();
            for (const QString &line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
        }
    }
    // The group button's caption fits beside its picture, whole in its hint.
    QToolButton *groupButton = nullptr;
    // The group button is the tool button whose menu is the group menu; if several match, the last
    // one is used.
    for (QToolButton *b : f.BiboPanel->findChildren<QToolButton *>())
        if (b->menu() == f.BiboPanel->GroupMenu())
            groupButton = b;
    ASSERT_NE(groupButton, nullptr);
    for (int group : {10, 49, 9}) {
        f.BiboPanel->SelectGroup(group);
        EXPECT_LE(groupButton->sizeHint().width(), groupButton->width()) << group;
        // The tooltip shows the whole caption with "&&" collapsed to one "&", since a doubled
        // ampersand stands for a literal one in a caption.
        EXPECT_EQ(groupButton->toolTip(), BiboGroups::Caption(group).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }

    // A long one-line name wraps at a blank before it is cut.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(44);
    const QFontMetrics metrics(font);
    // At 300 units the name breaks at its blank into "Monoflop," and "einstellbar" instead of
    // being cut.
    const QStringList wrapped = TBibo::NameLines(QStringLiteral("Monoflop, einstellbar"), metrics, 300);
    EXPECT_EQ(wrapped, QStringList({QStringLiteral("Monoflop,"), QStringLiteral("einstellbar")}));
    // The carriage return forces the break; the first part is too wide for 200 units and ends in
    // an ellipsis, U+2026, while the short second part stays whole.
    const QStringList cut = TBibo::NameLines(QStringLiteral("Frequenzgenerator\r1000s"), metrics, 200);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(cut[1], QStringLiteral("1000s"));
}

// Pictures for reviewers: the library menu open, the save question and the
// open dialog in every language (the property dialog comes from the Esc test).
TEST_F(FirstStartTest, ScreenshotsOfTheFirstStart)
{
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        f.showNormal();
        // A fixed 1024 by 700 window makes the pictures comparable across languages.
        f.setGeometry(0, 0, 1024, 700);
        f.BiboPanel->SelectGroup(2);
        QApplication::processEvents();

        QMenu *menu = f.BiboPanel->GroupMenu();
        // The group menu opens first, then the logic branch at its item's top-right corner, so
        // both appear in one combined picture.
        menu->popup(f.BiboPanel->mapToGlobal(QPoint(40, 30)));
        QApplication::processEvents();
        QAction *logic = menu->actions().at(1);
        QMenu *branch = logic->menu();
        branch->popup(menu->mapToGlobal(menu->actionGeometry(logic).topRight()));
        QApplication::processEvents();
        EXPECT_TRUE(WithPopups(&f, {menu, branch}).save(ScreenshotFile(QStringLiteral("library-menu"), c)));
        // Both menus are hidden before the next pictures so they cannot cover them.
        branch->hide();
        menu->hide();

        // The library panel at its default width with the longest names.
        f.setGeometry(0, 0, 1024, 1300);
        for (int group : {2, 10, 35, 37, 47, 49}) {
            f.BiboPanel->SelectGroup(group);
            QApplication::processEvents();
            EXPECT_TRUE(f.P_Bibo->grab().save(ScreenshotFile(QStringLiteral("library-%1").arg(group), c)));
        }
        f.setGeometry(0, 0, 1024, 700);
        QApplication::processEvents();

        // A component hint on two lines beside the pointer.
        TIOBauteil *gate = f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(1500, 1200));
        ASSERT_NE(gate, nullptr);
        f.RootSheet->DeselectAll();
        f.RootSheet->FitObjects(false);
        QApplication::processEvents();
        // The pointer is placed at the viewport's centre before the hint is shown and the window
        // is captured.
        QCursor::setPos(f.PlatineScrollbox->viewport()->mapToGlobal(f.PlatineScrollbox->viewport()->rect().center()));
        f.ShowComponentHint(gate->GetHint());
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(ScreenshotFile(QStringLiteral("hint"), c)));
        f.ShowComponentHint(QString());

        bool asked = false;
        WhenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            asked = true;
            EXPECT_TRUE(box->grab().save(ScreenshotFile(QStringLiteral("save-question"), c)));
            // Answering No lets AskSaveChanges return true, and NewProject then empties the sheet
            // for the next picture.
            box->button(QMessageBox::No)->click();
        });
        EXPECT_TRUE(f.AskSaveChanges());
        EXPECT_TRUE(asked);
        f.NewProject();

        bool opened = false;
        WhenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            dialog->resize(640, 420);
            QApplication::processEvents();
            EXPECT_TRUE(dialog->grab().save(ScreenshotFile(QStringLiteral("open-dialog"), c)));
            QStringList texts;
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                texts << Plain(b->text());
            EXPECT_TRUE(texts.contains(S(c.cancel))) << texts.join(QLatin1Char('|')).toStdString();
            // Besides the translated Cancel button, the dialog's proxy model must be a
            // FileDialogTexts.
            EXPECT_NE(qobject_cast<FileDialogTexts *>(dialog->proxyModel()), nullptr);
            dialog->reject();
        });
        f.OpenCommand();
        EXPECT_TRUE(opened);

        // A property dialog with more rows: the pulse generator's.
        TIOBauteil *clock = f.PlaceComponent(QStringLiteral("TBTMonoFlop"), QPoint(1500, 1200));
        ASSERT_NE(clock, nullptr);
        f.RootSheet->DeselectAll();
        f.RootSheet->SetObjectSelected(clock, true);
        WhenModal([&](QWidget *modal) {
            QApplication::processEvents();
            EXPECT_TRUE(modal->grab().save(ScreenshotFile(QStringLiteral("properties-monoflop"), c)));
            // Esc, sent to the focused widget or to the dialog itself, closes the property dialog
            // after its picture.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        });
        f.EditProperties();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        f.NewProject();

        // The splash picture and the about box.
        TInfoDlg splash;
        // The splash and the about box are built directly, without the main window, and each is
        // captured once its title picture is loaded.
        splash.ShowAsSplash();
        splash.LoadTitlePicture(ProgramFolder());
        EXPECT_TRUE(splash.grab().save(ScreenshotFile(QStringLiteral("splash"), c)));
        TInfoDlg about;
        about.LoadTitlePicture(ProgramFolder());
        about.show();
        QApplication::processEvents();
        EXPECT_TRUE(about.grab().save(ScreenshotFile(QStringLiteral("about"), c)));
        // The about box's address label must hold the translated line for the current language.
        EXPECT_TRUE(about.L_Adresse->text().contains(Sprachen::Pick(QStringLiteral("Mess- und Steuerungstechnik"),
                                                                    QStringLiteral("Measurement and control"),
                                                                    QStringLiteral("Mesure et commande"))));
        about.close();
    }
}

} // namespace

// A file that is no project: the box says so in a sentence, in the user's
// language, with the reader's detail after it; and a link that finds no
// browser says so too.
TEST_F(FirstStartTest, ADamagedFileAndALinkWithoutBrowserAreExplained)
{
    // This table is indexed by c.language, so its rows must follow language numbers 0, 1 and 2 in
    // the same order as kCases.
    const struct {
        const char *lead, *noBrowser;
    } texts[] = {
        {"ist keine Projektdatei oder ist beschädigt", "Es wurde kein Browser gefunden"},
        {"is not a project file or is damaged", "No browser was found"},
        {"n'est pas un fichier de projet ou il est endommagé", "Aucun navigateur n'a été trouvé"},
    };
    for (const LanguageCase &c : kCases) {
        SCOPED_TRACE(c.tag);
        TForm1 &f = OpenIn(c);
        const QString file = ProgramFolder() + QStringLiteral("Letter.prj");
        QFile letter(file);
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        // A few lines of plain text make a file with a project name that is no project.
        letter.write("Dear reader, this is a letter and no project.\n");
        letter.close();
        QString said;
        WhenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            said = box->text();
            EXPECT_TRUE(box->grab().save(ScreenshotFile(QStringLiteral("damaged-file"), c)));
            box->accept();
        });
        // Opening must fail after the box has been shown and accepted by the handler.
        EXPECT_FALSE(f.OpenProjectFile(file));
        EXPECT_TRUE(said.contains(S(texts[c.language].lead))) << said.toStdString();
        // The sentence must begin no later than 20 characters after the file name starts, so it
        // leads the message and is not buried after the reader's detail.
        EXPECT_LT(said.indexOf(S(texts[c.language].lead)), said.indexOf(QStringLiteral("Letter.prj")) + 20);

        // A link opener that always reports failure makes the Forum action show the no-browser
        // box; the empty function set after the trigger removes it again.
        LinkOpener::SetOpener([](const QUrl &) { return false; });
        said.clear();
        WhenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            said = box->text();
            EXPECT_TRUE(box->grab().save(ScreenshotFile(QStringLiteral("no-browser"), c)));
            box->accept();
        });
        f.Act.Forum->trigger();
        LinkOpener::SetOpener({});
        EXPECT_TRUE(said.startsWith(S(texts[c.language].noBrowser))) << said.toStdString();
        // The message must still name the link, so the user can open it by hand.
        EXPECT_TRUE(said.contains(QStringLiteral("http"))) << said.toStdString();
    }
}
