// The classes zentrova30 has without a dialog: the picture decoration, the
// media player's and the logic analyser's elements, the sound and e-mail
// components. Each is in the program as its user meets it (the page menu's
// "Neue Bitmap", the library), no property command opens anything for it
// (least of all release 4.0's rows dialog, which this program has not), and
// a project keeps what its record holds through a save and an open. The
// analyser's channel names have a dialog of their own in its window
// (ComponentWalkTest).
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "app/Main.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/model/PropertyDialog.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/Sizer.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "recorders/widgets/FP_Analyser.h"
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// One class without a dialog: where its user finds it, and a value its
// record keeps (set, then read again after the project is opened anew).
struct FormlessClass {
    const char *className;
    // The library entry that brings it (itself for a component), or
    // nullptr for the page menu's "Neue Bitmap".
    const char *component;
    void (*set)(TFP_Element *element, TIOBauteil *component, const QString &folder);
    QString (*kept)(TFP_Element *element, TIOBauteil *component);
};

QString MakeFile(const QString &folder, const char *name)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    return path;
}

const FormlessClass kFormless[] = {
    {"TLogo", nullptr,
     [](TFP_Element *e, TIOBauteil *, const QString &folder) {
         auto *logo = static_cast<TLogo *>(e);
         logo->FileName = folder + QStringLiteral("/logo.bmp");
         QImage picture(20, 10, QImage::Format_RGB32);
         picture.fill(Qt::red);
         EXPECT_TRUE(picture.save(logo->FileName));
         logo->LoadPicture();
     },
     [](TFP_Element *e, TIOBauteil *) {
         const auto *logo = static_cast<TLogo *>(e);
         return logo->FileName + (logo->ShowsPlaceholder() ? QStringLiteral(" (crossed box)") : QString());
     }},
    {"TMediPlayer", "TBTMediaPlayer",
     [](TFP_Element *e, TIOBauteil *, const QString &folder) {
         static_cast<TMediPlayer *>(e)->FileName = MakeFile(folder, "clip.wav");
     },
     [](TFP_Element *e, TIOBauteil *) { return static_cast<TMediPlayer *>(e)->FileName; }},
    // The channels' colours: kept by the record, though no dialog here
    // changes them.
    {"TFP_Analyser", "TBT_Analyser",
     [](TFP_Element *e, TIOBauteil *, const QString &) {
         static_cast<TFP_Analyser *>(e)->Window().SetChannelColour(2, 0x0000FF);
     },
     [](TFP_Element *e, TIOBauteil *) {
         return QString::number(static_cast<TFP_Analyser *>(e)->Window().Trace(2)->Colour, 16);
     }},
    {"TBTSound", "TBTSound",
     [](TFP_Element *, TIOBauteil *c, const QString &folder) {
         static_cast<TBTSound *>(c)->FileName = MakeFile(folder, "gong.wav");
     },
     [](TFP_Element *, TIOBauteil *c) { return static_cast<TBTSound *>(c)->FileName; }},
    {"TBTEmailSenden", "TBTEmailSenden",
     [](TFP_Element *, TIOBauteil *c, const QString &) {
         auto *mail = static_cast<TBTEmailSenden *>(c);
         mail->SmtpHost = QStringLiteral("smtp.example.org");
         mail->Body = {QStringLiteral("Kessel: $P1")};
     },
     [](TFP_Element *, TIOBauteil *c) {
         const auto *mail = static_cast<TBTEmailSenden *>(c);
         return mail->SmtpHost + QLatin1Char('|') + mail->Body.join(QLatin1Char('|'));
     }},
};

class FormlessClasses30Test : public ProgramDialogsTest {
protected:
    testsupport::ScopedDialogWatches watches;

    TForm1 &OpenRelease30()
    {
        TForm1 &f = Open(Program30());
        // The project's folder is trusted: opening it asks nothing.
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        return f;
    }

    TDesign &Page(TForm1 &f) { return *f.FrontPanel()->MainDesign(); }

