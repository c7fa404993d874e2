// The I2C master is a class of release 4.0 alone. A release-3.0 file that
// earlier builds of zentrova30 wrote with one opens in that program as any
// file with a class it does not have, and in zentrova40 with the master
// and its step program.
#include "ProgramWindow.h"
#include "components/logic/BT_I2C_Master.h"
#include "components/logic/BT_Polynom.h"
#include "support/QStringPrinter.h"
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

class I2CMasterEditionsTest : public BothProgramsTest {
protected:
    // A version-3 project holding `component`, as zentrova30 wrote it
    // while it still placed the class.
    QString WriteRelease30Project(std::unique_ptr<TIOBauteil> component, const QString &name)
    {
        TForm1 &f = Open(Release::Release30());
        // Neither class has a panel element: the sheet alone holds it.
        f.RootSheet->AddComponent(std::move(component));
        const QString path = folder.filePath(name);
        f.Files().SetProjectTitle(path);
        EXPECT_TRUE(f.Speichern1Click());
        form.reset();
        return path;
    }

    // Opens `path` in the program; the messages shown, the objects of the
    // sheet afterwards and whether the open succeeded.
    struct Opened {
        bool ok = false;
        QStringList messages;
        QStringList classes;
    };
    Opened OpenIn(const ReleaseInfo &info, const QString &path)
    {
        Opened o;
        TForm1 &f = Open(info);
        AnswerMessageBoxes(QMessageBox::Ok, &o.messages);
        o.ok = f.OpenProjectFile(path);
        for (const auto &object : f.RootSheet->Objects())
            o.classes << object->ClassName();
        return o;
    }
};

TEST_F(I2CMasterEditionsTest, OnlyRelease40PlacesIt)
{
    RegisterAllClasses();
    const struct {
        ReleaseInfo info;
        bool placed;
    } programs[] = {{Release::Release40(), true}, {Release::Release30(), false}};
    for (const auto &p : programs) {
        const Release::Scoped edition(p.info);
        SCOPED_TRACE(p.info.title.toStdString());
        EXPECT_EQ(ClassRegistry::Instance().Contains(QStringLiteral("TBT_I2C_Master")), p.placed);
        const int group = BiboGenerator::GroupOf(QStringLiteral("TBT_I2C_Master"));
        EXPECT_EQ(BiboGenerator::LibraryBytes(group, ClassRegistry::Instance()).contains("TBT_I2C_Master"), p.placed);
    }
}

TEST_F(I2CMasterEditionsTest, ARelease30FileWithAMasterOpensAsAFileOfAnUnknownClass)
{
    auto master = MakeBauteil<TBT_I2C_Master>();
    TI2CProgram program;
    program.Commands = {TI2CProgram::Start, TI2CProgram::SendWriteAddress, TI2CProgram::Stop};
    program.Loops = 3;
    master->SetProgram(program);
    const QString withMaster = WriteRelease30Project(std::move(master), QStringLiteral("i2c.prj"));
    const QString withPolynom = WriteRelease30Project(MakeBauteil<TBTPolynom>(), QStringLiteral("polynom.prj"));

    // zentrova30: the same message and outcome as for the polynomial, which
    // that program never had.
    const Opened master30 = OpenIn(Release::Release30(), withMaster);
    const Opened polynom30 = OpenIn(Release::Release30(), withPolynom);
    EXPECT_FALSE(master30.ok);
    EXPECT_EQ(master30.ok, polynom30.ok);
    EXPECT_EQ(master30.classes, polynom30.classes);
    ASSERT_FALSE(master30.messages.isEmpty());
    EXPECT_TRUE(master30.messages.join(QLatin1Char('|')).contains(QStringLiteral("TBT_I2C_Master")));
    QStringList asForPolynom = polynom30.messages;
    asForPolynom.replaceInStrings(QStringLiteral("TBTPolynom"), QStringLiteral("TBT_I2C_Master"));
    asForPolynom.replaceInStrings(QStringLiteral("polynom.prj"), QStringLiteral("i2c.prj"));
    EXPECT_EQ(master30.messages, asForPolynom);

    // zentrova40 reads it with its program.
    TForm1 &f = Open(Release::Release40());
    QStringList messages;
    AnswerMessageBoxes(QMessageBox::Ok, &messages);
    ASSERT_TRUE(f.OpenProjectFile(withMaster));
    const TBT_I2C_Master *read = nullptr;
    for (const auto &object : f.RootSheet->Objects())
        if (auto *m = dynamic_cast<const TBT_I2C_Master *>(object.get()))
            read = m;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Program().Commands, program.Commands);
    EXPECT_EQ(read->Program().Loops, 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
