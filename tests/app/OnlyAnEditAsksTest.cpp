// Only an edit asks "Save changes?", walked over every class each program
// registers, made as its library places it, in each program's window with
// the dialogs its main() installs: opening a project saved with the
// front panel window hidden or shown, running it and stopping, and looking
// at it (every component dialog and print preview left with Esc, Cancel or
// the close box) change nothing; a save after a run writes what the run
// left, and the project is then unchanged again; what the user changes and
// takes with OK counts.
#include "release3/widgets/ProgramWindow.h"
#include "app/Main.h"
#include "app/ProgramStart.h"
#include "app/PlatineView.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/Bt_pin.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/model/Iobt.h"
#include "core/program/Clock.h"
#include "core/program/MainState.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/simulation/SimulationControl.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/PanelRefresh.h"
#include "hardware/tcp/ClientServer.h"
#include "hardware/tcp/TCP.h"
#include "hardware/tcp/TcpRecord.h"
#include "core/library/BiboLibrary.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "core/stream/ValueStream.h"
#include "core/files/SaveFile.h"
#include "props/Default_Dlg.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "recorders/widgets/Logikanalyser.h"
#include "recorders/widgets/Oszillograph.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "support/RegisteredClasses.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// What went wrong for a set of classes: empty when nothing did.
using WalkFault = QString;

// How a user leaves a dialog without taking anything.
enum class Leave { Escape, CancelButton, CloseBox };
const std::pair<Leave, const char *> kWaysOut[] = {
    {Leave::Escape, "Esc"}, {Leave::CancelButton, "Cancel"}, {Leave::CloseBox, "close box"}};

// The button of a dialog that cancels it: the rejecting button of a button
// box, or one captioned so in any language; null when it has none.
QAbstractButton *CancelButtonOf(QDialog &dialog)
{
    for (auto *box : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::RejectRole && b->isVisible())
                return b;
    for (auto *b : dialog.findChildren<QAbstractButton *>()) {
        const QString caption = b->text().remove(QLatin1Char('&'));
        if (b->isVisible() && b->isEnabled() &&
            (caption == QLatin1String("Abbrechen") || caption == QLatin1String("Cancel") ||
             caption == QLatin1String("Annuler")))
            return b;
    }
    return nullptr;
}

// Runs `operation`, which opens a modal dialog, and leaves the dialog as
// `way` says once it is up (after `look`, when given, has looked at it).
// What went wrong: a dialog that stayed open (it is then rejected), one
// that asked something on the way out.
WalkFault LeaveDialogDuring(const std::function<void()> &operation, Leave way,
                            const std::function<void(QDialog &)> &look = {}, bool *opened = nullptr)
{
    WalkFault fault;
    QPointer<QDialog> first;
    bool seen = false;
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        if (first && d != first) {
            // Asked on the way out: answered with its own cancel.
            fault += QStringLiteral("asked \"%1\" ").arg(d->windowTitle());
            d->reject();
            return;
        }
        if (d == first) {
            fault += QStringLiteral("stays open ");
            if (++tries > 2)
                d->hide();
            else
                d->reject();
            return;
        }
        first = d;
        seen = true;
        if (look)
            look(*d);
        switch (way) {
        case Leave::Escape:
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            break;
        case Leave::CancelButton:
            if (QAbstractButton *cancel = CancelButtonOf(*d))
                cancel->click();
            else
                d->close(); // no Cancel button: the close box is its way out
            break;
        case Leave::CloseBox:
            d->close();
            break;
        }
    });
    poll.start(5);
    operation();
    QApplication::processEvents();
    if (opened)
        *opened = seen;
    return fault;
}

// Whether the running program brings a property dialog for `className`:
// asked of a new object of the class (its own dialog in the edition, or its
// rows in the generic dialog), not of the object the walk placed.
bool ClassBringsDialog(const QString &className)
{
    const std::unique_ptr<TBauteil> fresh = ClassRegistry::Instance().CreateRegistered(className);
    return fresh && HasPropertyDialog(*fresh);
}

// Runs `open`, which shows a print preview, and once it has painted the
// page, `act` on it; what went wrong.
WalkFault ActOnPreview(const std::function<void()> &open, const std::function<void(TPreviewDlg &)> &act)
{
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<TPreviewDlg *>(QApplication::activeModalWidget());
        if (shown || !preview || !preview->isVisible())
            return;
        shown = true;
        preview->pvPaintBox->grab();
        act(*preview);
    });
    poll.start(5);
    open();
    QApplication::processEvents();
    return shown ? WalkFault() : QStringLiteral("no preview ");
}

