/*
 * A modal dialog for one comment label: it shows the label's text and the x and y of the commented
 * point in three edits, and holds the label's font. The dialog ends through done() with Ok, Cancel
 * or Delete, and the caller then reads Text(), ReadPoint() and the Font field. The font button
 * changes Font only when the font chooser is accepted. TranslateCaptions finds the three labels by
 * the object names given in the constructor, so those names and the lookups must stay in step.
 */
#include "recorders/widgets/DLG_Schreiber_Kommentar.h"
#include "core/text/Sprachen.h"
#include "recorders/RecorderText.h"
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Accepts both comma and point as the decimal mark and always parses in the C locale, so the
// result does not depend on the system's locale: " 1,5 " becomes "1.5" and gives 1.5. A text with
// thousands separators such as "1.000,5" becomes "1.000.5" and fails.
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
    GroupBox = new QGroupBox(this);
    auto *point = new QGridLayout(GroupBox);
    point->setContentsMargins(8, 4, 8, 8);
    // Builds one label and edit pair in row r of the point's grid. The object names set here are
    // what TranslateCaptions uses with findChild, which would return null for a name that is
    // changed here only.
    const auto row = [this, point](const char *labelName, const char *editName, int r) {
        auto *label = new QLabel(GroupBox);
        label->setObjectName(QString::fromLatin1(labelName));
        auto *edit = new QLineEdit(GroupBox);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setMinimumWidth(110);
        point->addWidget(label, r, 0);
        point->addWidget(edit, r, 1);
        return edit;
    };
    xEdit = row("xLabel", "xEdit", 0);
    yEdit = row("yLabel", "yEdit", 1);
    KommentarEdit = row("textLabel", "KommentarEdit", 2);
    FontBtn = new QPushButton(this);
    defaultBtn = new QPushButton(this);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // With OK as the default button, Enter in any edit ends the dialog with Ok.
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {FontBtn, defaultBtn})
        b->setMinimumSize(92, 25);
    for (QPushButton *b : {Button1, Button2})
        b->setMinimumSize(80, 25);
    BitBtn1->setMinimumHeight(25);

    // The point and its delete button on the left, the text's buttons on
    // the right, OK and Cancel below; each as wide as its text needs.
    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox);
    left->addWidget(BitBtn1);
    auto *right = new QVBoxLayout;
    right->addSpacing(6);
    right->addWidget(FontBtn);
    right->addWidget(defaultBtn);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // The dialog takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KommentarEdit->setText(text);
    xEdit->setText(RecorderText::General4(x));
    yEdit->setText(RecorderText::General4(y));
    // The three exit buttons end the modal loop with the Result codes Ok, Cancel and Delete, which
    // the caller tells apart by exec()'s return value.
    connect(Button1, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(Delete); });
    connect(defaultBtn, &QPushButton::clicked, this, &TKommentarDlg::DefaultText);
    // Font keeps its value when the chooser is cancelled, because the chosen font is stored only
    // when ok is set.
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

// x and y are written only when both edits parse, so a failure in either one leaves both outputs
// as the caller passed them.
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

// Builds the text "x=… ; y=…" from the point currently in the edits. When either edit is no
// number, the comment text stays unchanged.
void TKommentarDlg::DefaultText()
{
    double x = 0, y = 0;
    if (!ReadPoint(x, y))
        return;
    KommentarEdit->setText(QStringLiteral("x=") + RecorderText::General4(x) + QStringLiteral(" ; y=")
                           + RecorderText::General4(y));
}
