// The classes zentrova30 has without a form of their own. The picture, the
// media player's element, the sound and e-mail components show the rows
// their classes build in the program's rows dialog (TRowsDlg30), in the
// program's own frame with OK, Cancel and the help button: each opens as
// its user opens it (a double click, the property command), OK applies the
// rows as release 4.0 does (the picture shows the chosen bitmap, the media
// file and the sound file are named, the mail settings taken, the password
// kept out of the project where the user says so), Cancel, Escape and the
// window's close button change nothing, and the records keep their layout
// through a save and an open. The logic analyser's element has no dialog:
// no property command opens anything for it (least of all release 4.0's
// rows dialog, which this program has not), and a project keeps what its
// record holds; its channel names have a dialog of their own in its window
// (ComponentWalkTest).
#include "ModalDriver30.h"
#include "ProgramWindow.h"
#include "components/panel_io/audio/BT_Sound.h"
#include "components/panel_io/email/BT_Email_Senden.h"
#include "components/panel_io/email/MailAccounts.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/ComponentDialogs.h"
#include "core/stream/Win1252.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Sizer.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "recorders/widgets/FP_Analyser.h"
#include "props/PropRows.h"
#include "props/SpinEdit.h"
#include "release3/elements/widgets/DialogDriver30.h"
#include "release3/widgets/RowsDlg30.h"
#include "support/ComponentRecord.h"
#include "support/FakeSecretStore.h"
#include "support/HelpButtonRow.h"
#include "support/WidgetPropertyDialog.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// --- Rows as a user sets them -------------------------------------------------------------------------

template <class Editor>
Editor *RowOf(TRowsDlg30 &d, const char *name)
{
    Editor *editor = RowEditor<Editor>(d, QString::fromUtf8(name));
    EXPECT_NE(editor, nullptr) << "no row " << name;
    return editor;
}

void TypeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    QTest::keyClicks(field, text);
}

void TypeFile(TRowsDlg30 &d, const char *row, const QString &file)
{
    if (auto *r = RowOf<TFilePropEditor>(d, row))
        TypeInto(r->FileEdit->Edit, file);
}

void TypeText(TRowsDlg30 &d, const char *row, const QString &text)
{
    if (auto *r = RowOf<TEditPropEditor>(d, row))
        TypeInto(r->Edit, text);
}

void TypeNumber(TRowsDlg30 &d, const char *row, int number)
{
    if (auto *r = RowOf<TSpinPropEditor>(d, row))
        TypeInto(r->Spin, QString::number(number));
}

// Lines typed at the end of what the row holds, each on a line of its own.
void TypeLines(TRowsDlg30 &d, const char *row, const QStringList &lines)
{
    auto *r = RowOf<TMemoPropEditor>(d, row);
    if (!r)
        return;
    r->Memo->setFocus();
    r->Memo->moveCursor(QTextCursor::End);
    for (const QString &line : lines) {
        if (!r->Memo->document()->isEmpty())
            QTest::keyClick(r->Memo, Qt::Key_Return);
        QTest::keyClicks(r->Memo, line);
    }
}

void Tick(TRowsDlg30 &d, const char *row)
{
    if (auto *r = RowOf<TCheckPropEditor>(d, row)) {
        const bool before = r->Check->isChecked();
        QTest::mouseClick(r->Check, Qt::LeftButton, {}, QPoint(8, r->Check->height() / 2));
        EXPECT_NE(r->Check->isChecked(), before) << row;
    }
}

// --- Records as the files hold them -------------------------------------------------------------------

QByteArray Raw16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF);
}

// A short string as it lies in memory: its length, then `capacity` bytes.
QByteArray RawShortString(const QByteArray &text, int capacity)
{
    return QByteArray(1, char(text.size())) + text + QByteArray(capacity - int(text.size()), '\0');
}

// A tagged String of up to 255 bytes.
QByteArray TaggedString(const QByteArray &text)
{
    return QByteArray(1, char(6)) + char(text.size()) + text;
}