// The print previews a placed component's element brings, each opened as
// its window opens it.
std::vector<std::pair<QString, std::function<void()>>> PreviewsOf(TIOBauteil &component)
{
    std::vector<std::pair<QString, std::function<void()>>> previews;
    TFP_Element *element = component.FrontElement;
    if (!element)
        return previews;
    if (auto *scope = dynamic_cast<TFP_Scope *>(element))
        previews.push_back({QStringLiteral("oscilloscope"), [scope] { scope->Window().PrintBtnClick(); }});
    if (auto *analyser = dynamic_cast<TFP_Analyser *>(element))
        previews.push_back({QStringLiteral("logic analyser"), [analyser] { analyser->Window().PrintBtnClick(); }});
    if (auto *plotter = dynamic_cast<TStiftplotter *>(element))
        previews.push_back({QStringLiteral("plotter"), [plotter] { plotter->MenuCommand(4); }});
    for (TGraf *graf : element->findChildren<TGraf *>())
        previews.push_back({QStringLiteral("chart"), [graf] { graf->PrintDialog(); }});
    return previews;
}

class OnlyAnEditAsksTest : public ProgramDialogsTest {
protected:
    // The program's main window as its main() makes it, with the dialogs
    // its start installs, the front panel window shown; message boxes are
    // answered through `answers`.
    TForm1 &OpenProgram(const ProgramStart &program)
    {
        answers = std::make_unique<QObject>();
        TForm1 &f = Open(program);
        QApplication::setActiveWindow(&f);
        return f;
    }

    // Every component class the program registers, as its library places
    // it (those no library group lists too).
    static std::vector<LibraryPlaced> Classes()
    {
        std::vector<LibraryPlaced> classes = EveryRegisteredComponent();
        EXPECT_GT(classes.size(), 50u);
        return classes;
    }

    QString ProjectPath() const { return ProgramFolder() + QStringLiteral("walk.prj"); }

    // Opens the dialog of `component` with its sheet menu's properties
    // command; once it is up, `edit` works in it, then Return takes it (OK
    // where Return does not reach it). Whether the dialog came up.
    static bool TakeDialogWithOk(TForm1 &f, TIOBauteil &component, const std::function<void(QDialog &)> &edit)
    {
        f.RootSheet->DeselectAll();
        f.RootSheet->SetObjectSelected(&component, true);
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (shown || !d || !d->isVisible())
                return;
            shown = true;
            edit(*d);
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
            if (d->isVisible())
                d->accept();
        });
        poll.start(5);
        f.ShowSheetMenu();
        f.BauteilMenu->hide();
        f.Act.PopProperties->trigger();
        QApplication::processEvents();
        return shown;
    }

    // A TCP link placed from its library entry: its host and its driver,
    // both null (the failure noted) when none was placed.
    static std::pair<TIOBauteil *, TTCP *> PlaceLink(TForm1 &f)
    {
        TIOBauteil *host = f.PlaceLibraryEntry(TBiboSearch::HardwareEntry(QStringLiteral("TTCP")));
        auto *hardware = dynamic_cast<TBTHardware *>(host);
        auto *link = hardware ? dynamic_cast<TTCP *>(hardware->Driver()) : nullptr;
        EXPECT_NE(link, nullptr) << "no TCP link placed from the library";
        return {link ? host : nullptr, link};
    }

    // A new project holding one component of each class, each picked from
    // its library entry and dropped on the sheet with a click, then moved
    // to a cell of its own; nothing selected.
    static std::vector<TIOBauteil *> PlaceAll(TForm1 &f, const std::vector<LibraryPlaced> &classes)
    {
        std::vector<TIOBauteil *> placed;
        f.Files().NewProject();
        int cell = 0;
        for (const LibraryPlaced &c : classes) {
            f.LibraryComponentPicked(c.pickStream);
            const QPoint at(200, 200);
            QTest::mouseMove(f.PlatineScrollbox->viewport(), at);
            QTest::mouseClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, at);
            TPlatine &sheet = *f.RootSheet;
            auto *component = sheet.SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(sheet.SingleSelected()) : nullptr;
            if (!component || component->ClassName() != c.className) {
                ADD_FAILURE() << c.className.toStdString() << " was not placed";
                continue;
            }
            const QPoint target(4000 + (cell % 8) * 9000, 3000 + (cell / 8) * 7000);
            component->MoveBy(target.x() - component->X, target.y() - component->Y);
            ++cell;
            placed.push_back(component);
        }
        f.RootSheet->DeselectAll();
        return placed;
    }

    // Shows or hides the front panel window.
    static void ShowPanel(TForm1 &f, bool shown)
    {
        if (shown)
            f.ShowFrontPanelWindow();
        else
            f.FrontPanel()->hide();
        QApplication::processEvents();
    }

    // Runs `check` over all classes at once; where it finds a fault, over
    // each class alone, so the faults are named by their classes ("(together)"
    // when no class alone shows it).
    // With `eachAlone`, every class in a project of its own from the start.
    static QStringList FaultyClasses(const std::vector<LibraryPlaced> &classes,
                                     const std::function<WalkFault(const std::vector<LibraryPlaced> &)> &check,
                                     bool eachAlone = false)
    {
        const WalkFault all = eachAlone ? QStringLiteral("each alone") : check(classes);
        if (all.isEmpty())
            return {};
        QStringList faults;
        for (const LibraryPlaced &c : classes)
            if (const WalkFault one = check({c}); !one.isEmpty())
                faults << c.className + QStringLiteral(": ") + one;
        if (faults.isEmpty() && !eachAlone)
            faults << QStringLiteral("(together): ") + all;
        return faults;
    }

    // Saves the project under the walk's name and opens it again.
    WalkFault SaveAndOpen(TForm1 &f)
    {
        f.Files().SetProjectTitle(ProjectPath());
        if (!f.Speichern1Click())
            return QStringLiteral("not saved");
        if (f.Files().IsModified())
            return QStringLiteral("changed right after the save");
        if (!f.OpenProjectFile(ProjectPath()))
            return QStringLiteral("not opened");
        QApplication::processEvents();
        return {};
    }
};

