/*
 * A line edit with a "..." button that fills the edit with a chosen file. Browse, run by the
 * button, asks ChooseFile for a file starting in the folder of the file the edit names. It writes
 * a non-empty answer back. ChooseFile defaults to the shared file-open dialog with an all-files
 * filter in the current language. Tests can replace it.
 */
#include "release3/widgets/components/FileEdit30.h"
#include "core/files/WinPath.h"
#include "core/text/Sprachen.h"
#include "props/FileDialogs.h"
#include "props/LineStart.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFileEdit30::TFileEdit30(const QString &editName, const QString &buttonName, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Edit = new QLineEdit(this);
    Edit->setObjectName(editName);
    Button = new QPushButton(QStringLiteral("..."), this);
    Button->setObjectName(buttonName);
    // Enter in the edit then reaches the dialog's default button instead of the "..." button.
    Button->setAutoDefault(false);
    row->addWidget(Edit, 1);
    row->addWidget(Button);
    // Focusing the widget focuses the edit, so it takes its place in the tab order.
    setFocusProxy(Edit);
    ChooseFile = [this](const QString &folder) {
        const QString filter = Sprachen::Pick(QStringLiteral("Alle Dateien (*)"), QStringLiteral("All files (*)"),
                                              QStringLiteral("Tous fichiers (*)"));
        return FileDialogs::OpenFileName(window(), window()->windowTitle(), folder, filter);
    };
    connect(Button, &QPushButton::clicked, this, [this] { Browse(); });
}

void TFileEdit30::Browse()
{
    // Names in the edit are resolved first, so a relative or Windows-style name still opens in its
    // own folder.
    const QString folder = QFileInfo(WinPath::Resolve(Edit->text())).absolutePath();
    const QString chosen = ChooseFile(folder);
    if (chosen.isEmpty())
        return;
    Edit->setText(chosen);
    // A long chosen path shows its beginning rather than scrolling to its end.
    LineStart::Show(*Edit);
}
