// The recorder and analyser components of zentrova40 against the table of
// the rows their property dialog shows; those without one are named with
// the reason. The elements have a walk of their own.
#include "core/program/Release.h"
#include "recorders/Bt_graf.h"
#include "support/ComponentRows.h"
#include <gtest/gtest.h>

namespace {

using dialogrows::ComponentTable;
using dialogrows::Kind;
using dialogrows::OwnDialog;
using dialogrows::Table;

std::vector<ComponentTable> RecorderComponentTables()
{
    return {
        // The label and whether the recorder plays back: no run-time row.
        {QStringLiteral("TBTGraf"),
         Table().Under("Optionen").Row("Name", Kind::Text).Row("Wiedergabe", Kind::Check)},
        {QStringLiteral("TBTTabelle"), Table().Row("Kanäle", Kind::List)},
    };
}

std::vector<OwnDialog> RecorderComponentOthers()
{
    const QString elements = QStringLiteral("set in its element and its window");
    return {
        {QStringLiteral("TBTXY"), QString(), QStringLiteral("the plot is set in its element")},
        {QStringLiteral("TBT_Scope"), QString(), elements},
        {QStringLiteral("TBT_Analyser"), QString(), elements},
        {QStringLiteral("TBTStiftplotter"), QString(), QStringLiteral("the plotter is set in its element")},
    };
}

class RecorderComponentRowsWalk : public ::testing::Test {
protected:
    const Release::Scoped edition{Release::Release40()};
    ClassRegistry registry;
    void SetUp() override { RegisterRecorderClasses(registry); }
};

TEST_F(RecorderComponentRowsWalk, EachDialogShowsTheRowsOfItsTable)
{
    dialogrows::ExpectComponentRows(registry, RecorderComponentTables());
}

TEST_F(RecorderComponentRowsWalk, TheOthersOpenNone)
{
    dialogrows::ExpectOwnDialogs(registry, RecorderComponentOthers());
}

TEST_F(RecorderComponentRowsWalk, EveryClassIsWalked)
{
    dialogrows::ExpectEveryComponentWalked(registry, RecorderComponentTables(), RecorderComponentOthers());
}

} // namespace
