/*
 * Looks up dialog texts by control name in small three-language tables and returns the text for
 * the current language. The shared button and element tables are function-local statics, built
 * once and returned by reference. Add appends another table's rows, so a dialog can join them to
 * its own.
 */
#include "release3/Texts30.h"
#include "core/text/Sprachen.h"

QString TextTable30::Pick(const TextRow30 &row)
{
    return Sprachen::Pick(row.de, row.en, row.fr);
}

const TextRow30 *TextTable30::Find(const QString &name) const
{
    // The first row with the name wins, even when Add has brought in a second row with the same
    // name.
    for (const TextRow30 &row : m_rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

QString TextTable30::Text(const QString &name) const
{
    const TextRow30 *row = Find(name);
    // An unknown name yields an empty QString.
    return row ? Pick(*row) : QString();
}

TextTable30 &TextTable30::Add(const TextTable30 &more)
{
    m_rows.insert(m_rows.end(), more.m_rows.begin(), more.m_rows.end());
    return *this;
}

namespace Texts30 {

const TextTable30 &CommonButtons()
{
    static const TextTable30 table{
        {QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")},
        {QStringLiteral("CancelBtn"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
    };
    return table;
}

const TextTable30 &ElementCommon()
{
    static const TextTable30 table{
        {QStringLiteral("Button1"), QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")},
        {QStringLiteral("Button2"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
        {QStringLiteral("cb_Editierbar"), QStringLiteral("Eigenschaften zur Laufzeit einstellbar"),
         QStringLiteral("&Editable at run-time"), QStringLiteral("&Modifiable en mode-RUN")},
        {QStringLiteral("GB_Hint"), QStringLiteral("Hinweistext"), QStringLiteral("Hint"), QStringLiteral("Commentaire")},
    };
    return table;
}

const QStringList &Items(const ItemsRow30 &row)
{
    // Index 1 takes the English list, 2 the French, and any other value the German.
    return Sprachen::LanguageIndex() == 1 ? row.en : Sprachen::LanguageIndex() == 2 ? row.fr : row.de;
}

} // namespace Texts30
