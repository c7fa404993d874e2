#pragma once
#include <QString>
#include <functional>
#include <memory>

class TKorrekturwerte;

// The correction table's editor as the component sees it. The window lives
// in a library above the model; the application installs its factory at
// start, tests install their own. Without one there is no editor.
class KorrekturtabelleDialog {
public:
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 2;

    using Factory = std::function<std::unique_ptr<KorrekturtabelleDialog>()>;
    // An empty factory removes the installed one.
    static void InstallFactory(Factory factory);
    static bool HasFactory();
    // A new editor, or nullptr when none is installed.
    static std::unique_ptr<KorrekturtabelleDialog> Create();

    virtual ~KorrekturtabelleDialog();

    virtual void SetCaption(const QString &caption) = 0;
    // The editor's own copy of the table.
    virtual TKorrekturwerte &Points() = 0;
    // The "editable at run-time" box: ticked or not, shown or hidden.
    virtual void SetRuntimeEdit(bool checked, bool visible) = 0;
    virtual bool RuntimeEdit() const = 0;
    // mrOK or mrCancel.
    virtual int ShowModal() = 0;
};
