// Every element class release 3.0 has, written by release 3.0, is read back
// as version 3 by release 3.0 and by release 4.0 to the same record, and the
// reader ends at the record's end. An element read once may settle its
// fields (a picture's own size, a time base's period); from then on every
// round trip gives the same bytes.
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/ComponentRecord.h"
#include <gtest/gtest.h>
#include <memory>

namespace {


std::unique_ptr<TFP_Element> ReadAsVersion3(const ElementClassRegistry &registry, const QString &name,
                                            const QByteArray &record)
{
    std::unique_ptr<TFP_Element> e(registry.Create(name, nullptr));
    ValueReader reader(record);
    try {
        e->LoadFromStream(reader, 3);
    } catch (const StreamError &error) {
        ADD_FAILURE() << name.toStdString() << ": " << error.message().toStdString();
        return nullptr;
    }
    EXPECT_TRUE(reader.AtEnd()) << name.toStdString() << ": " << record.size() - reader.Position() << " bytes left";
    return e;
}

TEST(ElementRoundTrip30Test, EveryElementOfRelease30ComesBackTheSame)
{
    ElementClassRegistry registry;
    RegisterFrontPanelElementClasses(registry);
    RegisterIndicatorElementClasses(registry);
    RegisterRecorderElementClasses(registry);
    const Release::Scoped edition(Release::Release30());
    const QStringList names = registry.ClassNames();
    ASSERT_GT(names.size(), 30);
    EXPECT_FALSE(names.contains(QStringLiteral("TDPoti")));
    EXPECT_FALSE(names.contains(QStringLiteral("TRGBLED")));
    EXPECT_FALSE(names.contains(QStringLiteral("TSetliste")));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TFP_Element> original(registry.Create(name, nullptr));
        ASSERT_TRUE(original);
        original->resize(120, 60);
        original->Hint = QStringLiteral("Hinweis");
        original->RunTimeEditable = true;
        // The first reading settles the element.
        std::unique_ptr<TFP_Element> settled = ReadAsVersion3(registry, name, RecordOf(*original));
        ASSERT_TRUE(settled);
        const QByteArray written = RecordOf(*settled);
        if (auto again = ReadAsVersion3(registry, name, written)) {
            EXPECT_EQ(RecordOf(*again).toHex().toStdString(), written.toHex().toStdString());
        }
        std::unique_ptr<TFP_Element> by40;
        {
            const Release::Scoped later(Release::Release40());
            by40 = ReadAsVersion3(registry, name, written);
        }
        if (by40) {
            EXPECT_EQ(RecordOf(*by40).toHex().toStdString(), written.toHex().toStdString());
        }
    }
}

} // namespace