// Opening is no edit: every class placed, the project saved with the front
// panel window hidden and again with it shown, opened (which shows the
// panel): unchanged, and closing asks nothing.
TEST_F(OnlyAnEditAsksTest, OpeningIsNoEditForEveryClass)
{
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const ReleaseInfo edition = program->release();
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = OpenProgram(*program);
        // The project's folder is not trusted (the running walk trusts it):
        // its outside actors stay inactive, and that is no edit either.
        OutsideTrust::InstallQuestion(
            [](OutsideTrust::Subject, const QString &, const QStringList &) { return false; });
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        const std::vector<LibraryPlaced> classes = Classes();
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(shown ? "saved with the panel shown" : "saved with the panel hidden");
            const QStringList faults = FaultyClasses(classes, [&](const std::vector<LibraryPlaced> &some) -> WalkFault {
                PlaceAll(f, some);
                ShowPanel(f, shown);
                if (WalkFault fault = SaveAndOpen(f); !fault.isEmpty())
                    return fault;
                if (!f.FrontPanel()->isVisible())
                    return QStringLiteral("the panel is not shown after opening");
                return f.Files().IsModified() ? QStringLiteral("changed as opened") : WalkFault();
            });
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// Reading is no edit in any of the program's languages: a project holding
// every class and every device the library offers, saved in German, opened
// in German, English and French, is as saved; every object's record reads
// back as it was written (a device's name, ports and pins are named in the
// program's language: the BMC meM-ADDA's first port is "Analogue inputs" in
// English, "Analogeingänge" in the file), and closing asks nothing. An edit
// still counts: a meter of another model chosen in its dialog.
TEST_F(OnlyAnEditAsksTest, OpeningInAnotherLanguageIsNoEditForEveryClassAndDevice)
{
    // Each object's class (its device's, for a device's host) and record,
    // in the sheet's order.
    using Records = std::vector<std::pair<QString, QByteArray>>;
    const auto recordsOf = [](const TPlatine &sheet) {
        Records records;
        for (const auto &o : sheet.Objects()) {
            QString name = o->ClassName();
            if (const auto *host = dynamic_cast<const TBTHardware *>(o.get()); host && host->Driver())
                name = host->Driver()->ClassName();
            QByteArray bytes;
            ValueWriter writer(bytes);
            o->SaveToStream(writer);
            records.emplace_back(name, bytes);
        }
        return records;
    };
    const auto deviceOf = [](const TPlatine &sheet, const QString &className) -> TIOInterface * {
        for (const auto &o : sheet.Objects())
            if (auto *host = dynamic_cast<TBTHardware *>(o.get()); host && host->Driver() &&
                                                                   host->Driver()->ClassName() == className)
                return host->Driver();
        return nullptr;
    };
    const char *const bmcInputs[] = {"Analogeingänge", "Analogue inputs", "Entrées analogiques"};
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const ReleaseInfo edition = program->release();
        SCOPED_TRACE(edition.title.toStdString());
        QStringList asked;
        int devices = 0;
        {
            TForm1 &f = OpenWithDialogs(edition, 0);
            OutsideTrust::InstallQuestion(
                [](OutsideTrust::Subject, const QString &, const QStringList &) { return false; });
            AnswerMessageBoxes(QMessageBox::No, &asked);
            PlaceAll(f, Classes());
            const DeviceRegistry &registry = DeviceRegistry::Instance();
            for (const QString &name : registry.ClassNames()) {
                if (registry.LibraryGroup(name) == DeviceRegistry::kNoLibrary)
                    continue;
                TIOBauteil *host = f.PlaceLibraryEntry(TBiboSearch::HardwareEntry(name));
                if (!host) {
                    ADD_FAILURE() << name.toStdString() << " was not placed";
                    continue;
                }
                host->MoveBy(4000 + (devices % 8) * 9000 - host->X, 80000 + (devices / 8) * 7000 - host->Y);
                ++devices;
            }
            f.RootSheet->DeselectAll();
            EXPECT_GT(devices, 20);
            ASSERT_NE(deviceOf(*f.RootSheet, QStringLiteral("TBMCMEMADDA")), nullptr);
            f.Files().SetProjectTitle(ProjectPath());
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_TRUE(f.close());
            form.reset();
        }
        const QByteArray saved = testsupport::FileBytes(ProjectPath());
        Records asRead;
        for (const uint8_t language : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "opened in language " << int(language));
            TForm1 &f = OpenWithDialogs(edition, language);
            OutsideTrust::InstallQuestion(
                [](OutsideTrust::Subject, const QString &, const QStringList &) { return false; });
            AnswerMessageBoxes(QMessageBox::No, &asked);
            ASSERT_TRUE(f.OpenProjectFile(ProjectPath()));
            QApplication::processEvents();
            const Records records = recordsOf(*f.RootSheet);
            if (language == 0)
                asRead = records;
            // The objects whose records read otherwise than in German.
            QStringList changed;
            ASSERT_EQ(records.size(), asRead.size());
            for (size_t i = 0; i < records.size(); ++i)
                if (records[i] != asRead[i])
                    changed << records[i].first;
            EXPECT_TRUE(changed.isEmpty()) << changed.join(u' ').toStdString();
            EXPECT_FALSE(f.Files().IsModified()) << "changed as opened";
            TIOInterface *bmc = deviceOf(*f.RootSheet, QStringLiteral("TBMCMEMADDA"));
            ASSERT_NE(bmc, nullptr);
            ASSERT_FALSE(bmc->Ports.empty());
            EXPECT_EQ(bmc->Ports[0]->Name, QString::fromUtf8(bmcInputs[language]));
            if (language == 2) {
                // An edit counts: a meter of another model chosen in its
                // dialog and taken with OK (its name, and its channels'
                // names, are then the new model's).
                TIOInterface *meter = deviceOf(*f.RootSheet, QStringLiteral("TDMMInterface"));
                ASSERT_NE(meter, nullptr);
                TIOBauteil *host = nullptr;
                for (const auto &o : f.RootSheet->Objects())
                    if (auto *h = dynamic_cast<TBTHardware *>(o.get()); h && h->Driver() == meter)
                        host = h;
                ASSERT_NE(host, nullptr);
                const QString model = meter->Name;
                bool chosen = false;
                EXPECT_TRUE(TakeDialogWithOk(f, *host, [&](QDialog &d) {
                    for (auto *combo : d.findChildren<QComboBox *>())
                        if (combo->isVisible() && combo->findText(model) >= 0 && !chosen) {
                            combo->setFocus();
                            QTest::keyClick(combo, Qt::Key_Down);
                            chosen = combo->currentText() != model;
                        }
                }));
                ASSERT_TRUE(chosen) << "no row offers the meter's models";
                EXPECT_NE(meter->Name, model);
                EXPECT_TRUE(f.Files().IsModified()) << "another model taken with OK";
                ASSERT_TRUE(f.Speichern1Click());
                EXPECT_FALSE(f.Files().IsModified());
                EXPECT_TRUE(testsupport::FileBytes(ProjectPath()).contains(meter->Name.toLatin1()));
                ASSERT_TRUE(SaveFile::WriteBytes(ProjectPath(), saved).ok);
            }
            EXPECT_TRUE(f.close());
            form.reset();
        }
        EXPECT_EQ(testsupport::FileBytes(ProjectPath()), saved) << "a close wrote the project";
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    }
    OutsideTrust::InstallQuestion({});
}

