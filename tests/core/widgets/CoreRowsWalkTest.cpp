// The sheet's own objects of zentrova40 against the table of the rows
// their property dialog shows: the text label, the macro and the macro
// pin. The wire and the bare symbol have none.
#include "core/model/ClassRegistry.h"
#include "core/program/Release.h"
#include "support/ComponentRows.h"
#include <gtest/gtest.h>

namespace {

using dialogrows::ComponentTable;
using dialogrows::Kind;
using dialogrows::OwnDialog;
using dialogrows::Table;

std::vector<ComponentTable> CoreTables()
{
    return {
        {QStringLiteral("TText"), Table()
                                      .Row("Text", Kind::Text)
                                      .Under("Schriftart")
                                      .Row("Name", Kind::FontName)
                                      .Row("Stil", Kind::FontStyle)
                                      .Row("Farbe", Kind::Colour)},
        {QStringLiteral("TMakro"), Table().Row("Bezeichnung", Kind::Text)},
        {QStringLiteral("TBTPin"), Table().Row("Bezeichnung", Kind::Text)},
    };
}

std::vector<OwnDialog> CoreOthers()
{
    return {
        {QStringLiteral("TSegment"), QString(), QStringLiteral("a wire segment has nothing to set")},
        {QStringLiteral("TGrundBT"), QString(), QStringLiteral("the bare symbol of the components has nothing to set")},
    };
}

class CoreRowsWalk : public ::testing::Test {
protected:
    const Release::Scoped edition{Release::Release40()};
    ClassRegistry registry;
    void SetUp() override { RegisterCoreClasses(registry); }
};

TEST_F(CoreRowsWalk, EachDialogShowsTheRowsOfItsTable)
{
    dialogrows::ExpectComponentRows(registry, CoreTables());
}

TEST_F(CoreRowsWalk, TheOthersOpenNone)
{
    dialogrows::ExpectOwnDialogs(registry, CoreOthers());
}

TEST_F(CoreRowsWalk, EveryClassIsWalked)
{
    dialogrows::ExpectEveryComponentWalked(registry, CoreTables(), CoreOthers());
}

} // namespace
