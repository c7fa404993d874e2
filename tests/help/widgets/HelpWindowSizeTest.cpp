// The help window's size in the program's settings: read back as written,
// beside the file's other settings; a missing file or a size that is none
// gives none.
#include "help/widgets/HelpWindowSize.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HelpWindowSize, TheSizeReadsBackAsWrittenAndOtherSettingsStay)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Help.ini"));
    EXPECT_FALSE(HelpWindowSize::Read(file).isValid()); // no file yet
    EXPECT_FALSE(HelpWindowSize::Read(QString()).isValid());
    {
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Other]\r\nKey=1\r\n");
    }
    HelpWindowSize::Write(file, QSize(640, 480));
    EXPECT_EQ(HelpWindowSize::Read(file), QSize(640, 480));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Other]\r\nKey=1\r\n\r\n[Window]\r\nWidth=640\r\nHeight=480\r\n"));
    ini.close();
    // A size that is none is not written.
    HelpWindowSize::Write(file, QSize());
    HelpWindowSize::Write(file, QSize(0, 300));
    EXPECT_EQ(HelpWindowSize::Read(file), QSize(640, 480));
}

TEST(HelpWindowSize, AStoredSizeThatIsNoSizeGivesNone)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Help.ini"));
    for (const char *window : {"[Window]\r\nWidth=640\r\n", "[Window]\r\nWidth=640\r\nHeight=0\r\n",
                               "[Window]\r\nWidth=-5\r\nHeight=300\r\n", "[Window]\r\nWidth=wide\r\nHeight=300\r\n"}) {
        SCOPED_TRACE(window);
        QFile ini(file);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(window);
        ini.close();
        EXPECT_FALSE(HelpWindowSize::Read(file).isValid());
    }
}