// The oscilloscope's and the logic analyser's windows are docked when a
// project opens; their records' bounds are not the docked window's layout
// in files an earlier build saved with the panel hidden (0, 0, 470 x 310),
// nor in one saved with the window floating. Such a file is unchanged as
// opened, and a save keeps the bytes.
TEST_F(OnlyAnEditAsksTest, AScopeWindowsBoundsAreKeptWhileItIsDocked)
{
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const ReleaseInfo edition = program->release();
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = OpenProgram(*program);
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        for (const char *name : {"TBT_Scope", "TBT_Analyser"}) {
            SCOPED_TRACE(name);
            std::vector<LibraryPlaced> classes;
            for (const LibraryPlaced &c : Classes())
                if (c.className == QLatin1String(name))
                    classes.push_back(c);
            ASSERT_EQ(classes.size(), 1u);
            const std::vector<TIOBauteil *> placed = PlaceAll(f, classes);
            ASSERT_EQ(placed.size(), 1u);
            ShowPanel(f, true);
            QWidget *element = placed[0]->FrontElement;
            ASSERT_NE(element, nullptr);
            auto *scope = dynamic_cast<TFP_Scope *>(element);
            auto *analyser = dynamic_cast<TFP_Analyser *>(element);
            ASSERT_TRUE(scope || analyser);
            QWidget *window = scope ? static_cast<QWidget *>(&scope->Window()) : &analyser->Window();
            // Floating at 0, 0, 470 x 310 while saved.
            scope ? scope->Undock() : analyser->Undock();
            ASSERT_EQ(window->parentWidget(), nullptr);
            window->setGeometry(0, 0, 470, 310);
            f.Files().SetProjectTitle(ProjectPath());
            ASSERT_TRUE(f.Speichern1Click());
            const QByteArray saved = testsupport::FileBytes(ProjectPath());
            scope ? scope->Dock() : analyser->Dock();

            ASSERT_TRUE(f.OpenProjectFile(ProjectPath()));
            QApplication::processEvents();
            EXPECT_FALSE(f.Files().IsModified()) << "as opened";
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_EQ(testsupport::FileBytes(ProjectPath()), saved);
        }
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
}