// A tagged Integer of the smallest kind that holds it (here: below 32768).
QByteArray TaggedInteger(int value)
{
    if (value >= -128 && value <= 127)
        return QByteArray(1, char(2)) + char(value);
    return QByteArray(1, char(3)) + Raw16(value);
}

QByteArray TaggedLines(const QList<QByteArray> &lines)
{
    QByteArray bytes = TaggedInteger(int(lines.size()));
    for (const QByteArray &line : lines)
        bytes += TaggedString(line);
    return bytes;
}

QByteArray ElementBase(const TFP_Element &e)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    e.TFP_Element::SaveToStream(writer);
    return bytes;
}

QByteArray Local(const QString &path)
{
    return Win1252::Encode(path);
}

// --- The program ----------------------------------------------------------------------------------------

class FormlessClasses30Test : public ProgramDialogsTest {
protected:
    testsupport::ScopedDialogWatches watches;
    ScopedSecretStore secrets; // none runs: a password kept out goes to the file
    QTemporaryDir mailFolder;
    QString project;           // the project's folder, where its files lie

    void SetUp() override
    {
        ProgramDialogsTest::SetUp();
        ASSERT_TRUE(mailFolder.isValid());
        MailAccounts::SetFolder(mailFolder.path());
        project = folder.filePath(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(project));
    }
    void TearDown() override
    {
        ProgramDialogsTest::TearDown();
        OutsideTrust::InstallQuestion({});
        MailAccounts::SetFolder(QString());
    }

    TForm1 &OpenRelease30()
    {
        TForm1 &f = Open(Program30());
        // The project's folder is trusted: its outside-world components act.
        OutsideTrust::InstallQuestion([](OutsideTrust::Subject, const QString &, const QStringList &) { return true; });
        f.Files().SetProjectTitle(ProjectPath());
        return f;
    }

    QString ProjectPath() const { return project + QStringLiteral("/rows.prj"); }
    QString ProjectFile(const char *name) const { return project + QLatin1Char('/') + QLatin1String(name); }