    QAction *PageMenuEntry(QMenu &menu, const QString &text)
    {
        for (QAction *a : menu.actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no page menu entry " << text.toStdString();
        return nullptr;
    }

    // The picture the page menu's "Neue Bitmap" adds.
    TFP_Element *AddPicture(TForm1 &f)
    {
        TDesign &page = Page(f);
        const std::unique_ptr<QMenu> menu(page.BuildPopupMenu());
        QAction *add = PageMenuEntry(*menu, QStringLiteral("Neue Bitmap"));
        if (!add)
            return nullptr;
        add->trigger();
        return page.Elements().empty() ? nullptr : page.Elements().back();
    }

    // What the designer's property commands open for `element`: the page
    // menu's "Eigenschaften..." and a double click on its selection frame.
    QStringList DesignerCommands(TForm1 &f, TFP_Element &element)
    {
        TDesign &page = Page(f);
        QStringList opened;
        page.SelectElement(page.IndexOfElement(&element));
        const std::unique_ptr<QMenu> menu(page.BuildPopupMenu());
        if (QAction *properties = PageMenuEntry(*menu, QStringLiteral("Eigenschaften..."))) {
            EXPECT_TRUE(properties->isEnabled());
            opened << DialogsOpenedDuring([properties] { properties->trigger(); });
        }
        page.SelectElement(page.IndexOfElement(&element));
        TSizer *frame = page.FrameOf(&element);
        EXPECT_NE(frame, nullptr);
        if (frame)
            opened << DialogsOpenedDuring([frame] {
                QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, frame->height() / 2));
            });
        page.Deselect(-1);
        opened << DialogsOpenedDuring([&element] { EXPECT_EQ(EditElementProperties(element), 2); });
        return opened;
    }

    // What the sheet's property commands open for the component: the sheet
    // menu's "Eigenschaften" (not offered) and a double click on it.
    QStringList SheetCommands(TForm1 &f, TIOBauteil &component)
    {
        f.CurrentSheet->DeselectAll();
        component.SetSelected(true);
        f.ShowSheetMenu();
        EXPECT_FALSE(f.Act.PopProperties->isEnabled());
        f.BauteilMenu->hide();
        const QPoint centre((component.Body.Left + component.Body.Right) / 2,
                            (component.Body.Top + component.Body.Bottom) / 2);
        QStringList opened = DialogsOpenedDuring([&f, centre] {
            QTest::mouseDClick(f.PlatineScrollbox->viewport(), Qt::LeftButton, {}, f.CurrentSheet->ToDevice(centre));
        });
        opened << DialogsOpenedDuring([&component] { EXPECT_EQ(EditObjectProperties(component), 2); });
        return opened;
    }

    static TIOBauteil *FindComponent(TForm1 &f, const char *className)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (o->ClassName() == QLatin1String(className))
                return dynamic_cast<TIOBauteil *>(o.get());
        return nullptr;
    }

    TFP_Element *FindElement(TForm1 &f, const FormlessClass &c)
    {
        if (c.component) {
            TIOBauteil *component = FindComponent(f, c.component);
            return component ? component->FrontElement : nullptr;
        }
        for (TFP_Element *e : Page(f).Elements())
            if (e->ClassName() == QLatin1String(c.className))
                return e;
        return nullptr;
    }
};

TEST_F(FormlessClasses30Test, EachIsInTheProgramAndNoCommandOpensADialogForIt)
{
    TForm1 &f = OpenRelease30();
    ASSERT_FALSE(PropertyDialog::HasFactory()) << "release 3.0 has no rows dialog for every edit";
    std::map<QString, QString> set;
    int column = 0;
    for (const FormlessClass &c : kFormless) {
        SCOPED_TRACE(c.className);
        const QString name = QString::fromLatin1(c.className);
        const bool isElement = !c.component || qstrcmp(c.component, c.className) != 0;
        EXPECT_TRUE(isElement ? ElementClassRegistry::Instance().Contains(name)
                              : ClassRegistry::Instance().Contains(name));
        TIOBauteil *component = nullptr;
        TFP_Element *element = nullptr;
        if (c.component) {
            const QPoint at(150 + 150 * (column % 2), 150 + 150 * (column / 2));
            ++column;
            component = PlaceWithTheMouse(f, QString::fromLatin1(c.component), at);
            ASSERT_NE(component, nullptr);
            element = component->FrontElement;
            const QStringList opened = SheetCommands(f, *component);
            EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
        } else {
            element = AddPicture(f);
        }
        if (isElement) {
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->ClassName(), name);
            const QStringList opened = DesignerCommands(f, *element);
            EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
        }
        c.set(element, component, folder.path());
        set[name] = c.kept(element, component);
    }
    EXPECT_FALSE(PropertyDialog::HasFactory());

    const QString path = folder.filePath(QStringLiteral("formless.prj"));
    f.Files().SetProjectTitle(path);
    ASSERT_TRUE(f.Speichern1Click());
    f.Files().NewProject();
    ASSERT_TRUE(f.OpenProjectFile(path));
    for (const FormlessClass &c : kFormless) {
        SCOPED_TRACE(c.className);
        TIOBauteil *component = c.component ? FindComponent(f, c.component) : nullptr;
        TFP_Element *element = FindElement(f, c);
        ASSERT_TRUE(c.component ? component != nullptr : element != nullptr);
        EXPECT_EQ(c.kept(element, component), set[QString::fromLatin1(c.className)]);
    }
}

} // namespace