// Looking is no edit: every class placed, saved and opened; the dialog its
// sheet menu's "Eigenschaften" opens, left with Esc, with its Cancel button
// and with the close box, changes nothing, and neither does any print
// preview its element brings, left so or taken with OK or printed without
// a change, after it painted the page. A preview whose zoom the user moved
// and took with OK counts; the save that follows leaves the project
// unchanged again. A class that brings a dialog fails by its name when its
// properties command is grey or opens none.
TEST_F(OnlyAnEditAsksTest, LookingIsNoEditForEveryClass)
{
    PrintTarget::SetFactory(
        [this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(ProgramFolder() + QStringLiteral("look.pdf"));
            return p;
        },
        0);
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const ReleaseInfo edition = program->release();
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = OpenProgram(*program);
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        // Release-4.0 files hold the print settings of the recorders and
        // analysers; release-3.0 files keep none of them.
        const bool filesHoldPrintSettings = ReleaseTestAccess::FormatVersionOf(edition) >= SheetStream::kFirstRelease40Version;
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::No, &asked);
        const std::vector<LibraryPlaced> classes = Classes();
        PlaceAll(f, classes);
        ShowPanel(f, true);
        ASSERT_TRUE(SaveAndOpen(f).isEmpty());
        ASSERT_FALSE(f.Files().IsModified());
        TPlatine &sheet = *f.RootSheet;
        std::vector<TIOBauteil *> placed;
        for (const auto &o : sheet.Objects())
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get()))
                placed.push_back(c);
        ASSERT_EQ(placed.size(), classes.size());

        QStringList faults;
        // Notes a change after `what` and saves, so the walk goes on from
        // an unchanged project.
        const auto check = [&](const QString &what, const WalkFault &fault) {
            if (!fault.isEmpty())
                faults << what + QStringLiteral(": ") + fault;
            if (f.Files().IsModified()) {
                faults << what + QStringLiteral(": changed");
                f.Speichern1Click();
            }
        };
        int dialogs = 0, previews = 0;
        for (TIOBauteil *c : placed) {
            const QString name = c->ClassName();
            // Asked of the class, not of the walk: a class with a dialog
            // whose command is grey, or whose dialog does not open, fails
            // by its name.
            const bool bringsDialog = ClassBringsDialog(name);
            for (const auto &[way, wayName] : kWaysOut) {
                sheet.DeselectAll();
                sheet.SetObjectSelected(c, true);
                f.ShowSheetMenu();
                const bool offered = f.Act.PopProperties->isEnabled();
                f.BauteilMenu->hide();
                if (!offered) {
                    if (bringsDialog)
                        faults << name + QStringLiteral(": has a dialog, but its properties command is grey");
                    break;
                }
                bool opened = false;
                const WalkFault fault =
                    LeaveDialogDuring([&] { f.Act.PopProperties->trigger(); }, way, {}, &opened);
                dialogs += opened;
                if (bringsDialog && !opened)
                    faults << name + QStringLiteral(": has a dialog, but its properties command opened none (") +
                                  QLatin1String(wayName) + QLatin1Char(')');
                check(name + QStringLiteral(" dialog, ") + QLatin1String(wayName), fault);
            }
            sheet.DeselectAll();
            for (const auto &[what, open] : PreviewsOf(*c)) {
                const QString title = name + QLatin1Char(' ') + what + QStringLiteral(" preview, ");
                // Painted (which derives the offsets), then left.
                const auto paint = [](QDialog &d) {
                    if (auto *preview = qobject_cast<TPreviewDlg *>(&d))
                        preview->pvPaintBox->grab();
                };
                for (const auto &[way, wayName] : kWaysOut)
                    check(title + QLatin1String(wayName), LeaveDialogDuring(open, way, paint));
                // Taken with OK, or printed, as it was.
                check(title + QStringLiteral("OK as it was"),
                      ActOnPreview(open, [](TPreviewDlg &p) { p.BitBtn2->click(); }));
                check(title + QStringLiteral("printed as it was"),
                      ActOnPreview(open, [](TPreviewDlg &p) { p.OK->click(); }));
                // A zoom the user took with OK counts; a save keeps it.
                const WalkFault zoomed = ActOnPreview(open, [](TPreviewDlg &p) {
                    p.ZoomScroller->triggerAction(QAbstractSlider::SliderPageStepAdd);
                    p.BitBtn2->click();
                });
                if (!zoomed.isEmpty() || f.Files().IsModified() != filesHoldPrintSettings)
                    faults << title + QStringLiteral("a zoom taken with OK counts: ") +
                                  QString::number(f.Files().IsModified()) + QLatin1Char(' ') + zoomed;
                f.Speichern1Click();
                check(title + QStringLiteral("saved after a zoom"), {});
                ++previews;
            }
        }
        // What the user changes and takes with OK counts: a clock's first
        // field typed anew.
        for (TIOBauteil *c : placed) {
            if (c->ClassName() != QLatin1String("TBTTaktgeber"))
                continue;
            const bool typed = TakeDialogWithOk(f, *c, [](QDialog &d) {
                for (auto *edit : d.findChildren<QLineEdit *>())
                    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                        edit->setFocus();
                        edit->selectAll();
                        QTest::keyClicks(edit, QStringLiteral("7"));
                        break;
                    }
            });
            EXPECT_TRUE(typed);
            EXPECT_TRUE(f.Files().IsModified()) << "a clock's field typed and taken with OK";
            f.Speichern1Click();
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_GT(dialogs, 50);
        EXPECT_GE(previews, 5) << "the oscilloscope, the logic analyser, the plotter and the y(t) and x-y charts";
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        form.reset();
    }
    OutsideTrust::InstallQuestion({});
    PrintTarget::SetFactory({});
}

