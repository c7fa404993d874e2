#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// A file-picker field of the release-3.0 component forms: a line edit and a
// "..." button beside it. The button opens a file-open dialog on all files,
// in the folder of the file the edit names; the chosen name goes into the
// edit, and a cancelled dialog leaves it as it was.
class TFileEdit30 : public QWidget {
public:
    // The edit is named `editName`, the button `buttonName`.
    TFileEdit30(const QString &editName, const QString &buttonName, QWidget *parent);

    QLineEdit *Edit;
    QPushButton *Button;

    // The file-open dialog on a starting folder: the chosen file, or an
    // empty text when cancelled (tests answer it).
    std::function<QString(const QString &folder)> ChooseFile;

    // Opens the dialog as the button does.
    void Browse();
};
