// The digital, arithmetic and control components of each program, side by
// side: which classes each offers, and which release 3.0 edits in a dialog
// of its own where release 4.0 has the property page of rows.
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "support/AllClassesOnce.h"
#include "support/ReleaseEdition.h"
#include <gtest/gtest.h>

namespace {

class LogicClassesEditionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClassesOnce();
        InstallRelease3Dialogs();
    }
    static void TearDownTestSuite() { ReleaseSharedDialogs30(); }
    Release::Scoped restore{Release::Current()};
};

// Release 4.0 only: the polynomial, the transfer elements, the controllers,
// backlash and dead zone, gain and offset, incrementer, analogue delay and
// maths function. A file naming one of them is a file of an unknown class
// to release 3.0.
TEST_F(LogicClassesEditionsTest, TheClassesOnlyRelease40Offers)
{
    const char *const later[] = {"TBTPolynom",   "TBTPT1",          "TBTPT2",        "TBTDT1",
                                 "TBT_P_Regler", "TBT_PI_Regler",   "TBT_PID_Regler", "TBT_PD_Regler",
                                 "TBT_2_Punkt_Regler", "TBT_Spiel", "TBT_Totzone",   "TBTGain",
                                 "TBTOffset",    "TBT_Inkretment", "TBT_AnalogDelay", "TBTMath"};
    for (const char *name : later) {
        const QString className = QString::fromLatin1(name);
        {
            const Release::Scoped edition(Release::Release40());
            EXPECT_TRUE(ClassRegistry::Instance().Contains(className)) << name;
            EXPECT_NE(ClassRegistry::Instance().CreateRegistered(className), nullptr) << name;
        }
        const Release::Scoped edition(Release::Release30());
        EXPECT_FALSE(ClassRegistry::Instance().Contains(className)) << name;
        EXPECT_FALSE(ClassRegistry::Instance().ClassNames().contains(className)) << name;
        EXPECT_THROW(ClassRegistry::Instance().Create(className), StreamError) << name;
    }
}

// Both programs have these; release 3.0 edits each in a dialog of its own,
// release 4.0 in the property page of rows.
TEST_F(LogicClassesEditionsTest, TheClassesRelease30EditsInADialogOfItsOwn)
{
    const char *const own[] = {
        "TBTAnd",        "TBTOr",          "TBTNand",        "TBTNor",         "TBTExor",       // gates
        "TBTTaktgeber",  "TBTHiTakt",                                                            // fixed clocks
        "TBTMonoFlop",   "TBTOnOffDelay",  "TBTAdressdekoder", "TBTVerzoegerung",                 // timing, decoding
        "TBTAnalogMux",  "TBTAnalogDemux", "TBTAdd",         "TBTSub",         "TBTMul", "TBTDiv",
        "TBTMittelwert", "TBTFormel",      "TBTADC",         "TBTDAC",         "TBTIntegrierer",
        "TBTDifferenzierer", "TBTTrigger"};
    for (const char *name : own) {
        const QString className = QString::fromLatin1(name);
        for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
            const Release::Scoped edition(info);
            const bool release30 = testsupport::EditionOf(info) == Edition::Release30;
            SCOPED_TRACE(info.title.toStdString());
            std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(className);
            ASSERT_NE(object, nullptr) << name;
            EXPECT_EQ(ComponentDialogs().Find(className) != nullptr, release30) << name;
            EXPECT_TRUE(HasPropertyDialog(*object)) << name;
        }
    }
    // The inverter has nothing to edit in either program.
    for (const ReleaseInfo &info : {Release::Release40(), Release::Release30()}) {
        const Release::Scoped edition(info);
        std::unique_ptr<TBauteil> inverter = ClassRegistry::Instance().CreateRegistered(QStringLiteral("TBTInverter"));
        ASSERT_NE(inverter, nullptr);
        EXPECT_FALSE(HasPropertyDialog(*inverter)) << info.title.toStdString();
    }
}

} // namespace