// Running is no edit: every class placed with a clock on its inputs (each in
// a project of its own, so the clocks' wires meet no other part), saved,
// opened, run for a moment on the test clock and stopped: unchanged. A save
// then writes what the run left, and the project is unchanged again.
TEST_F(OnlyAnEditAsksTest, RunningIsNoEditForEveryClass)
{
    ManualClock clock;
    const ScopedClock testClock(clock);
    for (const ProgramStart *program : {&Program40(), &Program30()}) {
        const ReleaseInfo edition = program->release();
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = OpenProgram(*program);
        // The trust question answered yes.
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        QStringList asked;
        AnswerMessageBoxes(QMessageBox::Ok, &asked);
        const std::vector<LibraryPlaced> classes = Classes();
        const QStringList faults = FaultyClasses(classes, [&](const std::vector<LibraryPlaced> &some) -> WalkFault {
            // A clock of its own for each input, its output level with the
            // input, the clocks of further inputs further left.
            for (TIOBauteil *c : PlaceAll(f, some))
                for (int i = 0; i < c->InputCount; ++i) {
                    TIOBauteil *tick =
                        f.PlaceComponent(QStringLiteral("TBTTaktgeber"), QPoint(c->X - 3000 - 1500 * i, c->Y));
                    if (!tick)
                        return QStringLiteral("no clock");
                    const QPoint out = simharness::End(tick->Output(0)), in = simharness::End(c->Input(i));
                    tick->MoveBy(0, in.y() - out.y());
                    simharness::Connect(*f.RootSheet, tick->Output(0), c->Input(i));
                }
            f.RootSheet->CleanAll();
            f.RootSheet->DeselectAll();
            if (WalkFault fault = SaveAndOpen(f); !fault.isEmpty())
                return fault;
            if (f.Files().IsModified())
                return QStringLiteral("changed as opened");
            f.Simulation().cbSpeedChange(TSimulationControl::kSpeedSlow);
            f.Simulation().PanelStartRequest();
            if (!f.Simulation().SimulationRunning())
                return QStringLiteral("does not run");
            for (int tick = 0; tick < 40; ++tick) {
                clock.AdvanceMs(5);
                f.Simulation().SimTimerTimer();
                if (tick % 10 == 0)
                    PanelRefresh::RefreshAll();
            }
            QApplication::processEvents();
            f.Simulation().SB_StopClick();
            QApplication::processEvents();
            if (f.Files().IsModified())
                return QStringLiteral("changed by the run");
            if (!f.Speichern1Click())
                return QStringLiteral("not saved after the run");
            if (f.Files().IsModified())
                return QStringLiteral("changed after the save that followed the run");
            return {};
        }, true);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        f.Files().NewProject();
        form.reset();
    }
    OutsideTrust::InstallQuestion({});
}

