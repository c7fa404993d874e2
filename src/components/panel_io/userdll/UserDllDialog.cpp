/*
 * Backs the library dialog with a binding of its own, separate from the component's. Bind opens
 * the path only when trusted, and choosing a file counts as trust. Execute runs the installed show
 * function, or returns 2 (cancel) when none is installed. Configure changes the component's user
 * arrays in place through the pointers given at construction.
 */
#include "components/panel_io/userdll/UserDllDialog.h"
#include "core/text/Sprachen.h"

namespace {

TUserDllDialogModel::Show &Installed()
{
    static TUserDllDialogModel::Show show;
    return show;
}

} // namespace

TUserDllDialogModel::TUserDllDialogModel(const QString &path, bool trusted, Extended *user, double *cuser)
    : m_path(path), m_trusted(trusted), m_user(user), m_cuser(cuser)
{
}

void TUserDllDialogModel::ChooseFile(const QString &path)
{
    m_path = path;
    // m_trusted also answers UserChoseFile, so it is true as well when the component was allowed
    // from the start.
    m_trusted = true;
    Bind();
}

void TUserDllDialogModel::Bind()
{
    m_library.reset();
    if (m_trusted)
        m_library = TUserLibrary::Open(m_path);
}

void TUserDllDialogModel::Release()
{
    m_library.reset();
}

QString TUserDllDialogModel::PathCaption() const
{
    if (!m_path.isEmpty())
        return m_path;
    // The third language has no text here, so its caption is empty.
    return Sprachen::Pick(QStringLiteral("Keine DLL-Datei geladen."), QStringLiteral("No DLL file loaded."),
                          QString());
}

QStringList TUserDllDialogModel::Lines() const
{
    QStringList lines;
    if (m_library)
        lines = m_library->Entries().Describe();
    if (lines.isEmpty()) {
        const QString none = Sprachen::Pick(QStringLiteral("Keine Funktionen importiert."),
                                            QStringLiteral("No functions imported."), QString());
        // An empty text, as for the third language, adds no line.
        if (!none.isEmpty())
            lines.append(none);
    }
    return lines;
}

bool TUserDllDialogModel::CanConfigure() const
{
    return m_library && m_library->Entries().CanConfigure();
}

void TUserDllDialogModel::Configure()
{
    if (!m_library)
        return;
    const TUserDllEntries &e = m_library->Entries();
    if (e.Configure)
        e.Configure(m_user);
    if (e.CConfigure)
        e.CConfigure(m_cuser);
}

void TUserDllDialogModel::Install(Show show)
{
    Installed() = std::move(show);
}

int TUserDllDialogModel::Execute(TUserDllDialogModel &model)
{
    if (!Installed())
        return 2;
    const int result = Installed()(model);
    // The dialog's binding is dropped whatever the result, leaving the component's own library as
    // the only one open.
    model.Release();
    return result;
}
