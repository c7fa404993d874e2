// The circuit sheet of each program side by side: after an edit of several
// selected objects release 4.0 offers to give the others the edited one's
// settings; release 3.0 changes only the edited object.
#include "core/model/ComponentDialogs.h"
#include "core/program/Release.h"
#include "core/sheet/Platine.h"
#include "support/TestBauteil.h"
#include <gtest/gtest.h>

namespace {

using testsupport::TTestBauteil;

class SheetEditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both programs edit the test class in a dialog that gives it three
        // inputs and ends with OK.
        ComponentDialogs().Register(
            QStringLiteral("TTestBauteil"),
            [](TBauteil &object) {
                static_cast<TTestBauteil &>(object).SetInputCount(3);
                return 1;
            },
            Editions::Both);
    }
    void TearDown() override { ComponentDialogs().Unregister(QStringLiteral("TTestBauteil")); }
    Release::Scoped restore{Release::Current()};
};

TEST_F(SheetEditionsTest, OnlyRelease40OffersTheEditedSettingsToTheOtherSelectedObjects)
{
    struct Case {
        ReleaseInfo edition;
        int questions;
        int othersInputs;
    } const cases[] = {{Release::Release40(), 1, 3}, {Release::Release30(), 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edition.title.toStdString());
        const Release::Scoped edition(c.edition);
        TPlatine sheet;
        sheet.PaintSuppressed = true;
        int questions = 0;
        sheet.OnAskYesNo = [&questions](const QString &, const QString &) {
            ++questions;
            return true;
        };
        TIOBauteil *edited = sheet.AddComponent(std::make_unique<TTestBauteil>(1, 1));
        TIOBauteil *other = sheet.AddComponent(std::make_unique<TTestBauteil>(1, 1));
        other->MoveBy(600, 0);
        sheet.SetObjectSelected(edited, true);
        sheet.SetObjectSelected(other, true);

        sheet.EditSelectedProperties();
        EXPECT_EQ(edited->InputCount, 3);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(other->InputCount, c.othersInputs);
    }
}

} // namespace