    QString WritePicture(const char *name, QColor colour, QSize size) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = ProjectFile(name);
        EXPECT_TRUE(picture.save(path, "BMP")) << name;
        return path;
    }

    QString WriteFile(const char *name) const
    {
        const QString path = ProjectFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        return path;
    }

    static TDesign &Page(TForm1 &f) { return *f.FrontPanel()->MainDesign(); }

    static QAction *MenuEntry(QMenu &menu, const QString &text)
    {
        for (QAction *a : menu.actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    }

    // The picture the page menu's "Neue Bitmap" adds, moved clear of the
    // elements the components bring.
    static TLogo *AddPicture(TForm1 &f)
    {
        const std::unique_ptr<QMenu> menu(Page(f).BuildPopupMenu());
        if (QAction *add = MenuEntry(*menu, QStringLiteral("Neue Bitmap")))
            add->trigger();
        auto *picture = Page(f).Elements().empty() ? nullptr : dynamic_cast<TLogo *>(Page(f).Elements().back());
        if (picture)
            picture->move(400, 300);
        return picture;
    }

    // A double click on the element's selection frame, as the designer
    // shows it: a click, then the second press.
    static void DoubleClick(TForm1 &f, TFP_Element &element)
    {
        TDesign &page = Page(f);
        page.SelectElement(page.IndexOfElement(&element));
        TSizer *frame = page.FrameOf(&element);
        ASSERT_NE(frame, nullptr);
        const QPoint middle(frame->width() / 2, frame->height() / 2);
        QTest::mouseClick(frame, Qt::LeftButton, {}, middle);
        QTest::mouseDClick(frame, Qt::LeftButton, {}, middle);
        page.Deselect(-1);
    }

    // The page menu's "Eigenschaften..." on the element.
    static void PropertiesEntry(TForm1 &f, TFP_Element &element)
    {
        TDesign &page = Page(f);
        page.SelectElement(page.IndexOfElement(&element));
        const std::unique_ptr<QMenu> menu(page.BuildPopupMenu());
        if (QAction *properties = MenuEntry(*menu, QStringLiteral("Eigenschaften..."))) {
            EXPECT_TRUE(properties->isEnabled());
            properties->trigger();
        }
        page.Deselect(-1);
    }

    // A double click on the component on the sheet: a click, then the
    // second press.
    static void DoubleClick(TForm1 &f, TIOBauteil &component)
    {
        const QPoint centre((component.Body.Left + component.Body.Right) / 2,
                            (component.Body.Top + component.Body.Bottom) / 2);
        QWidget *view = f.PlatineScrollbox->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, f.CurrentSheet->ToDevice(centre));
        QTest::mouseDClick(view, Qt::LeftButton, {}, f.CurrentSheet->ToDevice(centre));
    }

    // The sheet menu's "Eigenschaften" on the component, when offered.
    static bool PropertiesEntry(TForm1 &f, TIOBauteil &component)
    {
        f.CurrentSheet->DeselectAll();
        component.SetSelected(true);
        f.ShowSheetMenu();
        const bool offered = f.Act.PopProperties->isEnabled();
        f.BauteilMenu->hide();
        if (offered)
            f.Act.PopProperties->trigger();
        return offered;
    }

    // Opens the dialog (`open`) once for each way of leaving it but OK,
    // changes rows (`change`) and leaves; `unchanged` holds after each.
    static void LeaveEachWayButOk(const std::function<void()> &open, const std::function<void(TRowsDlg30 &)> &change,
                                  const std::function<void()> &unchanged)
    {
        for (const driver30::Leave how : driver30::kLeaveWays) {
            SCOPED_TRACE(int(how));
            WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
                change(d);
                driver30::LeaveWithout(d, how);
            });
            open();
            unchanged();
        }
    }

    // The project saved, emptied and opened again.
    void SaveAndOpenAgain(TForm1 &f)
    {
        ASSERT_TRUE(f.Speichern1Click());
        f.Files().NewProject();
        ASSERT_TRUE(f.OpenProjectFile(ProjectPath()));
    }

    // The first component of the class on the sheet.
    template <class Component>
    static Component *Find(TForm1 &f, const char *className)
    {
        for (const auto &o : f.RootSheet->Objects())
            if (o->ClassName() == QLatin1String(className))
                return dynamic_cast<Component *>(o.get());
        return nullptr;
    }

    TIOBauteil *Place(TForm1 &f, const char *className, QPoint at)
    {
        TIOBauteil *placed = PlaceWithTheMouse(f, QString::fromLatin1(className), at);
        EXPECT_NE(placed, nullptr) << className;
        return placed;
    }
};

