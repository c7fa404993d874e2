// Reading settles numbers, level names, DDE items and macro pins once per
// read: the result must be that of settling after every single component,
// also when the read breaks off, and nothing is redrawn while it runs.
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include "core/model/ClassRegistry.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include <gtest/gtest.h>
#include <map>

using namespace simharness;

namespace {

// The level a component was given last, and which components made items.
struct LastLevelDde : SheetDdeServices {
    void SetLevelName(TIOBauteil &c, const QString &level) override { levels[&c] = level; }
    void CreateItems(TIOBauteil &c) override { created[&c] = levels[&c]; }
    std::map<TIOBauteil *, QString> levels;
    std::map<TIOBauteil *, QString> created; // with the level at that moment
};

// Two macros on the sheet, the first with two pins and a macro inside it.
void BuildSource(TPlatine &source)
{
    TMakro *first = PlaceMacro(source, 300, 300, QStringLiteral("Erste"));
    source.BindMacroPanel(*first);
    PlaceMacroPin(*first, 100, 100, QStringLiteral("In"));
    PlaceMacroPin(*first, 900, 100, QStringLiteral("Out"));
    TMakro *inner = PlaceMacro(*first->InnerSheet(), 400, 400, QStringLiteral("Innen"));
    first->InnerSheet()->BindMacroPanel(*inner);
    PlaceMacroPin(*inner, 100, 100);
    TMakro *second = PlaceMacro(source, 1500, 300, QStringLiteral("Zweite"));
    source.BindMacroPanel(*second);
    PlaceMacroPin(*second, 100, 100);
}

QByteArray Stream(TPlatine &sheet)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    sheet.WriteObjects(writer, false, StreamKind::Memory);
    return bytes;
}

std::vector<TMakro *> Macros(const TPlatine &sheet)
{
    std::vector<TMakro *> out;
    for (const auto &o : sheet.Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()))
            out.push_back(m);
    return out;
}

TEST(SheetBatch, PastedComponentsAreSettledAsIfOneByOneWithoutRedraws)
{
    testsupport::RegisterCoreClassesOnce();
    TPlatine source;
    BuildSource(source);
    const QByteArray bytes = Stream(source);

    TPlatine target;
    LastLevelDde dde;
    target.Services.dde = &dde;
    PlaceMacro(target, 300, 3000, QStringLiteral("Da"));
    int redraws = 0;
    int repaints = 0;
    QObject::connect(&target, &TPlatine::RedrawObjectRequested, [&](TBauteil *) { ++redraws; });
    QObject::connect(&target, &TPlatine::UpdateRequested, [&](const QRect &r) { repaints += r.isNull() ? 1 : 0; });
    ValueReader reader(bytes);
    target.ReadObjects(reader, SheetStream::kCurrentVersion, StreamKind::Memory);

    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(repaints, 1);
    const auto macros = Macros(target);
    ASSERT_EQ(macros.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(macros[size_t(i)]->Number, i + 1) << "numbered on from the macro already there";
    TMakro *first = macros[1];
    EXPECT_EQ(first->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR2"));
    EXPECT_EQ(macros[2]->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR3"));
    EXPECT_EQ(first->InputCount + first->OutputCount, 2) << "the macro's pins follow its pin components";
    const auto inner = Macros(*first->InnerSheet());
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0]->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR2_MCR1"));

    // Every pin component below the root got its sheet's level, and made
    // its items under it.
    int pins = 0;
    for (const auto &[c, level] : dde.levels) {
        if (!dynamic_cast<TBTPin *>(c))
            continue;
        ++pins;
        ASSERT_TRUE(c->Sheet);
        EXPECT_EQ(level, c->Sheet->GetLevelName());
        EXPECT_EQ(dde.created[c], level);
    }
    EXPECT_EQ(pins, 4);
}

TEST(SheetBatch, WhatWasReadBeforeABreakIsSettled)
{
    testsupport::RegisterCoreClassesOnce();
    TPlatine source;
    for (int i = 0; i < 3; ++i)
        PlaceMacro(source, 300 + 1000 * i, 300);
    for (TMakro *m : Macros(source))
        source.BindMacroPanel(*m);
    const QByteArray bytes = Stream(source);
    // Cut inside the third macro's record.
    const QByteArray cut = bytes.left(bytes.size() - 12);

    TPlatine target;
    PlaceMacro(target, 300, 3000);
    ValueReader reader(cut);
    EXPECT_THROW(target.ReadObjects(reader, SheetStream::kCurrentVersion, StreamKind::Memory), StreamError);
    const auto macros = Macros(target);
    ASSERT_EQ(macros.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(macros[size_t(i)]->Number, i + 1);
        if (i > 0) {
            EXPECT_EQ(macros[size_t(i)]->InnerSheet()->GetLevelName(), QStringLiteral("MAIN_MCR%1").arg(i + 1));
        }
    }
    EXPECT_FALSE(target.PaintSuppressed);
}

} // namespace
