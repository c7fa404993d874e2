/*
 * Builds, in code, the fixed-size dialog for a printout's headline and comment lines.
 * TranslateCaptions sets the texts in the current language, and Lines/SetLines convert the comment
 * between the memo's text and a list of lines.
 */
#include "recorders/widgets/DLG_Ausdruck_Beschriften.h"
#include "core/text/Sprachen.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>


TprTextDlg::TprTextDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prTextDlg"));
    setFixedSize(369, 312);
    auto *l1 = new QLabel(this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(16, 12, 300, 16);
    HeadlineEdit = new QLineEdit(this);
    HeadlineEdit->setObjectName(QStringLiteral("HeadlineEdit"));
    HeadlineEdit->setGeometry(16, 30, 301, 22);
    HeadlineEdit->setMaxLength(40);
    auto *l2 = new QLabel(this);
    l2->setObjectName(QStringLiteral("Label2"));
    l2->setGeometry(16, 60, 300, 16);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 78, 301, 161);
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(16, 256, 200, 28);
    OKBtn->setDefault(true);
    // OK ends with result 1, the value TPreviewDlg::TextBtnClick checks. Esc or the close box
    // gives QDialog's rejected result instead.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    TranslateCaptions();
}

void TprTextDlg::TranslateCaptions()
{
    setWindowTitle(Sprachen::Pick(QStringLiteral("Ausdruck beschriften..."), QStringLiteral("Inscription for printout"),
                                  QStringLiteral("Inscription pour sortie imprimante")));
    // The labels are found by the object names set in the constructor; renaming one there makes
    // findChild return null here.
    findChild<QLabel *>(QStringLiteral("Label1"))
        ->setText(Sprachen::Pick(QStringLiteral("Überschrift"), QStringLiteral("Headline"), QStringLiteral("En-tête")));
    findChild<QLabel *>(QStringLiteral("Label2"))
        ->setText(Sprachen::Pick(QStringLiteral("Kommentar"), QStringLiteral("Comment"), QStringLiteral("Commentaire")));
    OKBtn->setText(Sprachen::Pick(QStringLiteral("Beschriftung fertigstellen"), QStringLiteral("&Finished"),
                                  QStringLiteral("&Terminer")));
}

QStringList TprTextDlg::Lines() const
{
    QString text = Memo1->toPlainText();
    // An empty memo gives no lines rather than one empty line, which split would return.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TprTextDlg::SetLines(const QStringList &lines)
{
    // The inverse of Lines: the list is joined with newlines, so the lines come back unchanged.
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}
