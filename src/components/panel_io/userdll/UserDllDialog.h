#pragma once
#include "components/panel_io/userdll/UserLibrary.h"
#include "core/text/Extended.h"
#include <functional>

// What the user library's dialog works on: the path, its own binding of the
// library (to list the exports and to offer the settings), and the
// component's two user arrays, which the settings button changes in place.
class TUserDllDialogModel {
public:
    TUserDllDialogModel(const QString &path, bool trusted, Extended *user, double *cuser);
    TUserDllDialogModel(const TUserDllDialogModel &) = delete;
    TUserDllDialogModel &operator=(const TUserDllDialogModel &) = delete;

    QString Path() const { return m_path; }
    // The user chose a file: it becomes the path, and choosing it is the
    // user's consent to load it.
    void ChooseFile(const QString &path);
    // Loads the path again (only in a trusted project or after the user chose
    // the file) and looks up the exports.
    void Bind();
    // Releases the dialog's own binding (the dialog closes).
    void Release();

    // The text of the path label: the path, or that none is loaded.
    QString PathCaption() const;
    // The memo's lines: what was found, or that nothing was imported.
    QStringList Lines() const;
    bool CanConfigure() const;
    // The settings button: Configure with the user array, then CConfigure
    // with the double user array, both in place.
    void Configure();
    bool UserChoseFile() const { return m_trusted; }

    // The dialog as the program shows it (TDLLDlg); the model's result is the
    // modal result (1 OK, 2 cancel). Without one installed the edit cancels.
    using Show = std::function<int(TUserDllDialogModel &)>;
    static void Install(Show show);
    static int Execute(TUserDllDialogModel &model);

private:
    QString m_path;
    bool m_trusted;
    Extended *m_user;
    double *m_cuser;
    std::unique_ptr<TUserLibrary> m_library;
};