// A link server as a user meets it in each program's window: the TCP link
// placed from the library and set to serve a port, the project saved and
// opened, run at either speed; a peer connects and sends raw bytes (a whole
// record, bytes out of step, a record of an unknown kind, a cut record),
// the run is stopped once the link shows the peer and its value, with the
// peer still connected; the peer sends again and leaves. Nothing counts as
// changed, and closing the window asks nothing.
TEST_F(OnlyAnEditAsksTest, ALinkServerFedRawBytesByAPeerIsNoEdit)
{
    TcpNetwork::Instance().Servers.SetListenAddress(QHostAddress::LocalHost);
    // A whole record first; then bytes out of step (23, and 9 more that
    // bring the records back in step: both misread records are of no kind
    // the link knows), a record of an unknown kind, a whole record of 7 and
    // a cut one.
    const QByteArray first = TcpRecord{Extended(5), TcpRecord::kValue, 0}.Encode();
    QByteArray rest;
    for (int i = 0; i < 23; ++i)
        rest += char(i * 53);
    rest += QByteArray(9, char(0xff));
    QByteArray unknown = TcpRecord{Extended(9), TcpRecord::kValue, 0}.Encode();
    unknown[10] = char(0x42);
    rest += unknown + TcpRecord{Extended(7), TcpRecord::kValue, 0}.Encode() +
            TcpRecord{Extended(3), TcpRecord::kValue, 0}.Encode().left(7);
    for (const ProgramStart *program : {&Program40(), &Program30()})
        for (const int speed : {TSimulationControl::kSpeedFast, TSimulationControl::kSpeedSlow}) {
            SCOPED_TRACE(program->release().title.toStdString());
            SCOPED_TRACE(speed == TSimulationControl::kSpeedFast ? "fast" : "slow");
            int port = 0;
            {
                QTcpServer probe;
                ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
                port = probe.serverPort();
            }
            TForm1 &f = OpenProgram(*program);
            OutsideTrust::InstallQuestion(
                [](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
            QStringList asked;
            AnswerMessageBoxes(QMessageBox::No, &asked);
            TTCP *const link = PlaceLink(f).second;
            ASSERT_NE(link, nullptr);
            link->ModeValue = TTCP::Server;
            link->Port = port;
            f.RootSheet->DeselectAll();
            f.Simulation().cbSpeedChange(speed);
            f.Files().SetProjectTitle(ProjectPath());
            ASSERT_TRUE(f.Speichern1Click());
            ASSERT_TRUE(f.OpenProjectFile(ProjectPath()));
            QApplication::processEvents();
            ASSERT_FALSE(f.Files().IsModified()) << "as opened";
            TTCP *server = nullptr;
            for (const auto &o : f.RootSheet->Objects())
                if (auto *h = dynamic_cast<TBTHardware *>(o.get()))
                    server = dynamic_cast<TTCP *>(h->Driver());
            ASSERT_NE(server, nullptr);

            // The peer acts while the run goes on (a fast run holds the
            // start until it is stopped); the stop comes once the link
            // shows the peer connected and the value of its last whole
            // record (all it sent was read), or when that did not come
            // within the wait.
            QTcpSocket peer;
            enum Stage { Connecting, Greeted, Sent, Stopped } stage = Connecting;
            QElapsedTimer waited;
            waited.start();
            QTimer driver;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                const bool connected = server->In().Pin(server->In().PinCount() - 1).IsHigh();
                const double value = double(server->In().Pin(0).Value);
                if (stage == Connecting && peer.state() == QAbstractSocket::UnconnectedState)
                    peer.connectToHost(QHostAddress::LocalHost, quint16(port));
                if (stage == Connecting && peer.state() == QAbstractSocket::ConnectedState) {
                    peer.write(first);
                    stage = Greeted;
                }
                if (stage == Greeted && connected && value == 5) {
                    peer.write(rest);
                    stage = Sent;
                }
                const bool allRead = stage == Sent && connected && value == 7;
                if (stage != Stopped && (allRead || waited.elapsed() > 20000)) {
                    EXPECT_TRUE(allRead) << "the link showed " << value << ", connected " << connected;
                    stage = Stopped;
                    f.Simulation().SB_StopClick();
                }
            });
            driver.start(5);
            f.Simulation().PanelStartRequest();
            EXPECT_TRUE(QTest::qWaitFor([&] { return stage == Stopped; }, 30000));
            driver.stop();
            EXPECT_FALSE(f.Simulation().SimulationRunning());
            EXPECT_FALSE(f.Files().IsModified()) << "after the run";
            // The peer goes on after the stop, then leaves.
            peer.write(first + rest);
            peer.flush();
            peer.disconnectFromHost();
            EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, 10000));
            QApplication::processEvents();
            EXPECT_FALSE(f.Files().IsModified()) << "after the peer left";
            EXPECT_TRUE(f.close());
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            form.reset();
        }
    TcpNetwork::Instance().Servers.SetListenAddress(QHostAddress::Any);
}

