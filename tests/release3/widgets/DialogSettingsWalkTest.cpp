// Every dialog of every class each program registers keeps what it shows:
// each component is placed as its library places it, its property command
// and its element's dialog are opened, every control a user can change is
// given another value than it showed and OK is clicked; the project is
// saved and opened again, and each dialog, opened by the same property
// operation, shows the same values again. A setting that a program's file
// cannot keep is not offered in its dialogs.
#include "ProgramWindow.h"
#include "SettingsWalk.h"
#include "app/ProgramStart.h"
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/ComponentDialogs.h"
#include "core/project/ProjectFiles.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/Frontpl.h"
#include "props/PropPickers.h"
#include "support/FakeSecretStore.h"
#include "support/RegisteredClasses.h"
#include <QListWidget>
#include <QMenu>
#include <QAction>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

using settingswalk::Control;

// What one dialog showed: its values by key, and what went wrong on the way.
struct ShownDialog {
    bool opened = false;
    std::map<QString, QString> values;
    QStringList problems;
};

// Runs `open`; the dialog it shows is handed to `act`. A dialog that opens
// over it is closed and noted as a problem.
ShownDialog WithDialog(const std::function<void()> &open, const std::function<void(QDialog &, ShownDialog &)> &act)
{
    ShownDialog shown;
    QDialog *outer = nullptr;
    bool acting = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (!outer) {
            outer = qobject_cast<QDialog *>(modal);
            if (!outer)
                return;
        }
        if (modal != outer) {
            QString text = modal->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                text += QStringLiteral(": ") + box->text();
            shown.problems << QStringLiteral("a window opened over it (%1)").arg(text);
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        if (acting)
            return;
        acting = true;
        shown.opened = true;
        // From a timer of its own: a timer does not fire again while its
        // own handler runs, and this one must close what opens meanwhile.
        QTimer::singleShot(0, outer, [&] { act(*outer, shown); });
    });
    poll.start(1);
    open();
    poll.stop();
    QApplication::processEvents();
    return shown;
}

// The timers' dialogs and the correction table add the entry their
// controls show to their list ("Neu >>>", "<<< Hinzufügen") and show the
// one chosen there: the walk adds one with what it set and reads the
// first one.
void ChooseFirstEntry(QDialog &d, bool addOne)
{
    QAbstractItemView *list = nullptr;
    for (QAbstractItemView *l : d.findChildren<QAbstractItemView *>())
        if (!list && l->isVisibleTo(&d) &&
            (qobject_cast<QListWidget *>(l) ||
             (qobject_cast<QTableWidget *>(l) && l->editTriggers() == QAbstractItemView::NoEditTriggers)))
            list = l;
    if (!list)
        return;
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
        const QString text = settingswalk::Plain(b->text());
        if (addOne && (text.startsWith(QLatin1String("Neu")) || text.endsWith(QLatin1String("Hinzufügen"))))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    const QModelIndex first = list->model()->index(0, 0);
    if (first.isValid())
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
}

// Runs `fn` on the controls the dialog shows, on each page of its tabs in
// turn (as a user clicks through them), each control once; controls that
// an earlier one enabled or brought forward follow.
void ForEveryControl(QDialog &d, const std::function<void(const Control &)> &fn)
{
    std::set<QString> done;
    const auto visit = [&] {
        for (bool more = true; more;) {
            more = false;
            for (const Control &c : settingswalk::Controls(d))
                if (done.insert(c.key).second) {
                    fn(c);
                    more = true;
                }
        }
    };
    visit();
    for (QTabWidget *tabs : d.findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(&d))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                visit();
            }
        tabs->setCurrentIndex(shown);
    }
}

std::map<QString, QString> ValuesOf(QDialog &d)
{
    std::map<QString, QString> values;
    ForEveryControl(d, [&values](const Control &c) { values[c.key] = settingswalk::ValueOf(c); });
    return values;
}