// The four open the rows dialog on a double click and on their property
// command, captioned with the element's hint or the component's label, its
// help button left of OK asking for their topic; the media player's
// component has nothing of its own to set (its file is its element's).
TEST_F(FormlessClasses30Test, EachOpensItsRowsOnADoubleClickAndItsPropertyCommand)
{
    TForm1 &f = OpenRelease30();
    ASSERT_FALSE(PropertyDialog::HasFactory()) << "release 3.0 has no generic property dialog";
    TLogo *picture = AddPicture(f);
    TIOBauteil *media = Place(f, "TBTMediaPlayer", QPoint(150, 150));
    TIOBauteil *sound = Place(f, "TBTSound", QPoint(300, 150));
    TIOBauteil *mail = Place(f, "TBTEmailSenden", QPoint(150, 300));
    ASSERT_TRUE(picture && media && media->FrontElement && sound && mail);
    const QStringList rowsDialog{QStringLiteral("TRowsDlg30")};

    struct Opening {
        const char *what;
        std::function<void()> doubleClick;
        std::function<void()> command;
        QString caption;
        int help;
    };
    const Opening openings[] = {
        {"picture", [&] { DoubleClick(f, *picture); }, [&] { PropertiesEntry(f, *picture); }, QStringLiteral("Bitmap"),
         18000},
        {"media player", [&] { DoubleClick(f, *media->FrontElement); },
         [&] { PropertiesEntry(f, *media->FrontElement); }, media->FrontElement->Hint, 18087},
        {"sound", [&] { DoubleClick(f, *sound); }, [&] { EXPECT_TRUE(PropertiesEntry(f, *sound)); }, sound->GetLabel(),
         18550},
        {"e-mail", [&] { DoubleClick(f, *mail); }, [&] { EXPECT_TRUE(PropertiesEntry(f, *mail)); }, mail->GetLabel(),
         18567},
    };
    for (const Opening &o : openings) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(DialogsOpenedDuring(o.doubleClick), rowsDialog);
        EXPECT_EQ(DialogsOpenedDuring(o.command), rowsDialog);
        WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
            EXPECT_EQ(d.windowTitle(), o.caption);
            testsupport::ExpectHelpButtonLeftOfOk(d, o.help);
            EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("&Abbrechen"));
            d.reject();
        });
        o.command();
    }
    EXPECT_FALSE(PropertiesEntry(f, *media)) << "the media player's component offers a dialog";
    EXPECT_TRUE(DialogsOpenedDuring([&] { DoubleClick(f, *media); }).isEmpty());
    EXPECT_FALSE(PropertyDialog::HasFactory());
}

// The picture: the bitmap typed by its bare name is the one in the
// project's folder, "Grösse 1:1" gives the element the picture's size, and
// the element shows it; Cancel, Escape and the close button leave it as it
// was. Saved and opened again it shows the same picture, its record laid
// out as before: the file name in 256 bytes, then its width and height.
TEST_F(FormlessClasses30Test, ThePictureShowsTheChosenBitmap)
{
    TForm1 &f = OpenRelease30();
    const QString red = WritePicture("logo.bmp", Qt::red, QSize(200, 100));
    WritePicture("other.bmp", Qt::blue, QSize(30, 30));
    TLogo *picture = AddPicture(f);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->ShowsPlaceholder());
    const int inset = picture->FrameInset();

    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        TypeFile(d, "Bitmap", QStringLiteral("logo.bmp"));
        Tick(d, "Grösse 1:1");
        driver30::ClickOk(d);
    });
    DoubleClick(f, *picture);
    EXPECT_EQ(picture->FileName, red);
    EXPECT_FALSE(picture->ShowsPlaceholder());
    EXPECT_EQ(picture->size(), QSize(200 + 2 * inset, 100 + 2 * inset));
    const QImage shown = picture->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));

    const QByteArray own = RawShortString(Local(red), 255) + Raw16(200 + 2 * inset) + Raw16(100 + 2 * inset);
    const QByteArray record = RecordOf(*picture);
    EXPECT_EQ(record, ElementBase(*picture) + own);
    LeaveEachWayButOk([&] { DoubleClick(f, *picture); },
                      [](TRowsDlg30 &d) {
                          TypeFile(d, "Bitmap", QStringLiteral("other.bmp"));
                          Tick(d, "Grösse 1:1");
                          Tick(d, "Zur Laufzeit einstellbar");
                      },
                      [&] { EXPECT_EQ(RecordOf(*picture), record); });

    SaveAndOpenAgain(f);
    ASSERT_EQ(Page(f).Elements().size(), 1u);
    auto *again = dynamic_cast<TLogo *>(Page(f).Elements().front());
    ASSERT_NE(again, nullptr);
    // The element's place in the page's order is the page's.
    EXPECT_EQ(RecordOf(*again), ElementBase(*again) + own);
    EXPECT_FALSE(again->ShowsPlaceholder());
    EXPECT_EQ(again->Picture().pixelColor(0, 0), QColor(Qt::red));
}

