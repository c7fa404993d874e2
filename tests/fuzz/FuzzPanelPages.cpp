// The readers of the front panel's widget side: the page record of a page
// (its decorations and frame) and the record of every registered element
// class. The first input byte chooses: 0xFF reads a page record, any other
// value n reads the record of element class n (modulo the class count),
// each at format version 41. Built with the widgets, so it runs as a plain
// program over its seeds and mutations.
//
// With ZEN_FUZZ_WRITE_SEEDS=<folder> in the environment it writes its seeds
// there instead (a page with one decoration of each kind, and the record of
// an element of every class) and ends.
#include "FuzzWidgetApp.h"
#include "FuzzTarget.h"
#include "core/stream/ValueStream.h"
#include "core/files/SaveFile.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kVersion = 41;

void WriteSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    const QStringList names = ElementClassRegistry::Instance().ClassNames();
    TDesign page;
    for (int i = 0; i < names.size(); ++i) {
        TFP_Element *element = page.AddElement(names[i]);
        if (!element)
            continue;
        QByteArray record(1, char(i));
        ValueWriter writer(record);
        page.WriteElement(element, writer);
        SaveFile::Write(QDir(folder).filePath(QStringLiteral("element-%1").arg(names[i])), record, nullptr);
    }
    QByteArray pageRecord(1, char(0xFF));
    ValueWriter writer(pageRecord);
    page.WriteElements(writer, kVersion);
    SaveFile::Write(QDir(folder).filePath(QStringLiteral("page")), pageRecord, nullptr);
}

} // namespace

void FuzzInit()
{
    fuzzapp::StartWithWidgets([] { RegisterFrontPanelElementClasses(); }, WriteSeeds);
}

void FuzzRun(const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ValueReader reader(bytes);
    TDesign page;
    try {
        if (data[0] == 0xFF) {
            page.ReadElements(reader, kVersion);
        } else {
            const QStringList names = ElementClassRegistry::Instance().ClassNames();
            TFP_Element *element = page.AddElement(names[data[0] % names.size()]);
            if (element)
                page.ReadElement(element, reader, kVersion);
        }
        QByteArray out;
        ValueWriter writer(out);
        page.WriteElements(writer, kVersion);
    } catch (const StreamError &) {
    }
}
