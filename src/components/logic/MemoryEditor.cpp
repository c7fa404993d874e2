/*
 * Keeps an installable memory-editor factory and message reporter in function-local statics.
 * Create falls back to an editor that always cancels, so callers get an editor whether or not a
 * factory is installed. Report sends the message to the installed reporter, or to qWarning without
 * one.
 */
#include "components/logic/MemoryEditor.h"
#include <QtGlobal>

namespace {

MemoryEditor::Factory &InstalledFactory()
{
    static MemoryEditor::Factory factory;
    return factory;
}

MemoryEditor::Reporter &InstalledReporter()
{
    static MemoryEditor::Reporter reporter;
    return reporter;
}

class TCancellingEditor : public MemoryEditor {
public:
    // Leaves the data untouched and answers cancel, so an edit without an installed editor changes
    // nothing.
    int ShowModal(THexEditorData &) override { return mrCancel; }
};

} // namespace

MemoryEditor::~MemoryEditor() = default;

void MemoryEditor::InstallFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<MemoryEditor> MemoryEditor::Create()
{
    if (const Factory &factory = InstalledFactory())
        return factory();
    return std::make_unique<TCancellingEditor>();
}

void MemoryEditor::InstallReporter(Reporter reporter)
{
    InstalledReporter() = std::move(reporter);
}

void MemoryEditor::Report(const QString &message)
{
    // Passed through "%s", so a "%" in the message is printed rather than read as a format sign.
    if (const Reporter &reporter = InstalledReporter())
        reporter(message);
    else
        qWarning("%s", qPrintable(message));
}