// The media player's element takes the file and the hint; its record is
// the file name as a String after the element's part.
TEST_F(FormlessClasses30Test, TheMediaPlayerNamesItsFile)
{
    TForm1 &f = OpenRelease30();
    const QString clip = WriteFile("clip.wav");
    TIOBauteil *media = Place(f, "TBTMediaPlayer", QPoint(200, 200));
    ASSERT_TRUE(media && media->FrontElement);
    auto *player = dynamic_cast<TMediPlayer *>(media->FrontElement);
    ASSERT_NE(player, nullptr);

    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        TypeFile(d, "Datei [*.*]", clip);
        TypeText(d, "Hinweistext", QStringLiteral("Ansage"));
        Tick(d, "Zur Laufzeit einstellbar");
        driver30::ClickOk(d);
    });
    DoubleClick(f, *player);
    EXPECT_EQ(player->MediaFile(), clip);
    EXPECT_EQ(player->Hint, QStringLiteral("Ansage"));
    EXPECT_TRUE(player->RunTimeEditable);
    const QByteArray own = TaggedString(Local(clip));
    const QByteArray record = RecordOf(*player);
    EXPECT_EQ(record, ElementBase(*player) + own);

    LeaveEachWayButOk([&] { DoubleClick(f, *player); },
                      [](TRowsDlg30 &d) {
                          TypeFile(d, "Datei [*.*]", QStringLiteral("other.wav"));
                          TypeText(d, "Hinweistext", QStringLiteral("Gong"));
                          Tick(d, "Zur Laufzeit einstellbar");
                      },
                      [&] { EXPECT_EQ(RecordOf(*player), record); });

    SaveAndOpenAgain(f);
    TIOBauteil *component = Find<TIOBauteil>(f, "TBTMediaPlayer");
    ASSERT_NE(component, nullptr);
    auto *again = dynamic_cast<TMediPlayer *>(component->FrontElement);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->MediaFile(), clip);
    EXPECT_EQ(RecordOf(*again), ElementBase(*again) + own);
}

// The sound component takes the wave file (its hint on the sheet names it);
// its record is the name as a short string of 256 bytes.
TEST_F(FormlessClasses30Test, TheSoundComponentNamesItsFile)
{
    TForm1 &f = OpenRelease30();
    const QString gong = WriteFile("gong.wav");
    auto *sound = dynamic_cast<TBTSound *>(Place(f, "TBTSound", QPoint(200, 200)));
    ASSERT_NE(sound, nullptr);

    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        TypeFile(d, "Datei [*.wav]", gong);
        driver30::ClickOk(d);
    });
    DoubleClick(f, *sound);
    EXPECT_EQ(sound->FileName, gong);
    EXPECT_TRUE(sound->GetHint().endsWith(QStringLiteral("\rgong.wav"))) << sound->GetHint().toStdString();
    QByteArray base;
    {
        ValueWriter writer(base);
        sound->TDescribedComponent::SaveToStream(writer);
    }
    const QByteArray record = RecordOf(*sound);
    EXPECT_EQ(record, base + RawShortString(Local(gong), 255));

    LeaveEachWayButOk([&] { DoubleClick(f, *sound); },
                      [](TRowsDlg30 &d) { TypeFile(d, "Datei [*.wav]", QStringLiteral("other.wav")); },
                      [&] { EXPECT_EQ(RecordOf(*sound), record); });

    SaveAndOpenAgain(f);
    auto *again = Find<TBTSound>(f, "TBTSound");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FileName, gong);
    EXPECT_EQ(RecordOf(*again), record);
}

