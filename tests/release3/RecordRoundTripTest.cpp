// Every registered class written by release 3.0 is read back as version 3,
// by release 3.0 and by release 4.0, to the same fields: the object written
// again gives the same bytes, and the reader ends exactly at the record's
// end (a writer that wrote a field the version-3 reader skips would leave
// bytes behind or shift every field after it).
#include "components/AllClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/program/Release.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/StandardPorts.h"
#include "support/ComponentRecord.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A device with a digital and an analogue port, so that hosts carry port
// and pin records.
class TRoundTripDevice : public TIOInterface {
public:
    TRoundTripDevice()
    {
        AddPort(std::make_unique<TDOutPort>());
        auto &analogue = AddPort(std::make_unique<TAInPort>());
        analogue.AddPin(QStringLiteral("Kanal 0"), QStringLiteral("AI0"), 0, 10, true);
        analogue.SetDirection(1);
        RebuildPinList();
    }
    QString ClassName() const override { return QStringLiteral("TRoundTripDevice"); }
};

class RecordRoundTripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool registered = false;
        if (!registered) {
            RegisterAllClasses();
            DeviceRegistry::Instance().Register<TRoundTripDevice>(QStringLiteral("TRoundTripDevice"));
            registered = true;
        }
    }

    // A new object of the class; a hardware host gets its device when it is
    // not to read one from a record.
    static std::unique_ptr<TBauteil> Make(const QString &name, bool withDevice = true)
    {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(name);
        if (auto *host = dynamic_cast<TBTHardware *>(object.get()); withDevice && host && !host->Driver())
            host->AttachDriver(std::make_unique<TRoundTripDevice>());
        return object;
    }

    // Reads `record` into a new object of `name` with version 3; the object,
    // or nullptr (with a failure) when the reader threw or stopped short.
    static std::unique_ptr<TBauteil> ReadAsVersion3(const QString &name, const QByteArray &record)
    {
        std::unique_ptr<TBauteil> object = Make(name, false);
        ValueReader reader(record);
        try {
            object->LoadFromStream(reader, 3);
        } catch (const StreamError &e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
            return nullptr;
        }
        EXPECT_TRUE(reader.AtEnd()) << name.toStdString() << ": " << record.size() - reader.Position()
                                    << " bytes left of " << record.size();
        return object;
    }
};

TEST_F(RecordRoundTripTest, EveryClassOfRelease30ComesBackTheSame)
{
    const Release::Scoped edition(Release::Release30());
    const QStringList names = ClassRegistry::Instance().ClassNames();
    ASSERT_GT(names.size(), 100);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TBauteil> original = Make(name);
        ASSERT_TRUE(original);
        // A component moved off its place, so that the position is a field
        // that must survive too.
        original->MoveBy(140, 60);
        const QByteArray written = RecordOf(*original);

        // Release 3.0 reads its own record.
        if (std::unique_ptr<TBauteil> again = ReadAsVersion3(name, written)) {
            EXPECT_EQ(RecordOf(*again), written);
        }

        // Release 4.0 reads it as version 3; written again by release 3.0 it
        // is the same record.
        std::unique_ptr<TBauteil> by40;
        {
            const Release::Scoped later(Release::Release40());
            by40 = ReadAsVersion3(name, written);
        }
        const auto *read = dynamic_cast<const TIOBauteil *>(by40.get());
        const auto *own = dynamic_cast<const TIOBauteil *>(original.get());
        if (read && own && (read->InputCount != own->InputCount || read->OutputCount != own->OutputCount)) {
            // A member whose pins differ by edition (its text output) takes
            // release 4.0's own pins.
            const Release::Scoped later(Release::Release40());
            const auto fresh = Make(name);
            const auto *pins40 = dynamic_cast<const TIOBauteil *>(fresh.get());
            ASSERT_TRUE(pins40);
            EXPECT_EQ(read->InputCount, pins40->InputCount);
            EXPECT_EQ(read->OutputCount, pins40->OutputCount);
        } else if (by40) {
            EXPECT_EQ(RecordOf(*by40), written);
        }
    }
}

TEST_F(RecordRoundTripTest, TheClassesRelease30DoesNotHave)
{
    const Release::Scoped edition(Release::Release30());
    for (const char *name : {"TBTPolynom", "TBTPT1", "TBT_PID_Regler", "TBTGain", "TBTOffset", "TBTStrPlus",
                             "TBTStrInfo", "TBTPulse", "TBTRampenGenerator", "TBTAudioTrigger", "TBTJump",
                             "TBTHotkey_Empfangen", "TBTTestpunkt", "TBTRGB_LED", "TBTLEDDisplay", "TBTJoyst",
                             "TBTSetliste", "TBT_Spiel", "TBTMath"})
        EXPECT_FALSE(ClassRegistry::Instance().Contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"TBTAnd", "TBTVerstaerker", "TBTDifferenzierer", "TBTMonoFlop", "TBTStopUhr",
                             "TBTMesswertRecorder", "TBTHardware", "TBT_DDE_Server", "TBTGraf", "TMakro", "TText"})
        EXPECT_TRUE(ClassRegistry::Instance().Contains(QString::fromLatin1(name))) << name;
}

TEST_F(RecordRoundTripTest, ASheetOfRelease30HasNoPrintTrailer)
{
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    QByteArray by30, by40;
    {
        const Release::Scoped edition(Release::Release30());
        sheet.AppendObject(Make(QStringLiteral("TBTAnd")));
        ValueWriter writer(by30);
        sheet.WriteObjects(writer, false, StreamKind::File);
    }
    {
        const Release::Scoped edition(Release::Release40());
        ValueWriter writer(by40);
        sheet.WriteObjects(writer, false, StreamKind::File);
        // Release 4.0 reads the release-3.0 sheet as version 3, to its end.
        TPlatine read;
        read.PaintSuppressed = true;
        ValueReader reader(by30);
        read.ReadObjects(reader, 3, StreamKind::File);
        EXPECT_TRUE(reader.AtEnd());
        const auto components = std::count_if(read.Objects().begin(), read.Objects().end(), [](const auto &o) {
            return o->ObjectKind() == TBauteil::Kind::Component;
        });
        EXPECT_EQ(components, 1);
    }
    EXPECT_LT(by30.size(), by40.size());
}

} // namespace