// A TCP link placed from the library in each program's window and switched
// to serve a port, in its dialog (the type "Server" taken with OK) or as
// that OK does it in code, then saved: the project is as saved, closing the
// window at once asks nothing, and a second save writes the same bytes.
TEST_F(OnlyAnEditAsksTest, ALinkSwitchedToServeAndSavedIsAsSaved)
{
    for (const ProgramStart *program : {&Program40(), &Program30()})
        for (const bool inDialog : {false, true}) {
            SCOPED_TRACE(program->release().title.toStdString());
            SCOPED_TRACE(inDialog ? "in its dialog" : "in code");
            TForm1 &f = OpenProgram(*program);
            QStringList asked;
            AnswerMessageBoxes(QMessageBox::No, &asked);
            const auto [host, link] = PlaceLink(f);
            ASSERT_NE(link, nullptr);
            if (inDialog) {
                bool chosen = false;
                ASSERT_TRUE(TakeDialogWithOk(f, *host, [&chosen](QDialog &d) {
                    for (auto *combo : d.findChildren<QComboBox *>())
                        if (combo->isVisible() && combo->findText(QStringLiteral("Server")) >= 0) {
                            // Chosen with the keys, as a user does.
                            combo->setFocus();
                            for (int i = 0; i < combo->count() && combo->currentText() != QLatin1String("Server"); ++i)
                                QTest::keyClick(combo, Qt::Key_Down);
                            chosen = combo->currentText() == QLatin1String("Server");
                        }
                }));
                ASSERT_TRUE(chosen) << "no type row offers \"Server\"";
            } else {
                link->ModeValue = TTCP::Server;
            }
            ASSERT_EQ(link->ModeValue, TTCP::Server);
            f.RootSheet->DeselectAll();
            f.Files().SetProjectTitle(ProjectPath());
            ASSERT_TRUE(f.Speichern1Click());
            const QByteArray saved = testsupport::FileBytes(ProjectPath());
            EXPECT_FALSE(f.Files().IsModified()) << "right after the save";
            ASSERT_TRUE(f.Speichern1Click());
            EXPECT_EQ(testsupport::FileBytes(ProjectPath()), saved) << "a second save";
            EXPECT_TRUE(f.close());
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
            form.reset();
        }
}

} // namespace
