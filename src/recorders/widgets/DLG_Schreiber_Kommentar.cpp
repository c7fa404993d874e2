#include "recorders/widgets/DLG_Schreiber_Kommentar.h"
#include "core/text/Sprachen.h"
#include "recorders/RecorderText.h"
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {
bool ToNumber(const QString &text, double &out)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = QLocale::c().toDouble(t, &ok);
    return ok;
}
} // namespace

TKommentarDlg::TKommentarDlg(const QString &text, double x, double y, const QFont &font, QWidget *parent)
    : QDialog(parent), Font(font)
{
    setObjectName(QStringLiteral("KommentarDlg"));
    setFixedSize(315, 191);
    GroupBox = new QGroupBox(this);
    GroupBox->setGeometry(8, 8, 200, 110);
    auto *xl = new QLabel(GroupBox);
    xl->setObjectName(QStringLiteral("xLabel"));
    xl->setGeometry(8, 22, 70, 18);
    xEdit = new QLineEdit(GroupBox);
    xEdit->setObjectName(QStringLiteral("xEdit"));
    xEdit->setGeometry(80, 20, 110, 22);
    auto *yl = new QLabel(GroupBox);
    yl->setObjectName(QStringLiteral("yLabel"));
    yl->setGeometry(8, 48, 70, 18);
    yEdit = new QLineEdit(GroupBox);
    yEdit->setObjectName(QStringLiteral("yEdit"));
    yEdit->setGeometry(80, 46, 110, 22);
    auto *tl = new QLabel(GroupBox);
    tl->setObjectName(QStringLiteral("textLabel"));
    tl->setGeometry(8, 78, 70, 18);
    KommentarEdit = new QLineEdit(GroupBox);
    KommentarEdit->setObjectName(QStringLiteral("KommentarEdit"));
    KommentarEdit->setGeometry(80, 76, 110, 22);
    FontBtn = new QPushButton(this);
    FontBtn->setGeometry(216, 14, 92, 25);
    defaultBtn = new QPushButton(this);
    defaultBtn->setGeometry(216, 44, 92, 25);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 126, 200, 25);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(136, 158, 80, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(226, 158, 80, 25);
    KommentarEdit->setText(text);
    xEdit->setText(RecorderText::General4(x));
    yEdit->setText(RecorderText::General4(y));
    connect(Button1, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(Delete); });
    connect(defaultBtn, &QPushButton::clicked, this, &TKommentarDlg::DefaultText);
    connect(FontBtn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, Font, this);
        if (ok)
            Font = f;
    });
    TranslateCaptions();
}

void TKommentarDlg::TranslateCaptions()
{
    using Sprachen::Pick;
    setWindowTitle(Pick(QStringLiteral("Beschriftung bearbeiten"), QStringLiteral("Edit inscription"),
                        QStringLiteral("Editer inscription")));
    GroupBox->setTitle(Pick(QStringLiteral("kommentierter Punkt"), QStringLiteral("Point"), QStringLiteral("Point")));
    BitBtn1->setText(Pick(QStringLiteral("   Beschriftung &löschen"), QStringLiteral("      Delete inscription"),
                          QStringLiteral("      Effacer inscription")));
    defaultBtn->setText(Pick(QStringLiteral("&Standardtext"), QStringLiteral("Default inscription"),
                             QStringLiteral("Inscription par défaut")));
    findChild<QLabel *>(QStringLiteral("xLabel"))
        ->setText(Pick(QStringLiteral("x-Wert:"), QStringLiteral("x-value:"), QStringLiteral("Valeur x:")));
    findChild<QLabel *>(QStringLiteral("yLabel"))
        ->setText(Pick(QStringLiteral("y-Wert:"), QStringLiteral("y-value:"), QStringLiteral("Valeur y:")));
    findChild<QLabel *>(QStringLiteral("textLabel"))
        ->setText(Pick(QStringLiteral("Text:"), QStringLiteral("Text:"), QStringLiteral("Texte:")));
    FontBtn->setText(Pick(QStringLiteral("Schri&ftart..."), QStringLiteral("&Font..."), QStringLiteral("&Fonte...")));
    Button1->setText(QStringLiteral("&OK"));
    Button2->setText(Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")));
}

bool TKommentarDlg::ReadPoint(double &x, double &y) const
{
    double nx = 0, ny = 0;
    if (!ToNumber(xEdit->text(), nx) || !ToNumber(yEdit->text(), ny))
        return false;
    x = nx;
    y = ny;
    return true;
}

QString TKommentarDlg::Text() const
{
    return KommentarEdit->text();
}

void TKommentarDlg::DefaultText()
{
    double x = 0, y = 0;
    if (!ReadPoint(x, y))
        return;
    KommentarEdit->setText(QStringLiteral("x=") + RecorderText::General4(x) + QStringLiteral(" ; y=")
                           + RecorderText::General4(y));
}