// The e-mail component takes its inputs, server, account, sender, message
// and attachments (the recipients last while the project is open); a
// password kept out of the project goes to the user's settings and the
// record keeps an empty place for it, and it is there again in the dialog
// after the project is opened anew. Cancel changes nothing.
TEST_F(FormlessClasses30Test, TheMailComponentTakesItsSettings)
{
    TForm1 &f = OpenRelease30();
    auto *mail = dynamic_cast<TBTEmailSenden *>(Place(f, "TBTEmailSenden", QPoint(200, 200)));
    ASSERT_NE(mail, nullptr);

    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        TypeNumber(d, "Eingänge", 5);
        TypeText(d, "Server", QStringLiteral("smtp.example.org"));
        TypeText(d, "Login name", QStringLiteral("anlage"));
        TypeText(d, "Password", QStringLiteral("geheim"));
        TypeNumber(d, "Port", 587);
        TypeText(d, "Email address", QStringLiteral("anlage@example.org"));
        TypeLines(d, "Empfänger", {QStringLiteral("wartung@example.org")});
        TypeLines(d, "Text", {QStringLiteral("Kessel: $P1"), QStringLiteral("Druck: $P5")});
        TypeLines(d, "Attachments", {QStringLiteral("bericht.txt")});
        driver30::ClickOk(d);
    });
    DoubleClick(f, *mail);
    EXPECT_EQ(mail->InputCount, 8);
    EXPECT_EQ(mail->SmtpHost, QStringLiteral("smtp.example.org"));
    EXPECT_EQ(mail->UserName, QStringLiteral("anlage"));
    EXPECT_EQ(mail->Password, QStringLiteral("geheim"));
    EXPECT_EQ(mail->SmtpPort, 587);
    EXPECT_EQ(mail->SenderAddress, QStringLiteral("anlage@example.org"));
    EXPECT_EQ(mail->Recipients, QStringList{QStringLiteral("wartung@example.org")});
    EXPECT_EQ(mail->Body, (QStringList{QStringLiteral("Kessel: $P1"), QStringLiteral("Druck: $P5")}));
    EXPECT_EQ(mail->Attachments, QStringList{QStringLiteral("bericht.txt")});
    QByteArray base;
    {
        ValueWriter writer(base);
        mail->TLogicComponent::SaveToStream(writer);
    }
    const auto tail = [](const QByteArray &password) {
        return TaggedString("smtp.example.org") + TaggedInteger(587) + TaggedString("anlage") +
               TaggedString(password) + TaggedString("anlage@example.org") +
               TaggedLines({"Kessel: $P1", "Druck: $P5"}) + TaggedLines({"bericht.txt"});
    };
    EXPECT_EQ(RecordOf(*mail), base + tail("geheim"));

    // Kept out of the project: the record's place stays empty.
    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        Tick(d, "Passwort nicht im Projekt speichern");
        driver30::ClickOk(d);
    });
    DoubleClick(f, *mail);
    EXPECT_TRUE(mail->KeepPasswordOutOfProject);
    EXPECT_EQ(MailAccounts::Password(mail->Account()), QStringLiteral("geheim"));
    const QByteArray record = RecordOf(*mail);
    EXPECT_EQ(record, base + tail(""));

    LeaveEachWayButOk([&] { DoubleClick(f, *mail); },
                      [](TRowsDlg30 &d) {
                          TypeNumber(d, "Eingänge", 2);
                          TypeText(d, "Server", QStringLiteral("mail.example.com"));
                          TypeText(d, "Password", QStringLiteral("anders"));
                          Tick(d, "Passwort nicht im Projekt speichern");
                          TypeLines(d, "Text", {QStringLiteral("mehr")});
                      },
                      [&] {
                          EXPECT_EQ(mail->InputCount, 8);
                          EXPECT_EQ(RecordOf(*mail), record);
                          EXPECT_EQ(MailAccounts::Password(mail->Account()), QStringLiteral("geheim"));
                      });

    SaveAndOpenAgain(f);
    auto *again = Find<TBTEmailSenden>(f, "TBTEmailSenden");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RecordOf(*again), record);
    EXPECT_EQ(again->InputCount, 8);
    EXPECT_TRUE(again->Recipients.isEmpty()) << "the recipients last until the project is closed";
    WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
        if (auto *r = RowOf<TEditPropEditor>(d, "Password")) {
            EXPECT_EQ(r->Edit->text(), QStringLiteral("geheim"));
        }
        if (auto *r = RowOf<TCheckPropEditor>(d, "Passwort nicht im Projekt speichern")) {
            EXPECT_TRUE(r->Check->isChecked());
        }
        d.reject();
    });
    DoubleClick(f, *again);
}

