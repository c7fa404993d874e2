// Damaged element records: every indicator's record cut at every length and
// with bytes changed reads to an error or to a sane element, never a crash
// or a picture of gigabytes.
#include "IndicatorTestSupport.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace indicatortest;

TEST(DamagedRecordsTest, EveryIndicatorReadsCutAndChangedRecordsSafely)
{
    ElementClassRegistry registry;
    RegisterIndicatorElementClasses(registry);
    QRandomGenerator rng(4711);
    for (const QString &name : registry.ClassNames()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TFP_Element> model(registry.Create(name, nullptr));
        ASSERT_TRUE(model);
        const QByteArray bytes = Record(*model);
        for (int version : {2, 3, 39, 40, 41}) {
            for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
                std::unique_ptr<TFP_Element> e(registry.Create(name, nullptr));
                ValueReader r(bytes.left(cut));
                try {
                    e->LoadFromStream(r, version);
                } catch (const StreamError &) {
                }
            }
        }
        for (int round = 0; round < 300; ++round) {
            QByteArray changed = bytes;
            for (int k = 0; k < 4; ++k)
                changed[qsizetype(rng.bounded(int(changed.size())))] = char(rng.bounded(256));
            std::unique_ptr<TFP_Element> e(registry.Create(name, nullptr));
            ValueReader r(changed);
            try {
                e->LoadFromStream(r, 41);
            } catch (const StreamError &) {
                continue;
            }
            EXPECT_LE(e->width(), 32767);
            e->grab(); // painting what was read is safe too
        }
    }
}