// Opens, gives every control another value, notes what the dialog shows
// then, and clicks OK.
ShownDialog SetEverything(const std::function<void()> &open)
{
    return WithDialog(open, [](QDialog &d, ShownDialog &shown) {
        settingswalk::Setting setting;
        ForEveryControl(d, [&setting](const Control &c) { settingswalk::SetOther(c, setting); });
        ChooseFirstEntry(d, true);
        shown.values = ValuesOf(d);
        QAbstractButton *ok = settingswalk::OkButton(d);
        if (!ok) {
            shown.problems << QStringLiteral("no OK button");
            d.reject();
            return;
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        if (d.isVisible()) {
            shown.problems << QStringLiteral("OK did not close it");
            d.reject();
        }
    });
}

// Opens, notes what the dialog shows, and cancels.
ShownDialog ReadEverything(const std::function<void()> &open)
{
    return WithDialog(open, [](QDialog &d, ShownDialog &shown) {
        ChooseFirstEntry(d, false);
        shown.values = ValuesOf(d);
        d.reject();
    });
}

// Controls whose value is not a setting the file keeps, and why. Each
// names its class, its dialog ("component" or "element"), a part of the
// control's key and the programs that show it.
struct NotASetting {
    const char *className;
    const char *dialog;
    const char *key;
    bool in40;
    bool in30;
    const char *reason;
};
const NotASetting kNotSettings[] = {
    {"TBTRAM", "component", "SE_Fill", true, true, "the fill byte is what the fill command writes, not the memory's"},
    {"TBTROM", "component", "SE_Fill", true, true, "the fill byte is what the fill command writes, not the memory's"},
    {"TBTRAM", "component", "Darstellung/", true, true,
     "the display mode is the editor's view of the bytes; the record does not keep it"},
    {"TBTROM", "component", "Darstellung/", true, true,
     "the display mode is the editor's view of the bytes; the record does not keep it"},
    {"TBTEmailSenden", "component", "row Empfänger/", true, true,
     "the recipient list lasts until the project is closed: the record has no place for it (recipients to keep "
     "come through \"$TO\")"},
    {"TBTDT1", "component", "row Aktivieren/", true, false,
     "the DT1 element's record has no filter; its dialog says that the filter settings are not saved"},
    {"TBTDT1", "component", "row Filter fo [Hz]/", true, false,
     "the DT1 element's record has no filter; its dialog says that the filter settings are not saved"},
    {"TBTSlider", "element", "row Vorgabe/", true, false,
     "the start value is kept within the range the same dialog sets (the walk sets a range above it)"},
};

// A placed component's dialogs: its property command and its element's.
struct Dialogs {
    QString className;
    QString designator;
    ShownDialog component;
    ShownDialog element;
};

// The colour the scripted picker gives: another than the current one.
TColor OtherColour(TColor current)
{
    return current == 0x00345678 ? 0x00876543 : 0x00345678;
}

class DialogSettingsWalkTest : public ProgramDialogsTest {
protected:
    // The e-mail component's password kept out of the project goes to a
    // file of the test's, never to the user's settings or secret store.
    ScopedSecretStore secrets;
    QTemporaryDir mailFolder;

    void TearDown() override
    {
        ProgramDialogsTest::TearDown();
        PropPickers::SetColorPicker({});
        OutsideTrust::InstallQuestion({});
        MailAccounts::SetFolder(QString());
    }

    TForm1 &Open(const ProgramStart &program)
    {
        EXPECT_TRUE(mailFolder.isValid());
        MailAccounts::SetFolder(mailFolder.path());
        TForm1 &f = ProgramDialogsTest::Open(program);
        PropPickers::SetColorPicker(OtherColour);
        // The project's folder is trusted: its outside-world components act.
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        return f;
    }

    // The property command of the sheet menu, on the component just placed
    // (the one selected).
    static std::function<void()> PropertyCommand(TForm1 &f)
    {
        return [&f] {
            f.ShowSheetMenu();
            const bool offered = f.Act.PopProperties->isEnabled();
            f.BauteilMenu->hide();
            if (offered)
                f.Act.PopProperties->trigger();
        };
    }

    static std::function<void()> ElementCommand(TIOBauteil *component)
    {
        return [component] {
            if (component->FrontElement && component->FrontElement->Design)
                EditElementProperties(*component->FrontElement);
        };
    }

    // Places every class and sets everything in its dialogs.
    std::vector<Dialogs> SetAll(TForm1 &f)
    {
        std::vector<Dialogs> all;
        for (const LibraryPlaced &c : EveryRegisteredComponent()) {
            SCOPED_TRACE(c.className.toStdString());
            f.LibraryComponentPicked(c.pickStream);
            QTest::mouseClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, QPoint(300, 250));
            TPlatine &sheet = *f.CurrentSheet;
            auto *placed = sheet.SelectedCount() == 1 ? dynamic_cast<TIOBauteil *>(sheet.SingleSelected()) : nullptr;
            if (!placed) {
                ADD_FAILURE() << "not placed";
                continue;
            }
            Dialogs d;
            d.className = c.className;
            d.designator = placed->Designator();
            d.component = SetEverything(PropertyCommand(f));
            d.element = SetEverything(ElementCommand(placed));
            all.push_back(std::move(d));
        }
        return all;
    }

    static TIOBauteil *Find(TForm1 &f, const Dialogs &d)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get());
                c && c->ClassName() == d.className && c->Designator() == d.designator)
                return c;
        return nullptr;
    }

    // What changed between the values set and those shown again, but for
    // the controls that are no settings (noted in `excused` when met).
    static QStringList Differences(const QString &className, const char *dialog, const ShownDialog &set,
                                   const ShownDialog &again, std::set<const NotASetting *> &excused)
    {
        QStringList lost = set.problems + again.problems;
        for (const auto &[key, value] : set.values) {
            const NotASetting *excuse = nullptr;
            for (const NotASetting &e : kNotSettings)
                if (className == QLatin1String(e.className) && qstrcmp(dialog, e.dialog) == 0 &&
                    key.contains(QString::fromUtf8(e.key)))
                    excuse = &e;
            if (excuse) {
                excused.insert(excuse);
                continue;
            }
            const auto it = again.values.find(key);
            if (it == again.values.end())
                lost << QStringLiteral("%1: no longer shown").arg(key);
            else if (!settingswalk::SameSetting(value, it->second))
                lost << QStringLiteral("%1: set \"%2\", shown \"%3\"").arg(key, value, it->second);
        }
        return lost;
    }

    // `release40` chooses the column of kNotSettings; `reached` names
    // dialogs ("TBTRAM component") the walk must have opened.
    void WalkProgram(const ProgramStart &program, bool release40, const QStringList &reached)
    {
        TForm1 &f = Open(program);
        const std::vector<Dialogs> set = SetAll(f);
        ASSERT_GT(set.size(), 100u);
        const QString path = folder.filePath(QStringLiteral("settings.prj"));
        f.Files().SetProjectTitle(path);
        ASSERT_TRUE(f.Speichern1Click());
        ASSERT_TRUE(f.OpenProjectFile(path));
        QStringList walked;
        std::set<const NotASetting *> excused;
        for (const Dialogs &d : set) {
            SCOPED_TRACE(d.className.toStdString());
            TIOBauteil *again = Find(f, d);
            ASSERT_NE(again, nullptr) << d.designator.toStdString();
            const struct {
                const char *which;
                const ShownDialog &set;
                std::function<void()> open;
            } pairs[] = {{"component", d.component, [again] { EditObjectProperties(*again); }},
                         {"element", d.element, ElementCommand(again)}};
            for (const auto &p : pairs) {
                if (!p.set.opened)
                    continue;
                walked << d.className + QLatin1Char(' ') + QLatin1String(p.which);
                const ShownDialog shown = ReadEverything(p.open);
                EXPECT_TRUE(shown.opened) << p.which << " dialog after reopening";
                const QStringList lost = Differences(d.className, p.which, p.set, shown, excused);
                EXPECT_TRUE(lost.isEmpty()) << d.className.toStdString() << " " << p.which << ":\n  "
                                            << lost.join(QStringLiteral("\n  ")).toStdString();
            }
        }
        EXPECT_GT(walked.size(), 50);
        for (const QString &dialog : reached)
            EXPECT_TRUE(walked.contains(dialog)) << dialog.toStdString() << " was not walked";
        // Each exception of this program still shows its control.
        for (const NotASetting &e : kNotSettings) {
            const bool shownHere = release40 ? e.in40 : e.in30;
            EXPECT_TRUE(!shownHere || excused.count(&e)) << e.className << " " << e.key << " is no longer shown";
        }
    }

};

TEST_F(DialogSettingsWalkTest, Release40)
{
    WalkProgram(Program40(), true,
                {QStringLiteral("TBTRAM component"), QStringLiteral("TBTKorrekturtabelle component"),
                 QStringLiteral("TBTSound component"), QStringLiteral("TBTGraf component"),
                 QStringLiteral("TBTGraf element"), QStringLiteral("TBT_Analyser element"),
                 QStringLiteral("TBTASCII_Display element"), QStringLiteral("TBTDSlider element")});
}

TEST_F(DialogSettingsWalkTest, Release30)
{
    WalkProgram(Program30(), false,
                {QStringLiteral("TBTRAM component"), QStringLiteral("TBTKorrekturtabelle component"),
                 QStringLiteral("TBTGraf element"), QStringLiteral("TBTTabelle element"),
                 QStringLiteral("TBTLedBar element"), QStringLiteral("TBTNumDisplay element"),
                 QStringLiteral("TBTASCII_Display element"), QStringLiteral("TBTSampler component"),
                 QStringLiteral("TBTSound component"), QStringLiteral("TBTEmailSenden component"),
                 QStringLiteral("TBTMediaPlayer element")});
}

} // namespace