// The four dialogs in each language, for a look at them
// (build/screenshots/release30-rows-<class>-<lang>.png).
TEST_F(FormlessClasses30Test, PicturesInThreeLanguages)
{
    TForm1 &f = OpenRelease30();
    TLogo *picture = AddPicture(f);
    TIOBauteil *media = Place(f, "TBTMediaPlayer", QPoint(150, 150));
    TIOBauteil *sound = Place(f, "TBTSound", QPoint(300, 150));
    TIOBauteil *mail = Place(f, "TBTEmailSenden", QPoint(150, 300));
    ASSERT_TRUE(picture && media && media->FrontElement && sound && mail);
    const struct {
        const char *name;
        std::function<void()> open;
    } dialogs[] = {
        {"picture", [&] { DoubleClick(f, *picture); }},
        {"mediaplayer", [&] { DoubleClick(f, *media->FrontElement); }},
        {"sound", [&] { DoubleClick(f, *sound); }},
        {"email", [&] { DoubleClick(f, *mail); }},
    };
    const char *const languages[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(language);
        for (const auto &dialog : dialogs) {
            SCOPED_TRACE(dialog.name);
            WhenShown<TRowsDlg30>([&](TRowsDlg30 &d) {
                const QString file = QDir(ScreenshotFolder())
                                         .filePath(QStringLiteral("release30-rows-%1-%2.png")
                                                       .arg(QLatin1String(dialog.name), QLatin1String(languages[language])));
                EXPECT_TRUE(d.grab().save(file)) << file.toStdString();
                // Its buttons in the language shown, whole.
                const QString cancel[] = {QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"),
                                          QStringLiteral("&Annuler")};
                EXPECT_EQ(d.CancelBtn->text(), cancel[language]);
                for (QPushButton *b : d.findChildren<QPushButton *>()) {
                    if (b->isVisible()) {
                        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                    }
                }
                d.reject();
            });
            dialog.open();
        }
    }
    Sprachen::SetLanguageIndex(0);
}

// The analyser's element and component open nothing; the channels'
// colours, which no dialog here changes, are kept by the record.
TEST_F(FormlessClasses30Test, TheAnalysersElementOpensNothing)
{
    TForm1 &f = OpenRelease30();
    TIOBauteil *component = Place(f, "TBT_Analyser", QPoint(150, 150));
    ASSERT_NE(component, nullptr);
    auto *element = dynamic_cast<TFP_Analyser *>(component->FrontElement);
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(PropertiesEntry(f, *component));
    const QStringList opened = DialogsOpenedDuring([&] {
        DoubleClick(f, *component);
        DoubleClick(f, *element);
        PropertiesEntry(f, *element);
        EXPECT_EQ(EditObjectProperties(*component), TDialog30::mrCancel);
        EXPECT_EQ(EditElementProperties(*element), TDialog30::mrCancel);
    });
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(PropertyDialog::HasFactory());

    element->Window().SetChannelColour(2, 0x0000FF);
    SaveAndOpenAgain(f);
    TIOBauteil *analyser = Find<TIOBauteil>(f, "TBT_Analyser");
    ASSERT_NE(analyser, nullptr);
    const auto *again = dynamic_cast<TFP_Analyser *>(analyser->FrontElement);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Window().Trace(2)->Colour, TColor(0x0000FF));
}

} // namespace
